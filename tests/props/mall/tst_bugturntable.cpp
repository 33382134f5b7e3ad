#include "WindowFixture.h"

#include "Animator.h"
#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVBugDescView.h"
#include "NVBugTurnTable.h"
#include "NVBugTurnTableCell.h"
#include "NVFloatTipView.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVMallPanes.h"
#include "NVPieceTurnView.h"
#include "NVPorBugTurnTableCell.h"
#include "NVPorMallContentController.h"
#include "NVPropsMallRightBaseController.h"
#include "NVPropsPanes.h"
#include "NVPropsStyle.h"
#include "NVScale.h"
#include "NVTurnTableGiftView.h"
#include "NVTurnTableWheel.h"
#include "Screen.h"
#include "ScrollView.h"
#include "StatusToast.h"
#include "TestRegistry.h"
#include "UIViewExtension.h"
#include "Window.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTest>
#include <QtMath>
#include <utility>

namespace {

const QSize Landscape(1334, 750);
const QSize Portrait(750, 1334);

QJsonObject prize(const QString &name, qint64 amount)
{
    return QJsonObject{{"name", name}, {"amount", amount}, {"mid", "m-" + name}, {"icon", "/i/" + name + ".svg"},
                       {"desc", name + "的说明"}};
}

QJsonObject rule(const QString &id, const QJsonValue &minutes, qint64 draws, qint64 open, qint64 got)
{
    QJsonObject r{{"id", id}, {"get_nums", draws}, {"is_open", open}, {"is_get", got}};
    if (!minutes.isUndefined())
        r.insert("online_times", minutes);
    return r;
}

// The menu-15 record with itemCount wheel prizes and the given rules.
QJsonObject turntableMenu(int itemCount, const QJsonArray &rules = {}, qint64 draws = 2)
{
    QJsonArray items;
    for (int i = 0; i < itemCount; ++i)
        items.append(prize(QStringLiteral("奖品%1").arg(i), i + 1));
    const QJsonObject list{{"title", "在线转盘"},      {"bugs_nums", draws}, {"items", items},
                           {"rare_items", prize("宝箱", 1)}, {"rules", rules}};
    return QJsonObject{{"menu_id", "15"},          {"title", "在线转盘"}, {"rule_1", "规则一"}, {"rule_2", "规则二"},
                       {"day_gift_get", 0},        {"menu_info", QJsonObject{{"list", list}}}};
}

NVMenuTable table(const QJsonObject &menu)
{
    NVJHPropsGiftsViewModel model;
    model.setEventDataModelWithID("15", menu);
    return model.mDict();
}

FakeReply drawReply(const QJsonArray &list)
{
    return FakeReply::json(
        QJsonDocument(QJsonObject{{"code", "200"}, {"msg", "抽奖成功"}, {"data", QJsonObject{{"list", list}}}}));
}

// The first and last rows, in its parent's coordinates, where widget paints anything.
std::pair<int, int> inkRows(QWidget *widget)
{
    // Drawn on a clear image without any background: the glyphs or the art alone.
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const double ratio = 1;
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 64) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {widget->y() + qFloor(first / ratio), widget->y() + qFloor(last / ratio)};
}

QPoint centreOnScreen(QWidget *widget)
{
    return widget->mapTo(Screen::main().widget(), widget->rect().center());
}

void orientations()
{
    QTest::addColumn<bool>("landscape");
    QTest::newRow("landscape") << true;
    QTest::newRow("portrait") << false;
}

QList<NVTurnTableGiftView *> popUps()
{
    return Window::keyWindow()->findChildren<NVTurnTableGiftView *>();
}

QStringList names(const QList<Items> &items)
{
    QStringList out;
    for (const Items &item : items)
        out << QStringLiteral("%1×%2").arg(item.name).arg(item.amount);
    return out;
}

// One online-time turntable pane of either orientation on the application window, against
// the fake props service, with every event it raises recorded.
struct Pane {
    WindowFixture f;
    NVPropsPaneCell *cell = nullptr;
    NVBugTurnTable *turn = nullptr;
    QStringList events;

    // size is the landscape screen's; portrait turns it on its side.
    explicit Pane(bool landscape, const QJsonObject &menu = turntableMenu(8), QSize size = Landscape)
    {
        Screen::main().setSize(landscape ? size : size.transposed());
        if (landscape) {
            auto *pane = new NVBugTurnTableCell;
            turn = pane->turnTable();
            cell = pane;
        } else {
            auto *pane = new NVPorBugTurnTableCell;
            turn = pane->turnTable();
            cell = pane;
        }
        cell->setParent(Window::applicationWindow());
        cell->setGeometry(landscape ? NVScaleFrame(true, 0, 0, 545, 367) : NVScaleFrame(false, 0, 0, 375, 445));
        cell->setUserInfo(windowRole());
        cell->setEventHandlerBlock([this](qint64 kind, const QVariant &payload) {
            events << QStringLiteral("%1:%2").arg(kind).arg(payload.toString());
        });
        cell->show();
        bind(menu);
    }
    ~Pane()
    {
        for (NVTurnTableGiftView *view : popUps())
            delete view;
        delete cell;
        Animator::resetForTesting();
    }

    void bind(const QJsonObject &menu) { cell->binDataWithEvent("15", table(menu)); }
    int draws() const { return f.count("/getprop/bug"); }
    bool drawButtonTakesTouches() const { return turn->lotteryBtn()->isUserInteractionEnabled(); }

    // Taps the draw button and waits for the reply to start the run.
    void drawAndWaitForRun(int drawsBefore)
    {
        tap(turn->lotteryBtn());
        QVERIFY(TestSupport::waitFor([&] { return draws() == drawsBefore + 1 && turn->isRunning(); }));
    }
    // Ticks the run to its end: 32 moves of 10 ms.
    void finishRun()
    {
        for (int i = 0; i < 32 && turn->isRunning(); ++i)
            f.time.advance(10);
        TestSupport::drainEvents();
    }
};

} // namespace

// The online-time turntable pane: draws and their prizes, the draw-again chain and the mail
// bar, the rule rows and their claims, and what a binding shows.
class BugTurnTableTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { NVPropsPanes::resetForTesting(); }

    void theContentControllersMakeThePaneOfMenu15()
    {
        NVMallPanes::registerPanes();
        Screen::main().setSize(Landscape);
        NVPropsMallRightBaseController landscape;
        landscape.bindViewWithEvent("15", table(turntableMenu(8)));
        auto *cell = dynamic_cast<NVBugTurnTableCell *>(landscape.currentCell());
        QVERIFY(cell);
        QCOMPARE(cell->topTipLabel()->text(), QString("规则一"));
        QCOMPARE(cell->topTipRuleLabel()->text(), QString("规则二"));
        QCOMPARE(cell->turnTable()->welfare_nums()->text(), QString("剩余抽奖次数: 2"));
        // No daily gift of its own: a fixed badge showing it taken.
        QCOMPARE(cell->dayGiftImage()->currentBackgroundImage(), QString("NVFUNSDK.bundle/mall/img_float_giftgeted"));
        QVERIFY(!cell->dayGiftImage()->isUserInteractionEnabled());
        QCOMPARE(cell->dayGiftImage()->geometry(), NVScaleFrame(true, 486, 305, 68, 55));

        Screen::main().setSize(Portrait);
        NVPorMallContentController portrait;
        portrait.bindViewWithEvent("15", table(turntableMenu(8)));
        auto *por = dynamic_cast<NVPorBugTurnTableCell *>(portrait.currentCell());
        QVERIFY(por);
        QCOMPARE(por->turnTable()->welfare_nums()->text(), QString("2"));
        QVERIFY(por->bottomTips()->isHidden());
        QCOMPARE(por->turnTable()->bugGiftTips()->parentWidget(), por->bottomBg());
        QCOMPARE(por->dayGiftImage()->geometry(), NVScaleFrame(false, 307, 385, 68, 55));
    }

    // The wheel keeps off its plate's border: in landscape it stands in the content art with as
    // much room above as below and as much at its left (its rim lay on the top border); in
    // portrait, drawn smaller than the art's frame, it keeps that frame's centre.
    void theWheelStandsClearOfItsPlatesBorder_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSize>("screen");
        for (const QSize &size : {QSize(1024, 576), QSize(1334, 750), QSize(1920, 1080)}) {
            QTest::addRow("landscape %dx%d", size.width(), size.height()) << true << size;
            QTest::addRow("portrait %dx%d", size.width(), size.height()) << false << size;
        }
    }
    void theWheelStandsClearOfItsPlatesBorder()
    {
        QFETCH(bool, landscape);
        QFETCH(QSize, screen);
        Pane p(landscape, turntableMenu(8), screen);
        const QRect wheel = p.turn->turnableBg()->geometry();
        // The rim is round all the way round: the art's own edges cut none of it.
        const QImage art = artOf(p.turn->turnableBg());
        for (int x = 0; x < art.width(); ++x)
            QVERIFY2(qAlpha(art.pixel(x, 0)) == 0, qPrintable(QString("the rim reaches the art's top at x %1").arg(x)));
        if (landscape) {
            auto *cell = static_cast<NVBugTurnTableCell *>(p.cell);
            const QRect plate = cell->cellContentImage()->geometry();
            // The art draws its disc in the top 259 of its 269: the disc keeps the same room.
            const int discBottom = wheel.top() + qRound(wheel.height() * 259 / 269.0) - 1;
            const int above = wheel.top() - plate.top(), below = plate.bottom() - discBottom;
            QVERIFY2(above >= NVScaleLandscape(6), qPrintable(QString("%1 px above").arg(above)));
            QVERIFY(qAbs(above - below) <= 1);
            QVERIFY(qAbs(wheel.left() - plate.left() - above) <= 1);
        } else {
            QVERIFY(qAbs(wheel.center().x() - NVScalePortrait(30 + 260 / 2.0)) <= 1);
            // The draw button's pill, with its shade, keeps a margin above the bottom plate's rail.
            const int pillFoot = inkRows(p.turn->lotteryBtn()).second;
            const int rail = static_cast<NVPorBugTurnTableCell *>(p.cell)->bottomBg()->geometry().top();
            QVERIFY2(pillFoot + NVScalePortrait(3) <= rail, qPrintable(QString("pill to %1, rail at %2").arg(pillFoot).arg(rail)));
        }
    }

    void aDrawRunsThirtyTwoMovesAndShowsEachSinglePrize_data() { orientations(); }
    void aDrawRunsThirtyTwoMovesAndShowsEachSinglePrize()
    {
        QFETCH(bool, landscape);
        Pane p(landscape);
        p.f.service.route("/getprop/bug", drawReply({prize("A", 2), prize("B", 0), prize("C", 1)}));
        const QList<NVPieceTurnView *> pieces = p.turn->welfarecellArray();
        QCOMPARE(NVTurnTableWheel::highlightedPiece(pieces), 0);

        p.drawAndWaitForRun(0);
        const FakeRequest draw = p.f.service.requestsTo("/getprop/bug").first();
        QCOMPARE(draw.formValue("menu_id"), QString("15"));
        QCOMPARE(draw.formValue("good_id"), QString("1"));
        QCOMPARE(draw.formValue("remarks"), QString("1"));
        QVERIFY(!p.drawButtonTakesTouches());

        QList<int> lit;
        for (int move = 1; move <= 32; ++move) {
            QVERIFY2(popUps().isEmpty(), qPrintable(QString::number(move)));
            p.f.time.advance(10);
            lit << NVTurnTableWheel::highlightedPiece(pieces);
        }
        for (int i = 0; i < 32; ++i)
            QCOMPARE(lit[i], (i + 1) % 8);
        QVERIFY(!p.turn->isRunning());
        QCOMPARE(p.events, QStringList({"1:15"}));

        QCOMPARE(popUps().size(), 1);
        NVTurnTableGiftView *pop = popUps().first();
        QCOMPARE(pop->type(), qint64(15));
        QCOMPARE(pop->sureBtn()->currentTitle(), QString("再抽一次"));
        QCOMPARE(names(pop->dataArrM()), QStringList({"A×1", "A×1", "C×1"}));
        // While the prizes are up the draw button takes no touches.
        QVERIFY(!p.drawButtonTakesTouches());
        tap(p.turn->lotteryBtn());
        TestSupport::drainEvents();
        QCOMPARE(p.draws(), 1);
    }

    // Every way a draw can come to nothing gives the draw button back; a prize counted in
    // the millions stays one tile.
    void drawsThatBringNothingGiveTheButtonBack_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<QString>("toast");
        const auto drawn = [](const QJsonArray &list) {
            return QJsonObject{{"code", "200"}, {"data", QJsonObject{{"list", list}}}};
        };
        QTest::newRow("refused") << 200 << QJsonObject{{"code", "400"}, {"msg", "抽奖次数不足"}} << false
                                 << "抽奖次数不足";
        QTest::newRow("no prizes") << 200 << drawn({}) << false << "暂无可领取的奖励";
        QTest::newRow("server error") << 500 << QJsonObject() << false << "";
        QTest::newRow("every amount 0 or less") << 200 << drawn({prize("A", 0), prize("B", -3)}) << true << "";
    }
    void drawsThatBringNothingGiveTheButtonBack()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, reply);
        QFETCH(bool, runs);
        QFETCH(QString, toast);
        Pane p(true);
        p.f.service.route("/getprop/bug", FakeReply::json(QJsonDocument(reply), status));
        tap(p.turn->lotteryBtn());
        QVERIFY(TestSupport::waitFor([&] { return p.draws() == 1; }));
        QVERIFY(TestSupport::waitFor([&] { return p.turn->isRunning() || p.drawButtonTakesTouches(); }));
        QCOMPARE(p.turn->isRunning(), runs);
        p.finishRun();
        QVERIFY(p.drawButtonTakesTouches());
        QVERIFY(popUps().isEmpty());
        QCOMPARE(p.events, runs ? QStringList({"1:15"}) : QStringList());
        if (!toast.isEmpty())
            QCOMPARE(StatusToast::props().last(), toast);
        else if (!runs)
            QVERIFY(!StatusToast::props().last().isEmpty());

        // And it draws again.
        p.f.service.route("/getprop/bug", drawReply({prize("A", 1000000)}));
        p.drawAndWaitForRun(1);
        p.finishRun();
        QCOMPARE(popUps().size(), 1);
        QCOMPARE(names(popUps().first()->dataArrM()), QStringList({"A×1000000"}));
    }

    void drawAgainChainsAndClosingPlaysTheMailBar()
    {
        Pane p(true);
        p.f.service.route("/getprop/bug", drawReply({prize("A", 1)}));
        p.drawAndWaitForRun(0);
        p.finishRun();
        QPointer<NVTurnTableGiftView> first = popUps().value(0);
        QVERIFY(first);

        // Three taps less than a second apart draw once, a second after the last.
        p.f.service.route("/getprop/bug", drawReply({prize("B", 3)}));
        for (int i = 0; i < 3; ++i) {
            tap(first->sureBtn());
            p.f.time.advance(900);
        }
        QCOMPARE(p.draws(), 1);
        p.f.time.advance(100);
        QVERIFY(TestSupport::waitFor([&] { return p.draws() == 2 && p.turn->isRunning(); }));
        QVERIFY(!first);
        QVERIFY(!p.drawButtonTakesTouches());
        QVERIFY(p.turn->mailBg()->isHidden());
        p.finishRun();
        QCOMPARE(p.events, QStringList({"1:15", "1:15"}));
        const QList<NVTurnTableGiftView *> shown = popUps();
        QCOMPARE(shown.size(), 1);
        NVTurnTableGiftView *second = shown.first();
        QCOMPARE(names(second->dataArrM()), QStringList({"B×1", "B×1", "B×1"}));
        QVERIFY(!p.drawButtonTakesTouches());
        QVERIFY(p.turn->mailBg()->isHidden());

        // Closing gives the button back and fills the mail bar three times, half a second each.
        tap(second->closeBtn());
        TestSupport::drainEvents();
        QVERIFY(popUps().isEmpty());
        QVERIFY(p.drawButtonTakesTouches());
        QVERIFY(!p.turn->mailBg()->isHidden() && !p.turn->mailTips()->isHidden());
        QCOMPARE(p.turn->mailTips()->text(), QString("邮件发送中..."));
        const double full = UIViewExtension::width(p.turn->mailBg());
        int fills = 0;
        double last = 0;
        for (int ms = 0; ms < 1600; ms += 16) {
            p.f.time.advance(16);
            const double width = UIViewExtension::width(p.turn->progressBg());
            if (width < last && last > full * 0.9)
                ++fills;
            last = width;
            if (ms < 1400)
                QVERIFY2(!p.turn->mailBg()->isHidden(), qPrintable(QString::number(ms)));
        }
        QCOMPARE(fills, 3);
        QVERIFY(p.turn->mailBg()->isHidden() && p.turn->mailTips()->isHidden());
        QCOMPARE(UIViewExtension::width(p.turn->progressBg()), 0.0);
        QCOMPARE(p.draws(), 2);
    }

    void draggingOffTheDrawButtonDrawsNothing()
    {
        Pane p(false);
        Button *button = p.turn->lotteryBtn();
        TestSupport::pressAt(centreOnScreen(button));
        const QPoint outside = button->mapTo(Screen::main().widget(), QPoint(-40, -40));
        TestSupport::moveTo(outside);
        TestSupport::releaseAt(outside);
        TestSupport::drainEvents();
        p.f.time.advance(50);
        QCOMPARE(p.draws(), 0);
        QVERIFY(p.drawButtonTakesTouches());
    }

    void ruleRowsShowTheirStateAndText_data()
    {
        QTest::addColumn<QJsonObject>("rule");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("art");
        const QColor active(118, 50, 10), grey(89, 89, 89);
        const QString on = "NVFUNSDK.bundle/mall/btn_buggift_normal", off = "NVFUNSDK.bundle/mall/btn_buggift_disable";
        QTest::newRow("open") << rule("1", "5", 1, 1, 0) << "在线5分钟：抽奖1次" << true << "领取" << active << on;
        QTest::newRow("open, is_get 2") << rule("1", "5", 1, 1, 2) << "在线5分钟：抽奖1次" << true << "领取" << active << on;
        QTest::newRow("claimed") << rule("1", "30", 2, 1, 1) << "在线30分钟：抽奖2次" << false << "已领取" << grey << off;
        QTest::newRow("locked") << rule("1", "60", 3, 0, 0) << "在线60分钟：抽奖3次" << false << "领取" << grey << off;
        QTest::newRow("locked, is_get 1") << rule("1", "60", 3, 2, 1) << "在线60分钟：抽奖3次" << false << "领取" << grey
                                          << off;
        QTest::newRow("no online time") << rule("1", QJsonValue::Undefined, 4, 1, 0) << "立即获得：抽奖4次" << true
                                        << "领取" << active << on;
        QTest::newRow("empty online time") << rule("1", "", 1, 1, 0) << "在线分钟：抽奖1次" << true << "领取" << active
                                           << on;
    }
    void ruleRowsShowTheirStateAndText()
    {
        QFETCH(QJsonObject, rule);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        QFETCH(QString, title);
        QFETCH(QColor, colour);
        QFETCH(QString, art);
        NVBugDescView row(Screen::main().isLandscape());
        row.setRule(Record::from<BTRules>(rule));
        QCOMPARE(row.desc()->text(), text);
        QCOMPARE(row.getBtn()->isEnabled(), enabled);
        QCOMPARE(row.getBtn()->title(), title);
        QCOMPARE(row.getBtn()->titleColor(), colour);
        QCOMPARE(row.getBtn()->backgroundImage(), art);
    }

    void aRuleClaimReportsARefreshAndTheRowsAreMadeAnew()
    {
        const QJsonArray rules{rule("R1", "5", 1, 1, 1), rule("R2", "15", 2, 1, 0), rule("R3", "30", 2, 0, 0)};
        Pane p(true, turntableMenu(8, rules));
        auto rows = [&] { return p.turn->scrollView()->contentView()->findChildren<NVBugDescView *>(); };
        QCOMPARE(rows().size(), 3);
        QCOMPARE(rows()[1]->geometry().top(), qRound(NVScaleLandscape(25)));
        // The rows and 10 under the last.
        QCOMPARE(p.turn->scrollView()->contentSize().height(), NVScaleLandscape(10) + 3 * NVScaleLandscape(25));

        // Refused: the service's message, no refresh.
        p.f.service.route("/getprop/bugsnum",
                          FakeReply::json(QJsonDocument(QJsonObject{{"code", "400"}, {"msg", "在线时长不足"}})));
        tap(rows()[1]->getBtn());
        QVERIFY(TestSupport::waitFor([] { return StatusToast::props().last() == "在线时长不足"; }));
        TestSupport::drainEvents();
        QVERIFY(p.events.isEmpty());

        p.f.service.route("/getprop/bugsnum", FakeReply::json(QJsonDocument(QJsonObject{
                                                  {"code", "200"}, {"data", QJsonObject{{"get_nums", 2}}}})));
        tap(rows()[1]->getBtn());
        QVERIFY(TestSupport::waitFor([&] { return p.events == QStringList({"1:15"}); }));
        QCOMPARE(StatusToast::props().last(), QString("领取成功"));
        const FakeRequest claim = p.f.service.requestsTo("/getprop/bugsnum").last();
        QCOMPARE(claim.formValue("menu_id"), QString("15"));
        QCOMPARE(claim.formValue("good_id"), QString("R2"));
        QCOMPARE(claim.formValue("remarks"), QString("1"));
        // Disabled rows take no tap.
        tap(rows()[0]->getBtn());
        tap(rows()[2]->getBtn());
        TestSupport::drainEvents();
        QCOMPARE(p.f.count("/getprop/bugsnum"), 2);

        // The window's reload binds again: one row per rule of the new record.
        p.bind(turntableMenu(8, {rule("R1", "5", 1, 1, 1)}));
        TestSupport::drainEvents();
        QCOMPARE(rows().size(), 1);
        QCOMPARE(rows()[0]->getBtn()->title(), QString("已领取"));
        p.bind(turntableMenu(8, {}));
        TestSupport::drainEvents();
        QVERIFY(rows().isEmpty());
        QCOMPARE(p.turn->scrollView()->contentSize().height(), NVScaleLandscape(10));
    }

    // Four rules at the sizes players use: the rule list ends with whole rows and says that more
    // scroll; landscape shows three, so that the usual three rules open all in sight, with the
    // fixed tip between them and the mail bar's line; in portrait the rule box ends above the
    // pane's bottom plate.
    void theRuleListEndsWithWholeRows_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSize>("size");
        for (const QSize &size : {QSize(1024, 576), Landscape, QSize(1920, 1080)}) {
            for (bool landscape : {true, false})
                QTest::addRow("%s %dx%d", landscape ? "landscape" : "portrait", size.width(), size.height())
                    << landscape << size;
        }
    }
    void theRuleListEndsWithWholeRows()
    {
        QFETCH(bool, landscape);
        QFETCH(QSize, size);
        const QJsonArray rules{rule("R1", "5", 1, 1, 1), rule("R2", "15", 2, 1, 0), rule("R3", "30", 2, 0, 0),
                               rule("R4", "60", 3, 0, 0)};
        Pane p(landscape, turntableMenu(8), size);
        // Bound while off screen, as a window binds a pane it has not shown yet.
        p.cell->hide();
        p.bind(turntableMenu(8, rules));
        p.cell->show();
        ScrollView *list = p.turn->scrollView();
        const auto rows = list->contentView()->findChildren<NVBugDescView *>();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(list->contentSize().height(), NVPropsStyle::scale(landscape, 10) + 4 * NVPropsStyle::scale(landscape, 25));
        int whole = 0;
        for (NVBugDescView *row : rows) {
            const QRect place = row->geometry();
            if (place.top() + place.height() <= list->height() + 1)
                ++whole;
            else
                QVERIFY2(place.top() >= list->height() - 1,
                         qPrintable(QString("row at %1, %2 high, cut by a list %3 high")
                                        .arg(place.top()).arg(place.height()).arg(list->height())));
        }
        QVERIFY(whole >= 2 && whole < 4);
        if (landscape) {
            QCOMPARE(whole, 3);
            const QRect tips = p.turn->bugGiftTips()->geometry();
            QVERIFY(tips.top() >= list->geometry().bottom());
            QVERIFY(tips.bottom() < p.turn->mailTips()->geometry().top());
        }
        // The cue: a thin bar along the list's right edge, placed although the pane was built
        // before it was on screen.
        QVERIFY(list->showsScrollIndicator());
        auto *bar = list->findChild<QWidget *>("h5host_scrollIndicator", Qt::FindDirectChildrenOnly);
        QVERIFY(bar && !bar->isHidden());
        QVERIFY2(bar->x() >= list->width() - NVPropsStyle::scale(landscape, 8) && bar->width() <= 4 && bar->height() < list->height(),
                 qPrintable(QString("bar at %1,%2 %3x%4").arg(bar->x()).arg(bar->y()).arg(bar->width()).arg(bar->height())));
        // Inside the box's border, not on it.
        QVERIFY(bar->geometry().right() < list->width() - NVPropsStyle::scale(landscape, 2.5));
        if (!landscape) {
            auto *cell = static_cast<NVPorBugTurnTableCell *>(p.cell);
            QVERIFY(p.turn->buggiftBg()->geometry().bottom() < cell->bottomBg()->geometry().top());
        }
        // Three rules all show in landscape: no bar for the margin under the last.
        if (landscape) {
            p.bind(turntableMenu(8, QJsonArray{rules[0], rules[1], rules[2]}));
            QVERIFY(!list->showsScrollIndicator());
        }
        Screen::main().setSize(Landscape);
    }

    // The mail line reads on its own: its glyphs keep clear of the tip's last line above it
    // and of the bar's track below it, and each text stays inside its own frame.
    void theMailLineStandsClearOfTheTipAndTheTrack_data() { theRuleListEndsWithWholeRows_data(); }
    void theMailLineStandsClearOfTheTipAndTheTrack()
    {
        QFETCH(bool, landscape);
        QFETCH(QSize, size);
        Pane p(landscape, turntableMenu(8, QJsonArray{rule("R1", "5", 1, 1, 0)}), size);
        p.turn->mailBg()->show();
        p.turn->mailTips()->show();
        p.turn->progressBg()->setFrame(QRectF(QPointF(), UIViewExtension::size(p.turn->mailBg())));
        Label *tips = p.turn->bugGiftTips();
        Label *mail = p.turn->mailTips();
        QCOMPARE(tips->parentWidget(), mail->parentWidget());
        const auto [tipsTop, tipsBottom] = inkRows(tips);
        const auto [mailTop, mailBottom] = inkRows(mail);
        const auto [trackTop, trackBottom] = inkRows(p.turn->mailBg());
        const QString rows = QString("tip %1-%2 (frame %3-%4), mail %5-%6 (frame %7-%8), track from %9")
                                 .arg(tipsTop).arg(tipsBottom).arg(tips->y()).arg(tips->geometry().bottom())
                                 .arg(mailTop).arg(mailBottom).arg(mail->y()).arg(mail->geometry().bottom())
                                 .arg(trackTop);
        const int gap = qMax(2, qRound(NVPropsStyle::scale(landscape, 2)));
        QVERIFY2(tipsBottom + gap < mailTop, qPrintable(rows));
        QVERIFY2(mailBottom < trackTop, qPrintable(rows));
        QVERIFY2(tipsTop >= tips->y() && tipsBottom <= tips->geometry().bottom(), qPrintable(rows));
        QVERIFY2(mailTop >= mail->y() && mailBottom <= mail->geometry().bottom() + 1, qPrintable(rows));
    }

    // The first rule the player can claim shows whole in the rule list, where the list has room
    // for a row, even below rules already claimed; with none to claim the list starts at its top.
    void theFirstClaimableRuleIsInView_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("claimable"); // -1 for none
        for (const QSize &size : {QSize(1024, 576), Landscape, QSize(1920, 1080)}) {
            for (bool landscape : {true, false}) {
                for (int claimable : {2, 4, -1})
                    QTest::addRow("%s %dx%d, rule %d", landscape ? "landscape" : "portrait", size.width(), size.height(),
                                  claimable)
                        << landscape << size << claimable;
            }
        }
    }
    void theFirstClaimableRuleIsInView()
    {
        QFETCH(bool, landscape);
        QFETCH(QSize, size);
        QFETCH(int, claimable);
        QJsonArray rules;
        for (int i = 0; i < 5; ++i)
            rules.append(rule(QString("R%1").arg(i), QString::number(5 * i), 1, i <= claimable ? 1 : 0, i < claimable ? 1 : 0));
        Pane p(landscape, turntableMenu(8), size);
        p.bind(turntableMenu(8, rules));
        ScrollView *list = p.turn->scrollView();
        const auto rows = list->contentView()->findChildren<NVBugDescView *>();
        QCOMPARE(rows.size(), 5);
        if (claimable < 0) {
            QCOMPARE(list->contentOffset(), QPointF(0, 0));
            return;
        }
        QVERIFY(rows[claimable]->getBtn()->isEnabled());
        const QRect shown = rows[claimable]->geometry().translated(0, -qRound(list->contentOffset().y()));
        QVERIFY2(shown.top() >= -1 && shown.bottom() <= list->height() + 1,
                 qPrintable(QString("claimable row at %1..%2 in a list %3 high")
                                .arg(shown.top()).arg(shown.bottom()).arg(list->height())));
        // Scrolled by whole rows: the row above shows whole too, or not at all.
        const double step = rows[1]->y() - rows[0]->y(), scrolled = list->contentOffset().y() / step;
        QVERIFY(qAbs(scrolled - qRound(scrolled)) * step < 1.5);
        Screen::main().setSize(Landscape);
    }

    void aRecordWithoutEightPrizesLeavesThePiecesAsTheyWere()
    {
        Pane p(true);
        const QList<NVPieceTurnView *> pieces = p.turn->welfarecellArray();
        QCOMPARE(pieces[3]->item().name, QString("奖品3"));
        QCOMPARE(pieces[3]->name()->text(), QString("奖品3"));
        QCOMPARE(pieces[3]->type(), qint64(15));
        for (int count : {7, 9}) {
            QJsonObject menu = turntableMenu(count, {}, 5);
            p.bind(menu);
            QCOMPARE(pieces[3]->item().name, QString("奖品3"));
            QCOMPARE(p.turn->welfare_nums()->text(), QString("剩余抽奖次数: 5"));
        }
    }

    // The no-activity notice stands in for the wheel while there are no prizes, and goes
    // again once there are.
    void noPrizesShowTheEndedNoticeBothWays_data() { orientations(); }
    void noPrizesShowTheEndedNoticeBothWays()
    {
        QFETCH(bool, landscape);
        Pane p(landscape);
        const QList<QWidget *> wheelSide{p.turn->turnableBg(), p.turn->welfare_numsBg(), p.turn->lotteryBtn(),
                                         p.turn->buggiftBg()};
        QVERIFY(p.cell->nosetLabel()->isHidden());
        p.bind(turntableMenu(0));
        QVERIFY(!p.cell->nosetLabel()->isHidden());
        for (QWidget *view : wheelSide)
            QVERIFY(view->isHidden());
        p.bind(turntableMenu(8));
        QVERIFY(p.cell->nosetLabel()->isHidden());
        for (QWidget *view : wheelSide)
            QVERIFY(!view->isHidden());
        // Another menu's id only sets the badge.
        p.cell->binDataWithEvent("12", table(turntableMenu(0)));
        QVERIFY(p.cell->nosetLabel()->isHidden());
        QVERIFY(!p.turn->turnableBg()->isHidden());
    }

    void tipsOfThePiecesAndTheRarePrize_data() { orientations(); }
    void tipsOfThePiecesAndTheRarePrize()
    {
        QFETCH(bool, landscape);
        Pane p(landscape);
        // The hub's tip shows the rare prize with its amount, inside the pane.
        tap(p.turn->centerImg());
        QList<NVFloatTipView *> tips = p.cell->findChildren<NVFloatTipView *>();
        QCOMPARE(tips.size(), 1);
        QCOMPARE(tips.first()->titleLabel()->text(), QString("宝箱 * 1"));

        // A piece's tip shows the name alone and replaces the hub's; in portrait it goes to the
        // open portrait mall window, and there is none here.
        NVPieceTurnView *piece = p.turn->welfarecellArray()[2];
        piece->tapTurnView(piece->tipsBtn());
        tips = p.cell->findChildren<NVFloatTipView *>();
        QCOMPARE(tips.size(), 1);
        QCOMPARE(tips.first()->titleLabel()->text(), landscape ? QString("奖品2") : QString("宝箱 * 1"));
        if (landscape) {
            // It stands by the tip area of the turned piece: piece 2 lies right of the hub.
            const QRectF area = piece->tipsAreaIn(p.cell);
            QVERIFY(area.left() > UIViewExtension::centerX(p.turn->turnableBg()));
            QCOMPARE(tips.first()->frame().left(), area.left() + NVScaleLandscape(55));
        }
        p.f.time.advance(NVFloatTipView::ShowMs);
        QVERIFY(p.cell->findChildren<NVFloatTipView *>().isEmpty());
    }
};

H5HOST_TEST(BugTurnTableTest)
#include "tst_bugturntable.moc"
