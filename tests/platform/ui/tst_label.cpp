/*
 * Checks how Label and Button measure, wrap, shorten and paint text, together with the parts they
 * rest on: AttributedText for runs of attributes, TextBlock for laying out lines, and Font for
 * picking a family. Sizes and line breaks are compared with QFontMetricsF or with a separate
 * TextBlock, while painting is checked by drawing a widget into an image and counting the pixels
 * of a colour. Tests that need pictures write a small SVG into a temporary bundle and point
 * Resources at it; that root is shared state, so they set it back afterwards.
 */
#include "AttributedText.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "Resources.h"
#include "Screen.h"
#include "TestRegistry.h"
#include "TextBlock.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPaintEvent>
#include <QLabel>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QtMath>

namespace {

// Passing no render flags leaves out the window background and the children, so on the transparent
// image only what the widget itself paints has any alpha. The image takes the widget's current
// size, so callers resize the widget first.
QImage rendered(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Counting matches instead of comparing with a stored picture keeps the tests independent of the
// exact glyph shapes. Callers ask for more than 20 matches where a colour must show, and for 0
// where it must be absent.
int pixelsLike(const QImage &image, const std::function<bool(const QColor &)> &like)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += like(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// Sizes are in pixels, not points, so the numbers in the tests do not shift with the screen's
// resolution.
QFont pixelFont(int size)
{
    QFont font;
    font.setPixelSize(size);
    return font;
}

// A window that notes its paint events and the region of the last.
class PaintSpy : public QWidget
{
public:
    // Tests set this back to 0 after the first exposure, so that it counts just the paints caused
    // by what they do next.
    int painted = 0;
    QRegion region;

protected:
    // The labels are child widgets painted over this window, so their updates reach it as a paint
    // event whose region covers the changed labels. That is how one handler can see how the
    // updates of many labels were merged.
    void paintEvent(QPaintEvent *event) override
    {
        ++painted;
        region = event->region();
    }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table
// for the slot of the same name, which then runs once per row and reads it with QFETCH. A failed
// QVERIFY or QCOMPARE returns from the slot at once, so later lines in it do not run.
class LabelTest : public QObject
{
    Q_OBJECT
private slots:

    // Labels that change in one pass repaint as one rectangle when they lie close together, and
    // each on its own when they lie far apart: a region of many small pieces is painted span by
    // span through the raster engine's worker threads.
    void labelsChangedTogetherRepaintAsOneRectangle_data()
    {
        // The column type must be the very type that QFETCH names, or the fetch fails at run time.
        QTest::addColumn<QList<QPoint>>("places");
        QTest::addColumn<int>("pieces");
        // Five columns by ten rows. Labels are 90 by 24 and stand 100 by 30 apart, leaving gaps of
        // 10 and 6 pixels; the last one, n = 49, sits at (410, 280) and still lies inside the 600
        // by 340 window.
        QList<QPoint> grid;
        for (int n = 0; n < 50; ++n)
            grid << QPoint(10 + 100 * (n % 5), 10 + 30 * (n / 5));
        QTest::newRow("a grid of countdowns") << grid << 1;
        QTest::newRow("two far apart") << QList<QPoint>{{0, 0}, {500, 300}} << 2;
        // One label in each of three corners: a single rectangle around them would cover nearly
        // the whole window, so three separate pieces are expected.
        QTest::newRow("three far apart") << QList<QPoint>{{0, 0}, {500, 0}, {0, 300}} << 3;
    }

    void labelsChangedTogetherRepaintAsOneRectangle()
    {
        QFETCH(QList<QPoint>, places);
        QFETCH(int, pieces);
        PaintSpy window;
        window.resize(600, 340);
        QList<Label *> labels;
        for (const QPoint &place : places) {
            // The window owns its labels and deletes them when it leaves scope. They are created
            // before show(), so they appear along with it.
            auto *label = new Label(QStringLiteral("00:00:00"), &window);
            label->setGeometry(QRect(place, QSize(90, 24)));
            labels << label;
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The paint for the first showing has to be over before the counter is cleared, or it
        // would be counted as a result of the text changes.
        QTRY_VERIFY(window.painted > 0);
        window.painted = 0;

        for (Label *label : std::as_const(labels))
            label->setText(QStringLiteral("00:59:59"));
        QTRY_VERIFY(window.painted > 0);
        // Whatever else was asked for is posted by now: handing it out shows any second paint.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // All labels changed before control went back to the event loop, so their updates must
        // arrive as one paint event: 50 changed countdowns still give 1.
        QCOMPARE(window.painted, 1);
        QCOMPARE(window.region.rectCount(), pieces);
        // A piece count alone would pass if some label had been left out, so the region must also
        // cover every label.
        for (Label *label : std::as_const(labels))
            QVERIFY(window.region.contains(label->geometry()));

        // The same text again asks for no repaint.
        window.painted = 0;
        // The first label already holds this text from the loop above, so setting it must be
        // recognised as no change.
        labels.first()->setText(QStringLiteral("00:59:59"));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(window.painted, 0);
    }
    // A plain QLabel guesses from the characters whether a text is rich text. Label has to stay
    // with plain text, so that tags in a nickname neither style it nor load a file.
    void markupFromAServerIsShownAsWritten()
    {
        const QString nickname = QStringLiteral("<b>boss</b><img src=\"file:///etc/hostname\">");
        Label label(nickname);
        label.setFont(pixelFont(16));
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QCOMPARE(label.text(), nickname);
        // Measured as the characters themselves, not as a bold word and a picture.
        const qreal written = QFontMetricsF(label.font()).horizontalAdvance(nickname);
        // An invalid QSize stands for no width limit. The size is in whole pixels and the advance
        // is fractional, hence the tolerance of 1.
        QVERIFY(qAbs(label.sizeThatFits(QSize()).width() - written) <= 1.0);
        QVERIFY(!label.hasAttributedText());
    }

    // Ranges are kept in the order they were added. Looking up a position merges those that cover
    // it, with the later one winning attribute by attribute.
    void attributedRangesAreClippedAndTheLaterOneWins()
    {
        const QFont big = pixelFont(30);
        AttributedText text(QStringLiteral("¥100"), TextAttributes{.color = QColor(Qt::gray)});
        // The text has 4 characters. Red from 2 for 10 is cut to 2 characters, and blue from -1
        // for 2 loses the part before the start and keeps 1 character at 0. With the base range
        // from the constructor and the big font that makes 4 ranges, the last two calls adding
        // nothing.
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

        // Position 0 takes its font from the second range and its colour from the fourth: blue
        // replaces the gray of the base, but the font stays because the blue range sets none.
        QCOMPARE(text.attributesAt(0).font, std::optional<QFont>(big));
        QCOMPARE(text.attributesAt(0).color, std::optional<QColor>(QColor(Qt::blue)));
        QCOMPARE(text.attributesAt(3).color, std::optional<QColor>(QColor(Qt::red)));
        QCOMPARE(text.attributesAt(3).strikeThrough, std::optional<bool>(true));
        // An attribute that no range sets stays empty, which is different from being set to false.
        QCOMPARE(text.attributesAt(1).strikeThrough, std::nullopt);

        AttributedText built;
        // Text appended without attributes adds no range, so just the struck-through part has one.
        built.append(QStringLiteral("原价"), TextAttributes{.strikeThrough = true}).append(QStringLiteral(" 6元"));
        QCOMPARE(built.string(), QStringLiteral("原价 6元"));
        QCOMPARE(built.ranges().size(), 1);
    }

    // The A has no attributes of its own and falls back to the label's font and colour, while the
    // B run brings a 40 pixel font and red.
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
        // The largest run decides the line's height, not the label's own 14 pixel font.
        QVERIFY2(fit.height() >= 40, qPrintable(QString::number(fit.height())));
        label.resize(fit);
        const auto reddish = [](const QColor &c) { return c.alpha() > 200 && c.red() > 200 && c.green() < 60; };
        QVERIFY(pixelsLike(rendered(label), reddish) > 20);

        // The characters are the same as before, so comparing strings alone would not notice this
        // change. Setting plain text must still drop the runs, which the smaller height and the
        // missing red show.
        label.setText(QStringLiteral("ABBBB"));
        QVERIFY(!label.hasAttributedText());
        QVERIFY(label.sizeThatFits(QSize()).height() < 40);
        QCOMPARE(pixelsLike(rendered(label), reddish), 0);
    }

    // Wrapped at any width, a line never ends inside a Chinese word ("经|验", "领|取", "点|击")
    // and never starts with closing punctuation or a name's middle dot; the text stays whole.
    void wrappedChineseKeepsItsWordsWhole()
    {
        const QFont font = pixelFont(16);
        // Each case pairs a text with the words in it that must not be split between two lines.
        const QList<std::pair<QString, QStringList>> cases{
            {QStringLiteral("使用后获得大量角色经验。"), {QStringLiteral("经验")}},
            {QStringLiteral("特权激活后立即生效，有效期内每日可领取一次。"), {QStringLiteral("领取"), QStringLiteral("有效")}},
            // A dotted name ends its line at the dot, each part whole.
            {QStringLiteral("坐骑进阶丹・传说 * 1"), {QStringLiteral("坐骑进阶丹"), QStringLiteral("传说")}},
            {QStringLiteral("坐骑进阶丹·传说"), {QStringLiteral("坐骑进阶丹"), QStringLiteral("传说")}},
            // Words the dictionary leaves in single characters.
            {QStringLiteral("按今日累计充值解锁对应奖励，点击一键领取。"),
             {QStringLiteral("点击"), QStringLiteral("一键"), QStringLiteral("充值")}},
            {QStringLiteral("充值货币，可在商城购买任意道具。"), {QStringLiteral("商城")}},
            // The items of an enumeration are names, kept whole up to five characters.
            {QStringLiteral("打开后随机获得以下奖励之一：神兵碎片、坐骑进阶丹、大量元宝或稀有时装，开启需要角色等级达到三十级。"),
             {QStringLiteral("神兵碎片"), QStringLiteral("坐骑进阶丹"), QStringLiteral("元宝")}},
        };
        for (const auto &[text, words] : cases) {
            for (int chars = 3; chars <= 12; ++chars) {
                // Full-width characters are 16 pixels wide here, so this width holds the given
                // number of them; the extra pixel keeps rounding from pushing the last one to the
                // next line.
                const QStringList lines = TextBlock(AttributedText(text), font, 16.0 * chars + 1, 0).lineTexts();
                // The lines put together must give the text back exactly, so wrapping may neither
                // drop a space at a break nor add a character.
                QCOMPARE(lines.join(QString()), text);
                for (int i = 0; i + 1 < lines.size(); ++i) {
                    for (const QString &word : words) {
                        // No line ends inside a word that fits a line with the mark after it.
                        if (word.size() + 1 > chars)
                            continue;
                        // Tries every place a word could be cut. For 神兵碎片 a cut of 2 forbids a
                        // line ending in 神兵 followed by one starting with 碎片. A five-character
                        // name such as 坐骑进阶丹 is tested from 6 characters a line upwards.
                        for (int cut = 1; cut < word.size(); ++cut)
                            QVERIFY2(!lines.at(i).endsWith(word.left(cut)) || !lines.at(i + 1).startsWith(word.mid(cut)),
                                     qPrintable(QString("%1 at %2: %3").arg(text).arg(chars).arg(lines.join('|'))));
                    }
                    // The full stop and both forms of the middle dot belong at the end of the line
                    // before.
                    for (const QChar noStart : QStringLiteral("。·・"))
                        QVERIFY2(!lines.at(i + 1).startsWith(noStart), qPrintable(lines.join('|')));
                }
            }
        }
    }

    // Evened out at any width, whole pixels or not: as many lines as at the full width, the
    // narrowest width that keeps them, and no last line of a character or two.
    void balancedWidthKeepsTheLinesAndEvensThem()
    {
        const QFont font = pixelFont(15);
        const QString text = QStringLiteral("打开后随机获得以下奖励之一：神兵碎片、坐骑进阶丹、大量元宝或稀有时装，开启需要角色等级达到三十级。");
        // The fractional widths matter because rounding the result up could make it wider than the
        // limit, and rounding it down could cost an extra line.
        for (const qreal width : {241.0, 241.5, 210.43, 600.0}) {
            const int lines = TextBlock(AttributedText(text), font, width).lineCount();
            const qreal even = TextBlock::balancedWidth(text, font, width);
            QVERIFY(even <= width);
            const TextBlock block(AttributedText(text), font, even);
            // Laying the text out again at the balanced width must give the same number of lines
            // as the full width did.
            QCOMPARE(block.lineCount(), lines);
            QVERIFY2(block.lineTexts().constLast().size() > 2, qPrintable(block.lineTexts().join('|')));
            // One pixel narrower has to need another line, which proves that the width is the
            // narrowest to within a pixel. A text that fits on one line is left out of this check.
            if (lines > 1)
                QVERIFY(TextBlock(AttributedText(text), font, even - 1).lineCount() > lines);
        }
    }

    // A label asked for balanced lines keeps its frame and its number of lines, and wraps no
    // wider than the narrowest width that keeps them; attributed text keeps its own wrapping.
    void balancedLabelEvensItsLinesInItsFrame()
    {
        const QString text = QStringLiteral("打开后随机获得以下奖励之一：神兵碎片、坐骑进阶丹、大量元宝或稀有时装，开启需要角色等级达到三十级。");
        Label label;
        label.setFont(pixelFont(20));
        label.setNumberOfLines(0);
        label.setText(text);
        // At 20 pixels a character, 274 holds 13 full-width characters (260) but not 14 (280), so
        // the text wraps to several lines with room for evening out.
        label.setFrame(QRectF(0, 0, 274, 160));
        const QStringList full = TextBlock(AttributedText(text), label.font(), 274).lineTexts();
        label.setBalancedLines(true);
        // The expected lines are worked out with TextBlock directly, so the label must wrap at the
        // same balanced width although its frame stays 274 wide.
        const QStringList even = TextBlock(AttributedText(text), label.font(), TextBlock::balancedWidth(text, label.font(), 274)).lineTexts();
        QCOMPARE(label.frame(), QRectF(0, 0, 274, 160));
        QCOMPARE(label.lineTexts(), even);
        QCOMPARE(even.size(), full.size());
        // Makes sure the case proves something: if balancing left these lines as they were, the
        // checks above would pass even with the setting ignored.
        QVERIFY(even != full);
    }

    // A paragraph's last line takes a character or a word more from the line above rather
    // than hold one or two characters alone ("他。"); the text keeps its number of lines.
    void aParagraphEndsOnMoreThanTwoCharacters()
    {
        const QFont font = pixelFont(16);
        // Counts the visible characters of a line, leaving out the line separator and spaces. It
        // takes its own copy of the line, because the calls change the string in place.
        const auto shown = [](QString line) {
            line.remove(QChar::LineSeparator);
            return line.simplified().remove(QLatin1Char(' ')).size();
        };
        // Ten characters at eight to a line would break as 8 and 2, leaving 他。 alone. Moving one
        // character down gives 7 and 3, still on two lines.
        QCOMPARE(TextBlock(AttributedText(QStringLiteral("一二三四五六七八他。")), font, 16.0 * 8 + 1, 0).lineTexts(),
                 QStringList({QStringLiteral("一二三四五六七"), QStringLiteral("八他。")}));
        const QList<QString> texts{
            QStringLiteral("使用后获得大量角色经验。\n首次登录即送新手礼包一份，内含钻石、金币与经验药水。"),
            QStringLiteral("每日登录可领取签到奖励 ok"),
        };
        for (const QString &text : texts) {
            for (int chars = 6; chars <= 14; ++chars) {
                const QStringList lines = TextBlock(AttributedText(text), font, 16.0 * chars + 1, 0).lineTexts();
                const QString where = QString("%1 at %2: %3").arg(text).arg(chars).arg(lines.join('|'));
                // TextBlock's lines carry a line separator where the text had a newline, so it is
                // turned back before the comparison.
                QCOMPARE(lines.join(QString()).replace(QChar::LineSeparator, QLatin1Char('\n')), text);
                for (int i = 1; i < lines.size(); ++i) {
                    // A paragraph ends at the end of the text or at a line separator. If the line
                    // above also ends in a separator, this line is the whole paragraph and has
                    // nothing to borrow from, so it may be short.
                    const bool ends = i + 1 == lines.size() || lines.at(i).endsWith(QChar::LineSeparator);
                    if (ends && !lines.at(i - 1).endsWith(QChar::LineSeparator))
                        QVERIFY2(shown(lines.at(i)) > 2, qPrintable(where));
                }
            }
        }
    }

    void linesFollowTheLimitAndTheWidth()
    {
        Label label;
        label.setFont(pixelFont(16));
        label.setText(QStringLiteral("第一行"));
        // The height of a single line, the unit for the checks that follow.
        const int line = label.sizeThatFits(QSize()).height();
        label.setText(QStringLiteral("第一行\n第二行\n第三行"));

        label.setNumberOfLines(0);
        QCOMPARE(label.sizeThatFits(QSize()).height(), 3 * line);
        // With a limit of 2 the third line no longer counts towards the height.
        label.setNumberOfLines(2);
        QCOMPARE(label.sizeThatFits(QSize()).height(), 2 * line);

        // One line never wraps; the label grows in width.
        label.setText(QString(40, QChar(0x5b57)));
        label.setNumberOfLines(1);
        label.setGeometry(7, 9, 50, 10);
        // sizeToFit keeps the position. With one line allowed, the 50 pixel width is no limit: 40
        // characters of 16 pixels make about 640.
        label.sizeToFit();
        QCOMPARE(label.pos(), QPoint(7, 9));
        QVERIFY(label.width() > 500);
        QCOMPARE(label.height(), line);
        // Cutting the width to 100 leaves no room for the one line, and the label must report
        // that.
        label.resize(100, label.height());
        QVERIFY(label.isTruncated());

        // More lines: the width stays the limit and the height grows.
        label.setNumberOfLines(0);
        // Now the width of 100 holds 6 characters (96 pixels), so 40 characters take at least 7
        // lines and the height grows instead.
        label.setGeometry(7, 9, 100, 10);
        label.sizeToFit();
        QVERIFY(label.width() <= 100);
        QVERIFY(label.height() >= 6 * line);
        QVERIFY(!label.isTruncated());
        // heightForWidth must agree with sizeToFit, or a layout that asks for the height would
        // give the label a different one.
        QCOMPARE(label.heightForWidth(100), label.height());

        label.setText(QString());
        // Empty text takes no space at all, not the height of an empty line, and Label and
        // TextBlock must agree on it.
        QCOMPARE(label.sizeThatFits(QSize(100, 0)), QSize(0, 0));
        QCOMPARE(TextBlock::measure(QString(), label.font(), 100), QSize(0, 0));
    }

    // Without a background the button is as wide as its title, with no padding; with one it grows
    // to the picture's size.
    void buttonFitsItsTitleAndItsBackground()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("B.bundle"));
        QFile svg(dir.path() + QStringLiteral("/B.bundle/bg.svg"));
        QVERIFY(svg.open(QIODevice::WriteOnly));
        svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='120' height='44'><rect width='120' height='44'/></svg>");
        // Closing writes the buffered data to disk, which has to happen before the image is looked
        // up.
        svg.close();
        // The root is set by a static call and would outlast this test, while the directory is
        // deleted when the method returns.
        Resources::setRootForTesting(dir.path());

        Button button;
        button.setFont(pixelFont(16));
        button.setTitle(QStringLiteral("获取验证码"));
        const qreal title = QFontMetricsF(button.font()).horizontalAdvance(QStringLiteral("获取验证码"));
        button.sizeToFit();
        QVERIFY(qAbs(button.width() - title) <= 1);
        QCOMPARE(button.height(), button.sizeThatFits().height());
        button.setBackgroundImage(QStringLiteral("B.bundle/bg"));
        // The name is given without its extension. The title needs about 80 by one line of text,
        // less than the 120 by 44 picture, so the picture decides.
        QCOMPARE(button.sizeThatFits(), QSize(120, 44));
        Resources::setRootForTesting(QString());
    }

    // An image in the text is one placeholder character, U+FFFC, with the picture as its
    // attribute. The positions are therefore a 0, b 1, the image 2, c 3 and d 4.
    void outlinesShadowsAndImagesAreRunsOfTheText()
    {
        const QFont font = pixelFont(20);
        AttributedText title(QStringLiteral("ab"), TextAttributes{.strokeWidth = -2, .strokeColor = QColor(121, 94, 24)});
        title.appendImage(QStringLiteral("NVFUNSDK.bundle/gifts/image_lock"), QRectF(2, -5, 10, 30))
            .append(QStringLiteral("cd"), TextAttributes{.shadow = TextShadow{QColor(252, 232, 109), QPointF(0, 1), 0}});
        QCOMPARE(title.string(), QStringLiteral("ab\uFFFCcd"));
        QCOMPARE(title.attributesAt(1).strokeWidth, std::optional<double>(-2));
        QCOMPARE(title.attributesAt(2).attachment->imageName, QStringLiteral("NVFUNSDK.bundle/gifts/image_lock"));
        QCOMPARE(title.attributesAt(3).shadow->offset, QPointF(0, 1));
        // Attributes must not spill over into neighbouring runs: the stroke belongs to ab alone
        // and the shadow to cd alone.
        QVERIFY(!title.attributesAt(3).strokeWidth && !title.attributesAt(0).shadow);
        // The placeholder character is left out of the readable text.
        QCOMPARE(title.readableText(), QStringLiteral("abcd"));

        // The image takes its width in the line, and the line grows to hold it: 25 above the
        // baseline and 5 below.
        const TextBlock block(title, font);
        const QFontMetricsF metrics(font);
        // The image adds its width of 10 to the line, but its x offset of 2 adds nothing; that
        // offset just moves where the picture is placed.
        QVERIFY(qAbs(block.size().width() - (metrics.horizontalAdvance("abcd") + 10)) < 0.5);
        // The rectangle is measured upwards from the baseline: starting at -5 with a height of 30,
        // it reaches 25 above. The taller of font and image counts on each side of the baseline.
        const qreal ascent = qMax<qreal>(metrics.ascent(), 25);
        QVERIFY(qAbs(block.size().height() - (ascent + qMax<qreal>(metrics.descent(), 5))) < 1);
        const QList<TextBlock::PlacedImage> images = block.images();
        QCOMPARE(images.size(), 1);
        QVERIFY(qAbs(images[0].rect.left() - (metrics.horizontalAdvance("ab") + 2)) < 0.5);
        QVERIFY(qAbs(images[0].rect.top() - (ascent - 25)) < 1);
        QCOMPARE(images[0].rect.size(), QSizeF(10, 30));
    }

    // The 2 is space between lines, so two lines gain it once, not after the last line as well.
    // The 15 is an indent and widens the block by that much.
    void paragraphStyleIndentsAndSpacesTheLines()
    {
        const QFont font = pixelFont(16);
        const QString text = QStringLiteral("第一行\n第二行");
        const TextBlock plain(AttributedText(text), font);
        AttributedText styled(text, TextAttributes{.paragraphStyle = ParagraphStyle{Qt::AlignLeft, 2, 15}});
        const TextBlock block(styled, font);
        QCOMPARE(block.lineCount(), 2);
        QCOMPARE(block.size().height(), plain.size().height() + 2);
        QCOMPARE(block.size().width(), plain.size().width() + 15);
    }

    void outlineAndShadowAreDrawn_data()
    {
        QTest::addColumn<double>("strokeWidth");
        QTest::addColumn<bool>("shadow");
        QTest::addColumn<bool>("white");
        // The sign of the stroke width picks the style: negative draws the outline and keeps the
        // fill, positive draws the outline alone, so no white is expected inside, and zero draws
        // no outline even though a stroke colour is set.
        QTest::newRow("stroked and filled") << -6.0 << false << true;
        QTest::newRow("outline only") << 6.0 << false << false;
        QTest::newRow("shadow") << 0.0 << true << true;
    }

    void outlineAndShadowAreDrawn()
    {
        QFETCH(double, strokeWidth);
        QFETCH(bool, shadow);
        QFETCH(bool, white);
        Label label;
        label.setFont(pixelFont(40));
        label.setTextColor(Qt::white);
        TextAttributes look{.strokeWidth = strokeWidth, .strokeColor = QColor(255, 0, 0)};
        if (shadow)
            look.shadow = TextShadow{QColor(0, 0, 255), QPointF(3, 3), 0};
        label.setAttributedText(AttributedText(QStringLiteral("HH"), look));
        // The extra 6 pixels leave room for the shadow, which falls 3 to the right and 3 down, so
        // that it is not clipped at the edge.
        label.resize(label.sizeThatFits(QSize()) + QSize(6, 6));
        const QImage image = rendered(label);
        // Asking for high alpha and one strong channel skips the soft edges of the glyphs, where
        // colours are blended.
        const auto red = [](const QColor &c) { return c.alpha() > 200 && c.red() > 200 && c.green() < 60 && c.blue() < 60; };
        const auto blue = [](const QColor &c) { return c.alpha() > 200 && c.blue() > 200 && c.red() < 60; };
        const auto whiteish = [](const QColor &c) { return c.alpha() > 200 && qMin(c.red(), qMin(c.green(), c.blue())) > 230; };
        // Comparing with a bool checks both directions: the colour has to show where it is
        // expected and be missing where it is not.
        QCOMPARE(pixelsLike(image, red) > 20, strokeWidth != 0);
        QCOMPARE(pixelsLike(image, blue) > 20, shadow);
        QCOMPARE(pixelsLike(image, whiteish) > 20, white);
    }

    void aPatternImageFillsTheGlyphs_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("strokeWidth");
        QTest::addColumn<bool>("striped");
        QTest::newRow("pattern") << QStringLiteral("P.bundle/stripes") << 0.0 << true;
        // A negative stroke keeps the fill, so the stripes must still show inside the green
        // outline.
        QTest::newRow("pattern under a stroke") << QStringLiteral("P.bundle/stripes") << -6.0 << true;
        QTest::newRow("missing image") << QStringLiteral("P.bundle/none") << 0.0 << false;
        QTest::newRow("no pattern") << QString() << 0.0 << false;
    }

    // Stripes 4 points red over 4 points blue, repeated from the label's top at their own
    // size; the outline keeps its colour, and without the image the text colour fills.
    void aPatternImageFillsTheGlyphs()
    {
        QFETCH(QString, pattern);
        QFETCH(double, strokeWidth);
        QFETCH(bool, striped);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("P.bundle"));
        QFile svg(dir.path() + QStringLiteral("/P.bundle/stripes.svg"));
        QVERIFY(svg.open(QIODevice::WriteOnly));
        svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='8'><rect width='4' height='4' fill='#f00'/>"
                  "<rect y='4' width='4' height='4' fill='#00f'/></svg>");
        svg.close();
        Resources::setRootForTesting(dir.path());

        Label label;
        label.setFont(pixelFont(40));
        label.setTextColor(Qt::black);
        TextAttributes look{.strokeWidth = strokeWidth, .strokeColor = QColor(0, 255, 0)};
        // The row without a pattern leaves the attribute unset, which is a different case from
        // naming an image that cannot be found.
        if (!pattern.isEmpty())
            look.patternImage = pattern;
        label.setAttributedText(AttributedText(QStringLiteral("HH"), look));
        label.resize(label.sizeThatFits(QSize()) + QSize(6, 6));
        const QImage image = rendered(label);
        // The drawing is done, so the root can be set back here, ahead of the checks that may end
        // the method early.
        Resources::setRootForTesting(QString());

        const auto red = [](const QColor &c) { return c.alpha() > 200 && c.red() > 200 && c.green() < 60 && c.blue() < 60; };
        const auto blue = [](const QColor &c) { return c.alpha() > 200 && c.blue() > 200 && c.red() < 60 && c.green() < 60; };
        const auto black = [](const QColor &c) { return c.alpha() > 200 && qMax(c.red(), qMax(c.green(), c.blue())) < 40; };
        const auto green = [](const QColor &c) { return c.alpha() > 200 && c.green() > 200 && c.red() < 60 && c.blue() < 60; };
        QCOMPARE(pixelsLike(image, red) > 20, striped);
        QCOMPARE(pixelsLike(image, blue) > 20, striped);
        // Black is the label's text colour and must appear exactly when no stripes do, so a
        // missing image falls back to it instead of leaving the glyphs empty.
        QCOMPARE(pixelsLike(image, black) > 20, !striped);
        QCOMPARE(pixelsLike(image, green) > 20, strokeWidth != 0);
        int misplaced = 0;
        for (int y = 0; y < image.height(); ++y) {
            // Rows 0 to 3 are red, 4 to 7 blue, and 8 starts over. Row 13 gives 13 % 8 = 5, a blue
            // row, so a red pixel there counts as misplaced. Blended and green pixels match
            // neither colour and are ignored.
            const bool redRow = y % 8 < 4;
            for (int x = 0; x < image.width(); ++x)
                misplaced += (redRow ? blue : red)(image.pixelColor(x, y)) ? 1 : 0;
        }
        QCOMPARE(misplaced, 0);
    }

    void longTextsLoseTheirEndMiddleOrStart_data()
    {
        // The elide mode travels as an int and is cast back to Qt::TextElideMode in the test.
        // ElideRight is the mode that loses the end of the text.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("starts");
        QTest::addColumn<QString>("ends");
        QTest::newRow("tail") << int(Qt::ElideRight) << "abc" << QStringLiteral("…");
        QTest::newRow("middle") << int(Qt::ElideMiddle) << "abc" << "xyz";
        QTest::newRow("head") << int(Qt::ElideLeft) << QStringLiteral("…") << "xyz";
    }

    void longTextsLoseTheirEndMiddleOrStart()
    {
        QFETCH(int, mode);
        QFETCH(QString, starts);
        QFETCH(QString, ends);
        const QString name = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        Label label(name);
        label.setFont(pixelFont(16));
        label.setLineBreakMode(Qt::TextElideMode(mode));
        // At exactly the size it asks for, the label must show the whole name; an ellipsis here
        // would mean that measuring and drawing disagree.
        label.resize(label.sizeThatFits(QSize()));
        QCOMPARE(label.displayedText(), name);
        QVERIFY(!label.isTruncated());

        // The 26 letters do not fit in 120 pixels at this font size, so some must give way to the
        // ellipsis, and what is left, ellipsis included, must fit.
        label.resize(120, label.height());
        const QString shown = label.displayedText();
        QVERIFY2(shown.startsWith(starts) && shown.endsWith(ends) && shown.contains(QChar(0x2026)), qPrintable(shown));
        QVERIFY(shown.size() < name.size());
        QVERIFY(QFontMetricsF(label.font()).horizontalAdvance(shown) <= 120);
        QVERIFY(label.isTruncated());
        QCOMPARE(label.text(), name); // what was set stays readable
    }

    // A label turned a quarter (a count along an upright track) lays its text out along its
    // own width, not across the narrow box it takes on screen.
    void aTurnedLabelLaysItsTextAlongItsOwnWidth()
    {
        QWidget track;
        track.resize(14, 146);
        auto *label = new Label(QStringLiteral("12/20"), &track);
        label->setFont(pixelFont(12));
        label->setAlignment(Qt::AlignCenter);
        // The size is given as it is before turning. A quarter turn about the centre (7, 73) swaps
        // 146 by 14 into 14 by 146, starting at (7 - 7, 73 - 73) = (0, 0), which fills the track.
        label->setBoundsSize(QSizeF(146, 14));
        label->setCenter(QPointF(7, 73));
        label->setTransform(QTransform().rotate(90));
        QCOMPARE(label->geometry(), QRect(0, 0, 14, 146));
        // Measured against the 14 pixel width on screen the text would be cut short; against its
        // own 146 it fits.
        QVERIFY(!label->isTruncated());
        QCOMPARE(label->displayedText(), QStringLiteral("12/20"));
        // Drawn down the middle of the upright track, clear of its ends.
        const QImage image = track.grab().toImage();
        // Dark, mostly opaque pixels count as the text; the lighter background of the track does
        // not.
        const auto ink = [](const QColor &c) { return c.alpha() > 128 && c.lightness() < 100; };
        // The middle piece, rows 50 to 95, surrounds the centre at 73. The top 30 rows must be
        // empty, as a short centred text does not reach them.
        QVERIFY(pixelsLike(image.copy(0, 50, 14, 46), ink) > 20);
        QCOMPARE(pixelsLike(image.copy(0, 0, 14, 30), ink), 0);
    }

    void buttonShowsTheAttributedTitleOfItsState()
    {
        Button button;
        button.setFont(pixelFont(12));
        button.setTitle(QStringLiteral("plain"));
        const QSize plain = button.sizeThatFits();
        AttributedText outlined(QStringLiteral("领 取"), TextAttributes{.font = pixelFont(24), .color = QColor(Qt::white),
                                                                      .strokeWidth = -2, .strokeColor = QColor(121, 94, 24)});
        // Given no state, this sets the title for the normal one. It takes precedence over the
        // plain title set above, and its 24 pixel font makes the button taller.
        button.setAttributedTitle(outlined);
        button.setAttributedTitle(AttributedText(QStringLiteral("已领取")), Button::Selected);
        QCOMPARE(button.currentTitle(), QStringLiteral("领 取"));
        QCOMPARE(button.currentAttributedTitle(), outlined);
        QCOMPARE(button.accessibleName(), QStringLiteral("领 取"));
        QVERIFY(button.sizeThatFits().height() >= 24 && button.sizeThatFits().height() > plain.height());

        // Changing the state must switch the accessible name along with the visible title, so that
        // a screen reader says what is shown.
        button.setSelected(true);
        QCOMPARE(button.currentTitle(), QStringLiteral("已领取"));
        QCOMPARE(button.accessibleName(), QStringLiteral("已领取"));
        button.setSelected(false);
        button.setEnabled(false); // no attributed title of its own: the normal one
        QCOMPARE(button.currentTitle(), QStringLiteral("领 取"));
    }

    // The weight comes from the style part of the name, either a word after the hyphen or a single
    // letter as in -H- and -B-; a name without such a part is normal. The rows expect the fallback
    // family, so they hold where these names are not installed families.
    void fontsBySystemNamesFallBackToTheCjkFamily_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("weight");
        QTest::newRow("semibold") << "PingFangSC-Semibold" << int(QFont::DemiBold);
        QTest::newRow("medium") << "PingFangSC-Medium" << int(QFont::Medium);
        QTest::newRow("regular") << "PingFangSC-Regular" << int(QFont::Normal);
        QTest::newRow("bold latin") << "Helvetica-Bold" << int(QFont::Bold);
        QTest::newRow("foundry heavy") << "FZLanTingHeiS-H-GB" << int(QFont::Black);
        QTest::newRow("foundry bold") << "FZZhengHeiS-B-GB" << int(QFont::Bold);
        QTest::newRow("no style part") << "YouSheBiaoTiHei" << int(QFont::Normal);
    }

    void fontsBySystemNamesFallBackToTheCjkFamily()
    {
        QFETCH(QString, name);
        QFETCH(int, weight);
        const QFont font = Font::named(name, 14);
        QCOMPARE(font.pixelSize(), 14);
        QCOMPARE(int(font.weight()), weight);
        // The first check looks at the family asked for, the second at the one Qt really found,
        // which also fails if the fallback family is not available.
        QCOMPARE(font.families().first(), QString::fromLatin1(Font::FallbackFamily));
        QCOMPARE(QFontInfo(font).family(), QString::fromLatin1(Font::FallbackFamily));
    }

    // Latin and Chinese text come from one family, in views that set a font and in views
    // that never do.
    void theSystemFontWritesLatinAndChineseInOneFamily()
    {
        const QString family = QString::fromLatin1(Font::FallbackFamily);
        // Laying out one line and reading its glyph runs shows which font drew each piece,
        // including any that Qt substituted for characters the first font lacks.
        QTextLayout layout(QStringLiteral("V2.71 账号 138****0001"), Font::systemFontOfSize(15));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        // With no runs the loop below would check nothing and pass.
        QVERIFY(!runs.isEmpty());
        for (const QGlyphRun &run : runs)
            QCOMPARE(run.rawFont().familyName(), family);

        // This label is a plain QLabel that sets no font, so it shows what a view gets by default.
        // It lives on the stack and is destroyed before its parent, which it leaves on its own.
        QLabel plain(QStringLiteral("V2.71"), Screen::main().widget());
        QCOMPARE(QFontInfo(plain.font()).family(), family);
    }

    void aFontInstalledUnderTheNameIsUsed()
    {
        // value(0) gives an empty string when there are no families, where at(0) would be out of
        // range; the next check then reports it.
        const QString installed = QFontDatabase::families().value(0);
        QVERIFY(!installed.isEmpty());
        QCOMPARE(Font::named(installed, 12).families().first(), installed);
    }
};

// The class uses Q_OBJECT inside a source file, so the moc output has to be included after its
// definition, as below.
H5HOST_TEST(LabelTest)
#include "tst_label.moc"
