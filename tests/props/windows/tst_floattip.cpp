#include "ImageView.h"
#include "Label.h"
#include "NVFloatTipView.h"
#include "NVRightViewCell.h"
#include "NVScale.h"
#include "PopOver.h"
#include "Screen.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "TextBlock.h"
#include "View.h"
#include "Window.h"

#include <QPointer>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

// A phone smaller than the design canvas and a large one, in both orientations.
const QSize SmallLandscape(568, 320);
const QSize LargeLandscape(1334, 750);
const QSize SmallPortrait(320, 568);
const QSize LargePortrait(750, 1334);

const QString LongDesc = QStringLiteral("用于强化装备的珍贵材料，可在强化界面使用，每次强化消耗一枚，"
                                        "强化等级越高成功率越低，失败时不会损坏装备。");

bool near(double actual, double expected)
{
    return qAbs(actual - expected) <= 1.0;
}

Items item(const QString &name, qint64 amount, const QString &desc)
{
    Items it;
    it.name = name;
    it.amount = amount;
    it.desc = desc;
    return it;
}

// A stand-in for a portrait props window, found by its class.
class PortraitWindow : public View
{
public:
    using View::View;
};

class OtherWindow : public View
{
public:
    using View::View;
};

} // namespace

class FloatTipTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_time = std::make_unique<TestSupport::ManualClockScope>(); }
    void cleanup()
    {
        m_time.reset();
        TestSupport::resetRootView();
    }

    void sizedOnceByTheScaleOfTheOrientation_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("desc");
        for (const QSize &screen : {SmallLandscape, LargeLandscape, SmallPortrait, LargePortrait}) {
            const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
            QTest::newRow(qPrintable(size + QStringLiteral(" short"))) << screen << QStringLiteral("强化装备");
            QTest::newRow(qPrintable(size + QStringLiteral(" long"))) << screen << LongDesc;
        }
    }
    void sizedOnceByTheScaleOfTheOrientation()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, desc);
        Screen::main().setSize(screen);
        auto s = screen.width() > screen.height() ? NVScaleLandscape : NVScalePortrait;
        NVFloatTipView tip(Screen::main().isLandscape());
        tip.setModel(item(QStringLiteral("强化石"), 20, desc));

        QCOMPARE(tip.floatBg()->imageName(), QStringLiteral("NVFUNSDK.bundle/gifts/props_tool_tips"));
        QCOMPARE(tip.titleLabel()->textColor(), QColor(164, 70, 56));
        QCOMPARE(tip.descLabel()->textColor(), QColor(164, 70, 56));
        const QRectF title = tip.titleLabel()->frame();
        const QRectF body = tip.descLabel()->frame();
        QVERIFY(near(title.x(), s(10)) && near(title.y(), s(10)) && near(title.width(), s(137)));
        // The description fills the title's width, whatever its last line holds.
        QVERIFY(near(body.x(), s(10)) && near(body.y(), title.bottom()) && near(body.width(), s(137)));

        // Each label holds its text and 5 design units more: never clipped, never doubled.
        for (Label *label : {tip.titleLabel(), tip.descLabel()}) {
            const int needed = label->sizeThatFits(QSize(int(s(137)), 0)).height();
            QVERIFY2(near(label->frame().height(), needed + s(5)),
                     qPrintable(QStringLiteral("%1: %2 for %3").arg(label->text()).arg(label->frame().height()).arg(needed)));
        }
        if (desc == LongDesc)
            QVERIFY(body.height() > title.height()); // the description wraps

        const QRectF bubble = tip.floatBg()->frame();
        QCOMPARE(bubble.topLeft(), QPointF(0, 0));
        QVERIFY(near(bubble.width(), s(157)));
        QVERIFY(near(bubble.height(), title.height() + s(20) + body.height()));
        QCOMPARE(tip.frame().size(), bubble.size());
    }

    void titleAndDescriptionOfEachRecord_data()
    {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<bool>("coin");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("desc");
        QTest::newRow("never set") << qint64(-1) << false << QStringLiteral("金币 * 100000") << QStringLiteral("通用货币");
        QTest::newRow("online-time turntable") << qint64(15) << false << QStringLiteral("金币") << QStringLiteral("通用货币");
        QTest::newRow("another type") << qint64(3) << false << QStringLiteral("金币 * 100000") << QStringLiteral("通用货币");
        QTest::newRow("daily-welfare step") << qint64(15) << true << QStringLiteral("第3天") << QStringLiteral("签到领取");
    }
    void titleAndDescriptionOfEachRecord()
    {
        QFETCH(qint64, type);
        QFETCH(bool, coin);
        QFETCH(QString, title);
        QFETCH(QString, desc);
        NVFloatTipView tip(Screen::main().isLandscape());
        if (type >= 0)
            tip.setType(type);
        if (coin)
            tip.setCoinmodel(NVJHShopCoinModel{QStringLiteral("7"), 1, QStringLiteral("第3天"), QStringLiteral("签到领取")});
        else
            tip.setModel(item(QStringLiteral("金币"), 100000, QStringLiteral("通用货币")));
        QCOMPARE(tip.titleLabel()->text(), title);
        QCOMPARE(tip.descLabel()->text(), desc);
        QCOMPARE(tip.titleLabel()->numberOfLines(), 0);
        QVERIFY(!tip.titleLabel()->isTruncated());
    }

    void emptyTextsKeepTheirPadding()
    {
        Screen::main().setSize(LargeLandscape);
        NVFloatTipView tip(Screen::main().isLandscape());
        tip.setType(NVFloatTipView::NameOnlyType);
        tip.setModel(Items{});
        QVERIFY(near(tip.titleLabel()->frame().height(), NVScaleLandscape(5)));
        QVERIFY(near(tip.descLabel()->frame().height(), NVScaleLandscape(5)));
        QVERIFY(near(tip.frame().height(), NVScaleLandscape(30)));
    }

    // The prop sits at (x, y) of a pane's content area that is itself inside the window.
    void besideThePropInItsPane_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPointF>("prop");
        QTest::addColumn<bool>("movedUp");
        QTest::newRow("landscape, mid pane") << LargeLandscape << QPointF(100, 80) << false;
        QTest::newRow("landscape, near the bottom") << LargeLandscape << QPointF(100, 330) << true;
        QTest::newRow("small landscape, near the bottom") << SmallLandscape << QPointF(40, 350) << true;
        QTest::newRow("centre prize in portrait") << LargePortrait << QPointF(120, 300) << true;
    }
    void besideThePropInItsPane()
    {
        QFETCH(QSize, screen);
        QFETCH(QPointF, prop);
        QFETCH(bool, movedUp);
        showGame(screen);
        auto s = screen.width() > screen.height() ? NVScaleLandscape : NVScalePortrait;
        auto *pane = new View(m_root);
        pane->setFrame(QRectF(s(30), s(4), s(560), s(367)));
        auto *content = new View(pane);
        content->setFrame(QRectF(0, 0, s(560), s(367)));
        auto *cell = new View(content);
        cell->setFrame(QRectF(s(prop.x()), s(prop.y()), s(50), s(50)));
        auto *tapped = new View(cell);
        tapped->setFrame(QRectF(0, 0, s(50), s(50)));

        QWidget *host = NVFloatTipView::superview(tapped, 2);
        QCOMPARE(host, content);
        auto *tip = new NVFloatTipView(Screen::main().isLandscape());
        tip->setModel(item(QStringLiteral("强化石"), 20, LongDesc));
        tip->showBeside(host, tapped, s);

        QCOMPARE(tip->parentWidget(), content);
        QVERIFY(!tip->isHidden());
        QVERIFY(near(tip->frame().x(), s(prop.x()) + s(55)));
        // Moved up, it ends where the panel's frame starts along the pane's foot.
        if (movedUp)
            QVERIFY(near(tip->frame().bottom(), s(NVRightViewCell::InsideBottom)));
        else
            QVERIFY(near(tip->frame().y(), s(prop.y())));
        // Moved up or not, its tail points at the prop's picture (the tile's top 40 units), or
        // as near it as the bubble's rounded corner lets it.
        const QRectF tail(QPointF(tip->tail()->mapTo(host, QPoint())), QSizeF(tip->tail()->size()));
        const QRectF picture(QPointF(tapped->mapTo(host, QPoint())), QSizeF(s(50), s(40)));
        const double off = std::max({0.0, picture.top() - tail.center().y(), tail.center().y() - picture.bottom()});
        QVERIFY(tip->tail()->isVisibleTo(host));
        // The tail stands out of the bubble's frame, between it and the prop, and touches it.
        QVERIFY(tail.left() < tip->frame().left() && tail.right() > tip->frame().left());
        QVERIFY(tail.left() >= picture.right() - 1);
        QVERIFY2(off <= s(14), qPrintable(QString("tail at %1, picture %2 to %3")
                                              .arg(tail.center().y()).arg(picture.top()).arg(picture.bottom())));
        QCOMPARE(NVFloatTipView::superview(tapped, 9), nullptr);
    }

    // Wherever its prop is, the tip stands inside the panel, clear of its frame, and leaves
    // the prop in sight: above it, or below it where the panel has no room above.
    void insideThePortraitWindow_data()
    {
        QTest::addColumn<QPointF>("prop");
        QTest::addColumn<bool>("above");
        QTest::newRow("mid window") << QPointF(60, 400) << true;
        QTest::newRow("right edge") << QPointF(320, 400) << true;
        QTest::newRow("top of the panel") << QPointF(60, 100) << false;
        QTest::newRow("bottom corner") << QPointF(330, 540) << true;
    }
    void insideThePortraitWindow()
    {
        QFETCH(QPointF, prop);
        QFETCH(bool, above);
        showGame(LargePortrait);
        auto sP = NVScalePortrait;
        new PortraitWindow(Window::applicationWindow());
        auto *window = new PortraitWindow(m_root); // the last one found wins
        window->setFrame(QRectF(0, 0, sP(375), sP(667)));
        new OtherWindow(m_root);
        auto *row = new View(window);
        row->setFrame(QRectF(sP(prop.x()), sP(prop.y()), sP(30), sP(30)));

        QCOMPARE(NVFloatTipView::portraitWindow<PortraitWindow>(), window);
        auto *tip = new NVFloatTipView(Screen::main().isLandscape());
        tip->setModel(item(QStringLiteral("经验丹"), 5, LongDesc));
        tip->showInPortraitWindow(NVFloatTipView::portraitWindow<PortraitWindow>(), row);

        QCOMPARE(tip->parentWidget(), window);
        const QRectF shown = tip->frame();
        const QRectF panel(QPointF(sP(NVFloatTipView::PortraitPanelLeft), sP(NVFloatTipView::PortraitPanelTop)),
                           QPointF(sP(NVFloatTipView::PortraitPanelRight), sP(NVFloatTipView::PortraitPanelBottom)));
        QVERIFY(panel.adjusted(-1, -1, 1, 1).contains(shown));
        // The panel's cream, inside its gold edge: the gift window's art (5, 77, 365, 520) less its 12 of rim.
        const QRectF cream(QPointF(sP(17), sP(89)), QPointF(sP(358), sP(585)));
        QVERIFY2(cream.adjusted(sP(3.5), sP(3.5), -sP(3.5), -sP(3.5)).contains(shown),
                 qPrintable(QStringLiteral("%1,%2 to %3,%4").arg(shown.left()).arg(shown.top()).arg(shown.right()).arg(shown.bottom())));
        QVERIFY(!shown.intersects(row->frame().adjusted(1, 1, -1, -1)));
        if (above)
            QVERIFY(shown.bottom() <= row->frame().top());
        else
            QVERIFY(shown.top() >= row->frame().bottom());
        // Its tail, on the side that faces the prop, points at it.
        const QRectF tail = tip->tail()->frame().translated(shown.topLeft());
        QVERIFY(tip->tail()->isVisibleTo(tip));
        QVERIFY(tail.center().x() > row->frame().left() && tail.center().x() < row->frame().right());
        QVERIFY(above ? tail.top() > tip->floatBg()->frame().bottom() + shown.top() - sP(4)
                      : tail.bottom() < tip->floatBg()->frame().top() + shown.top() + sP(4));
    }

    // A tip is a tooltip for its prop: wherever the prop stands in the pane (landscape) or
    // the portrait window, at any window size, the tip leaves the prop and its name in sight
    // and stays inside the pane or the window's panel, turning to the other side of the
    // prop, or over or under it, where one side has no room.
    void leavesItsPropInSightInsideTheWindow_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPointF>("prop");
        const QList<QPair<QString, QPointF>> landscapeProps{
            {QStringLiteral("top left"), QPointF(40, 60)},       {QStringLiteral("top right"), QPointF(520, 60)},
            {QStringLiteral("bottom row"), QPointF(304, 290)},   {QStringLiteral("bottom right"), QPointF(528, 290)},
        };
        const QList<QPair<QString, QPointF>> portraitProps{
            {QStringLiteral("top left"), QPointF(40, 100)},      {QStringLiteral("top right"), QPointF(300, 100)},
            {QStringLiteral("mid right"), QPointF(300, 330)},    {QStringLiteral("bottom right"), QPointF(300, 510)},
        };
        for (const QSize &landscape : {QSize(1024, 576), QSize(1334, 750), QSize(1920, 1080)}) {
            for (const QSize &screen : {landscape, landscape.transposed()}) {
                const bool wide = screen.width() > screen.height();
                for (const auto &[name, prop] : wide ? landscapeProps : portraitProps)
                    QTest::newRow(qPrintable(QStringLiteral("%1x%2 %3").arg(screen.width()).arg(screen.height()).arg(name)))
                        << screen << prop;
            }
        }
    }
    void leavesItsPropInSightInsideTheWindow()
    {
        QFETCH(QSize, screen);
        QFETCH(QPointF, prop);
        showGame(screen);
        const bool landscape = screen.width() > screen.height();
        auto s = landscape ? NVScaleLandscape : NVScalePortrait;
        View *host = landscape ? new View(m_root) : new PortraitWindow(m_root);
        host->setFrame(landscape ? QRectF(s(33), s(4), s(600), s(367)) : QRectF(0, 0, s(375), s(667)));
        auto *tile = new View(host);
        tile->setFrame(QRectF(s(prop.x()), s(prop.y()), s(50), s(65)));

        auto *tip = new NVFloatTipView(landscape);
        tip->setModel(item(QStringLiteral("坐骑进阶丹·传说"), 1, LongDesc));
        if (landscape)
            tip->showBeside(host, tile, NVScaleLandscape);
        else
            tip->showInPortraitWindow(NVFloatTipView::portraitWindow<PortraitWindow>(), tile);

        QCOMPARE(tip->parentWidget(), host);
        const QRectF shown = tip->frame();
        QVERIFY2(!shown.intersects(tile->frame().adjusted(1, 1, -1, -1)), "the tip hides its prop");
        const QRectF room = landscape ? QRectF(QPointF(), host->frame().size()).intersected(
                                            QRectF(-host->frame().topLeft(), QSizeF(m_root->size())))
                                      : QRectF(QPointF(s(NVFloatTipView::PortraitPanelLeft), s(NVFloatTipView::PortraitPanelTop)),
                                               QPointF(s(NVFloatTipView::PortraitPanelRight),
                                                       s(NVFloatTipView::PortraitPanelBottom)));
        QVERIFY2(room.adjusted(-1, -1, 1, 1).contains(shown), "the tip runs out of the window");
    }

    // In the portrait window the tip covers the names of the props around it whole or not at
    // all: a row of names that its edge would cross, under the prop or over it, is covered
    // whole, the tail still at its prop.
    void coversTheNamesAroundItWholeOrNotAtAll_data()
    {
        QTest::addColumn<QPointF>("prop");
        QTest::addColumn<double>("namesAt");
        // Under a prop of the top row, the names of the next row where the tip ends.
        QTest::newRow("names under the prop") << QPointF(40, 100) << 0.0;
        // Over a prop of the bottom row, the names of the row above where the tip begins.
        QTest::newRow("names over the prop") << QPointF(250, 480) << 1.0;
    }
    void coversTheNamesAroundItWholeOrNotAtAll()
    {
        QFETCH(QPointF, prop);
        QFETCH(double, namesAt);
        showGame(LargePortrait);
        auto sP = NVScalePortrait;
        auto *window = new PortraitWindow(m_root);
        window->setFrame(QRectF(0, 0, sP(375), sP(667)));
        auto *tile = new View(window);
        tile->setFrame(QRectF(sP(prop.x()), sP(prop.y()), sP(50), sP(65)));
        auto *tip = new NVFloatTipView(false);
        tip->setModel(item(QStringLiteral("至尊宝箱"), 1, LongDesc));
        const QSizeF size = tip->frame().size();
        // Names across the window, one line high, through the tip's far edge where it would stand.
        const QPointF origin = NVFloatTipView::portraitWindowOrigin(tile->frame(), size + QSizeF(0, tip->tailDepth()));
        const double edge = namesAt > 0 ? origin.y() : origin.y() + size.height();
        QList<Label *> names;
        for (int i = 0; i < 4; ++i) {
            auto *name = new Label(QStringLiteral("体力药水"), window);
            name->setAlignment(Qt::AlignCenter);
            name->setGeometry(QRectF(sP(30 + 80 * i), edge - sP(7), sP(56), sP(14)).toRect());
            name->show();
            names << name;
        }
        QVERIFY(PopOver::textsCut(PopOver::textsIn(window), QRectF(origin, size)) > 0);

        tip->showInPortraitWindow(window, tile);
        QCOMPARE(PopOver::textsCut(PopOver::textsIn(window), tip->frame()), 0);
        QVERIFY(!tip->frame().intersects(tile->frame().adjusted(1, 1, -1, -1)));
        const QRectF tail = tip->tail()->frame().translated(tip->frame().topLeft());
        QVERIFY(tip->tail()->isVisibleTo(tip));
        QVERIFY(tail.center().x() > tile->frame().left() && tail.center().x() < tile->frame().right());
        const double reach = namesAt > 0 ? tile->frame().top() - tail.bottom() : tail.top() - tile->frame().bottom();
        QVERIFY2(reach <= sP(NVFloatTipView::PortraitGap + 16) + 1, qPrintable(QString::number(reach)));
    }

    void oneTipAHostTakenAwayAfterThreeSeconds()
    {
        showGame(LargeLandscape);
        auto *host = new View(m_root);
        host->setFrame(QRectF(0, 0, 600, 400));
        auto *first = new View(host);
        first->setFrame(QRectF(10, 10, 40, 40));
        auto *second = new View(host);
        second->setFrame(QRectF(100, 10, 40, 40));

        QPointer<NVFloatTipView> one = new NVFloatTipView(Screen::main().isLandscape());
        one->setModel(item(QStringLiteral("元宝"), 888, QString()));
        one->showBeside(host, first, NVScaleLandscape);
        m_time->advance(1000);
        QPointer<NVFloatTipView> two = new NVFloatTipView(Screen::main().isLandscape());
        two->setModel(item(QStringLiteral("金币"), 1, QString()));
        two->showBeside(host, second, NVScaleLandscape);
        QVERIFY(!one);
        QCOMPARE(ViewTree::subviewsOfClass<NVFloatTipView>(host), QList<NVFloatTipView *>{two.data()});

        m_time->advance(2000); // the first tip's time is up: nothing left to remove
        QVERIFY(two && !two->isHidden());
        m_time->advance(999);
        QVERIFY(two);
        m_time->advance(1);
        QVERIFY(!two);
        QCOMPARE(m_time->clock().pending(), 0);
    }

    void aTipWithoutAHostOrClosedWithItsWindow()
    {
        showGame(LargePortrait);
        auto *tapped = new View(m_root);
        QPointer<NVFloatTipView> orphan = new NVFloatTipView(Screen::main().isLandscape());
        orphan->setModel(item(QStringLiteral("体力药水"), 10, QString()));
        orphan->showInPortraitWindow(NVFloatTipView::portraitWindow<PortraitWindow>(), tapped);
        // Freed at once, not kept hidden on a timer that may never run.
        QVERIFY(!orphan);
        QCOMPARE(m_time->clock().pending(), 0);
        QPointer<NVFloatTipView> besideNothing = new NVFloatTipView(Screen::main().isLandscape());
        besideNothing->showBeside(nullptr, tapped, NVScaleLandscape);
        QVERIFY(!besideNothing);

        QPointer<PortraitWindow> window = new PortraitWindow(m_root);
        auto *row = new View(window);
        QPointer<NVFloatTipView> tip = new NVFloatTipView(Screen::main().isLandscape());
        tip->setModel(item(QStringLiteral("体力药水"), 10, QString()));
        tip->showInPortraitWindow(window, row);
        delete window.data();
        QVERIFY(!tip);
        QCOMPARE(m_time->clock().pending(), 0);
    }

private:
    void showGame(const QSize &size) { m_root = TestSupport::showRootView(size); }

    std::unique_ptr<TestSupport::ManualClockScope> m_time;
    QWidget *m_root = nullptr;
};

H5HOST_TEST(FloatTipTest)

#include "tst_floattip.moc"
