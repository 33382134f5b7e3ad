#include "AttributedText.h"
#include "Button.h"
#include "Label.h"
#include "Resources.h"
#include "TestRegistry.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

namespace {

QImage rendered(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

int pixelsLike(const QImage &image, const std::function<bool(const QColor &)> &like)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += like(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

QFont pixelFont(int size)
{
    QFont font;
    font.setPixelSize(size);
    return font;
}

} // namespace

class LabelTest : public QObject
{
    Q_OBJECT
private slots:
    void markupFromAServerIsShownAsWritten()
    {
        const QString nickname = QStringLiteral("<b>boss</b><img src=\"file:///etc/hostname\">");
        Label label(nickname);
        label.setFont(pixelFont(16));
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QCOMPARE(label.text(), nickname);
        // Measured as the characters themselves, not as a bold word and a picture.
        const qreal written = QFontMetricsF(label.font()).horizontalAdvance(nickname);
        QVERIFY(qAbs(label.sizeThatFits(QSize()).width() - written) <= 1.0);
        QVERIFY(!label.hasAttributedText());
    }

    void attributedRangesAreClippedAndTheLaterOneWins()
    {
        const QFont big = pixelFont(30);
        AttributedText text(QStringLiteral("¥100"), TextAttributes{.color = QColor(Qt::gray)});
        text.addAttributes(TextAttributes{.font = big}, 0, 1)
            .addAttributes(TextAttributes{.color = QColor(Qt::red), .strikeThrough = true}, 2, 10)
            .addAttributes(TextAttributes{.color = QColor(Qt::blue)}, -1, 2)
            .addAttributes(TextAttributes{.font = big}, 4, 2) // wholly past the end: dropped
            .addAttributes(TextAttributes{.font = big}, 1, 0); // empty: dropped
        QCOMPARE(text.ranges().size(), 4);
        QCOMPARE(text.ranges().at(2).start, 2);
        QCOMPARE(text.ranges().at(2).length, 2);
        QCOMPARE(text.ranges().at(3).start, 0);
        QCOMPARE(text.ranges().at(3).length, 1);

        QCOMPARE(text.attributesAt(0).font, std::optional<QFont>(big));
        QCOMPARE(text.attributesAt(0).color, std::optional<QColor>(QColor(Qt::blue)));
        QCOMPARE(text.attributesAt(3).color, std::optional<QColor>(QColor(Qt::red)));
        QCOMPARE(text.attributesAt(3).strikeThrough, std::optional<bool>(true));
        QCOMPARE(text.attributesAt(1).strikeThrough, std::nullopt);

        AttributedText built;
        built.append(QStringLiteral("原价"), TextAttributes{.strikeThrough = true}).append(QStringLiteral(" 6元"));
        QCOMPARE(built.string(), QStringLiteral("原价 6元"));
        QCOMPARE(built.ranges().size(), 1);
    }

    void attributedTextDrawsItsRunsWithTheirOwnFontAndColour()
    {
        Label label;
        label.setFont(pixelFont(14));
        label.setTextColor(Qt::black);
        AttributedText price(QStringLiteral("A"));
        price.append(QStringLiteral("BBBB"), TextAttributes{.font = pixelFont(40), .color = QColor(255, 0, 0)});
        label.setAttributedText(price);
        QCOMPARE(label.text(), QStringLiteral("ABBBB"));
        QCOMPARE(label.attributedText(), price);

        const QSize fit = label.sizeThatFits(QSize());
        QVERIFY2(fit.height() >= 40, qPrintable(QString::number(fit.height())));
        label.resize(fit);
        const auto reddish = [](const QColor &c) { return c.alpha() > 200 && c.red() > 200 && c.green() < 60; };
        QVERIFY(pixelsLike(rendered(label), reddish) > 20);

        label.setText(QStringLiteral("ABBBB"));
        QVERIFY(!label.hasAttributedText());
        QVERIFY(label.sizeThatFits(QSize()).height() < 40);
        QCOMPARE(pixelsLike(rendered(label), reddish), 0);
    }

    void linesFollowTheLimitAndTheWidth()
    {
        Label label;
        label.setFont(pixelFont(16));
        label.setText(QStringLiteral("第一行"));
        const int line = label.sizeThatFits(QSize()).height();
        label.setText(QStringLiteral("第一行\n第二行\n第三行"));

        label.setNumberOfLines(0);
        QCOMPARE(label.sizeThatFits(QSize()).height(), 3 * line);
        label.setNumberOfLines(2);
        QCOMPARE(label.sizeThatFits(QSize()).height(), 2 * line);

        // One line never wraps; the label grows in width.
        label.setText(QString(40, QChar(0x5b57)));
        label.setNumberOfLines(1);
        label.setGeometry(7, 9, 50, 10);
        label.sizeToFit();
        QCOMPARE(label.pos(), QPoint(7, 9));
        QVERIFY(label.width() > 500);
        QCOMPARE(label.height(), line);
        label.resize(100, label.height());
        QVERIFY(label.isTruncated());

        // More lines: the width stays the limit and the height grows.
        label.setNumberOfLines(0);
        label.setGeometry(7, 9, 100, 10);
        label.sizeToFit();
        QVERIFY(label.width() <= 100);
        QVERIFY(label.height() >= 6 * line);
        QVERIFY(!label.isTruncated());
        QCOMPARE(label.heightForWidth(100), label.height());

        label.setText(QString());
        QCOMPARE(label.sizeThatFits(QSize(100, 0)), QSize(0, 0));
    }

    void buttonFitsItsTitleAndItsBackground()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("B.bundle"));
        QFile svg(dir.path() + QStringLiteral("/B.bundle/bg.svg"));
        QVERIFY(svg.open(QIODevice::WriteOnly));
        svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='120' height='44'><rect width='120' height='44'/></svg>");
        svg.close();
        Resources::setRootForTesting(dir.path());

        Button button;
        button.setFont(pixelFont(16));
        button.setTitle(QStringLiteral("获取验证码"));
        const qreal title = QFontMetricsF(button.font()).horizontalAdvance(QStringLiteral("获取验证码"));
        button.sizeToFit();
        QVERIFY(qAbs(button.width() - title) <= 1);
        QCOMPARE(button.height(), button.sizeThatFits().height());
        button.setBackgroundImage(QStringLiteral("B.bundle/bg"));
        QCOMPARE(button.sizeThatFits(), QSize(120, 44));
        Resources::setRootForTesting(QString());
    }
};

H5HOST_TEST(LabelTest)
#include "tst_label.moc"
