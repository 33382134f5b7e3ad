#include "Button.h"
#include "Font.h"
#include "LayoutCheck.h"
#include "NVGiftButtonStyle.h"
#include "NVPropsStyle.h"
#include "TestRegistry.h"
#include "View.h"

#include <QTest>
#include <cmath>

namespace {

// A title that came closest to its capsule's rim, with the button as its pane makes it.
struct Capsule {
    const char *title;
    const char *art;
    const char *font;
    double fontSize; // design units
    QSizeF frame;    // design units
    bool landscape;
    bool giftStyle;  // made by the gifts' button style; else a plain title, as a mall tier's free button
};

} // namespace

Q_DECLARE_METATYPE(Capsule)

// The props panes' capsule buttons whose titles are long for their frames: each title keeps its
// margin inside the rim its art draws, at every screen size, in the frame and font its pane gives.
class PropsButtonsTest : public QObject
{
    Q_OBJECT
private slots:
    void aLongTitleKeepsOffItsCapsulesRim_data()
    {
        QTest::addColumn<Capsule>("capsule");
        QTest::addColumn<QSize>("screenSize"); // landscape; turned for a portrait pane
        const QList<Capsule> capsules{
            {"已领取", "NVFUNSDK.bundle/gifts/time_btn_disabled", "YouSheBiaoTiHei", 13, {45, 26}, false, true},
            {"已兑换", "NVFUNSDK.bundle/gifts/time_btn_disabled", "YouSheBiaoTiHei", 13, {45, 26}, false, true},
            {"免费领取", "NVFUNSDK.bundle/gifts/time_btn_disabled", "YouSheBiaoTiHei", 14, {70, 22}, false, true},
            {"免费激活", "NVFUNSDK.bundle/mall/btn_re_disable", "FZZhengHeiS-B-GB", 9, {42, 20}, true, false},
        };
        for (const Capsule &capsule : capsules) {
            for (const QSize size : {QSize(1024, 576), QSize(1334, 750), QSize(1920, 1080)})
                QTest::addRow("%s at %dx%d", capsule.title, size.width(), size.height()) << capsule << size;
        }
    }
    void aLongTitleKeepsOffItsCapsulesRim()
    {
        QFETCH(Capsule, capsule);
        QFETCH(QSize, screenSize);
        const QSize size = capsule.landscape ? screenSize : screenSize.transposed();
        const double unit = screenSize.height() / 375.0;
        QWidget screen;
        screen.resize(size);
        auto *pane = new View(&screen);
        pane->setBackgroundColor(QColor(0xFF, 0xF8, 0xE7));
        pane->setGeometry(QRect(QPoint(40, 40), size - QSize(80, 80)));
        auto *button = new Button(pane);
        const QFont font = Font::named(QString::fromUtf8(capsule.font), std::round(capsule.fontSize * unit));
        const QString title = QString::fromUtf8(capsule.title);
        if (capsule.giftStyle) {
            NVGiftButtonStyle::setInactive(button, title, font);
        } else {
            button->setBackgroundImage(QString::fromUtf8(capsule.art));
            button->setFont(font);
            button->setTitle(title);
            button->setMinimumTitleScale(NVPropsStyle::LeastTitleScale);
        }
        QCOMPARE(button->currentBackgroundImage(), QString::fromUtf8(capsule.art));
        button->setGeometry(QRect(QPoint(60, 60), (capsule.frame * unit).toSize()));
        screen.show();

        QStringList found;
        for (const LayoutCheck::Finding &finding : LayoutCheck::check(&screen)) {
            if (finding.kind == QLatin1String("no inner margin"))
                found << finding.text() + QLatin1Char(' ') + finding.where;
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        // It shrinks no further than its pane allows.
        QVERIFY(button->titleScale() >= NVPropsStyle::LeastTitleScale);
    }
};

H5HOST_TEST(PropsButtonsTest)
#include "tst_propsbuttons.moc"
