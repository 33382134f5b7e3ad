#include "TurnTableFixture.h"

#include "ImageView.h"
#include "Label.h"
#include "NVFloatTipView.h"
#include "NVPorWelfareTurnTableCell.h"
#include "NVPropsRightBaseCell.h"
#include "NVPropsStyle.h"
#include "NVPorContentMallCell.h"
#include "NVRightViewCell.h"
#include "NVScale.h"
#include "NVSuperTurnTablePane.h"
#include "NVWelfareTurnTableCell.h"
#include "Settings.h"
#include "StatusToast.h"
#include "TestRegistry.h"
#include "TextView.h"
#include "ViewTree.h"

#include <QFontMetricsF>
#include <QTest>
#include <algorithm>
#include <cmath>

Q_DECLARE_METATYPE(FakeReply)

namespace {

QStringList names(const QList<Items> &items)
{
    QStringList out;
    for (const Items &item : items)
        out << item.name;
    return out;
}

QStringList pieceNames(NVTurnTablePane *pane)
{
    QStringList out;
    for (NVPieceTurnView *piece : pane->welfarecellArray())
        out << piece->name()->text();
    return out;
}

// A draw's request as the fixture's service saw it: "menu good remarks".
QString drawRequest(const TurnTableFixture &t, const QString &path, int index)
{
    const FakeRequest r = t.f.service.requestsTo(path).value(index);
    return r.formValue("menu_id") + " " + r.formValue("good_id") + " " + r.formValue("remarks");
}

} // namespace

// The welfare turntable (and the draw it shares with the super turntable): the draw run and
// its prizes, the buttons' states around a draw, binding and the hub prize's tip.
class WelfareTurnTableTest : public QObject
{
    Q_OBJECT
private slots:
    void theMallControllersMakeTheTurnTablePanes_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("menuId");
        QTest::addColumn<QString>("cellClass");
        QTest::newRow("welfare, landscape") << true << "12" << "NVWelfareTurnTableCell";
        QTest::newRow("welfare, portrait") << false << "12" << "NVPorWelfareTurnTableCell";
        QTest::newRow("super, landscape") << true << "13" << "NVSuperTurnTableCell";
        QTest::newRow("super, portrait") << false << "13" << "NVPorSuperTurnTableCell";
    }
    void theMallControllersMakeTheTurnTablePanes()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, menuId);
        QFETCH(QString, cellClass);
        TurnTableFixture t(landscape);
        t.bind(menuId, turnTableMenu(menuId, wheelPrizes(8)));
        NVPropsPaneCell *cell = t.controller->currentCell();
        QVERIFY(cell);
        QCOMPARE(QString(cell->metaObject()->className()), cellClass);
        QCOMPARE(cell->isLandscape(), landscape);
        NVTurnTablePane *pane = t.pane<NVTurnTablePane>();
        QVERIFY(pane);
        QCOMPARE(bool(qobject_cast<NVSuperTurnTablePane *>(pane)), menuId == "13");
        QCOMPARE(pane->welfarecellArray().size(), 8);
        // The base's rule tip carries the orientation's rule.
        if (landscape)
            QCOMPARE(static_cast<NVPropsRightBaseCell *>(cell)->topTipLabel()->text(), QString("横屏规则"));
        else
            QCOMPARE(static_cast<NVPorContentMallCell *>(cell)->bottomTips()->text(), QString("竖屏规则"));
    }

    // 16 or 24 moves 0.06 s apart round the wheel, ending on piece 0; only then the prize
    // pop-up, with the reply's prizes in reply order (not the wheel's), and one refresh.
    void aDrawRunsTheWheelThenShowsTheReplysPrizes_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("menuId");
        QTest::addColumn<bool>("five");
        QTest::addColumn<int>("moves");
        QTest::newRow("welfare, one draw, landscape") << true << "12" << false << 16;
        QTest::newRow("welfare, five draws, portrait") << false << "12" << true << 24;
        QTest::newRow("super, one draw, portrait") << false << "13" << false << 16;
        QTest::newRow("super, five draws, landscape") << true << "13" << true << 24;
    }
    void aDrawRunsTheWheelThenShowsTheReplysPrizes()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, menuId);
        QFETCH(bool, five);
        QFETCH(int, moves);
        const QString path = menuId == "12" ? "/getprop/welfare" : "/getprop/superwelfare";
        const qint64 type = menuId.toLongLong();
        TurnTableFixture t(landscape);
        t.f.service.route(path, drawReply({prize("天外陨铁", 7), prize("金币", 100), prize("天外陨铁", 1)}));
        t.bind(menuId, turnTableMenu(menuId, wheelPrizes(8)));
        NVTurnTablePane *pane = t.pane<NVTurnTablePane>();
        const auto &pieces = pane->welfarecellArray();
        QCOMPARE(NVTurnTableWheel::highlightedPiece(pieces), 0);

        t.tap(five ? pane->lotteryBtnfive() : pane->lotteryBtnOne());
        QVERIFY(t.f.service.waitForRequests(1));
        QCOMPARE(drawRequest(t, path, 0), menuId + " 1 " + (five ? "5" : "1"));
        QVERIFY(TestSupport::waitFor([&] { return pane->drawState() == NVTurnTablePane::DrawState::Running; }));
        QCOMPARE(names(pane->tempGiftArray()), QStringList({"天外陨铁", "金币", "天外陨铁"}));

        for (int move = 1; move <= moves; ++move) {
            t.f.time.advance(59);
            QCOMPARE(NVTurnTableWheel::highlightedPiece(pieces), (move - 1) % 8);
            QVERIFY2(t.popUps().isEmpty(), qPrintable(QString::number(move)));
            t.f.time.advance(1);
            QCOMPARE(NVTurnTableWheel::highlightedPiece(pieces), move % 8);
        }
        QCOMPARE(NVTurnTableWheel::highlightedPiece(pieces), 0);
        QCOMPARE(t.popUps().size(), 1);
        NVTurnTableGiftView *popUp = t.popUps().first();
        QCOMPARE(popUp->type(), type);
        QCOMPARE(names(popUp->dataArrM()), QStringList({"天外陨铁", "金币", "天外陨铁"}));
        QCOMPARE(popUp->dataArrM().first().amount, 7);
        QCOMPARE(t.events, QStringList({"1:" + menuId}));
        QCOMPARE(pane->drawState(), NVTurnTablePane::DrawState::Idle);
        QVERIFY(pane->lotteryBtnOne()->isUserInteractionEnabled());
        QVERIFY(pane->lotteryBtnfive()->isUserInteractionEnabled());
        // The wheel stands still after the run.
        t.f.time.advance(1000);
        QCOMPARE(NVTurnTableWheel::highlightedPiece(pieces), 0);
        QCOMPARE(t.popUps().size(), 1);
    }

    void tapsAreIgnoredWhileADrawIsAskedForOrRunning()
    {
        TurnTableFixture t(true);
        t.f.service.route("/getprop/welfare", FakeReply::held(drawReply({prize("金币", 100)})));
        t.bind("12", turnTableMenu("12", wheelPrizes(8)));
        NVTurnTablePane *pane = t.pane<NVTurnTablePane>();

        t.tap(pane->lotteryBtnOne());
        QVERIFY(t.f.service.waitForRequests(1));
        t.tap(pane->lotteryBtnfive());
        t.tap(pane->lotteryBtnOne());
        pane->lotteryFiveBtnClick();
        TestSupport::drainEvents();
        QCOMPARE(t.f.service.requestsTo("/getprop/welfare").size(), 1);
        QCOMPARE(pane->drawState(), NVTurnTablePane::DrawState::Requesting);
        QVERIFY(!pane->lotteryBtnOne()->isUserInteractionEnabled());

        t.f.service.releaseHeld();
        QVERIFY(TestSupport::waitFor([&] { return pane->drawState() == NVTurnTablePane::DrawState::Running; }));
        t.f.time.advance(300);
        t.tap(pane->lotteryBtnfive());
        pane->lotteryOneBtnClick();
        TestSupport::drainEvents();
        QCOMPARE(t.f.service.requestsTo("/getprop/welfare").size(), 1);

        t.f.time.advance(16 * 60);
        QCOMPARE(t.popUps().size(), 1);
        t.popUps().first()->sureBtnClick();
        TestSupport::drainEvents();
        QVERIFY(t.popUps().isEmpty());
        t.tap(pane->lotteryBtnfive());
        QVERIFY(t.f.service.waitForRequests(2));
        QCOMPARE(drawRequest(t, "/getprop/welfare", 1), QString("12 1 5"));
    }

    // A refusal, a transport failure and a "200" without prizes all show a message and give
    // both buttons back at once: no run, no refresh, no pop-up.
    void aFailedDrawGivesTheButtonsBack_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("toast");
        QTest::newRow("refused") << FakeReply::json(QJsonDocument(QJsonObject{{"code", "400"}, {"msg", "抽奖次数不足"}}))
                                 << true << "抽奖次数不足";
        QTest::newRow("no prizes") << drawReply({}) << true << "暂无可领取的奖励";
        QTest::newRow("no list") << FakeReply::json(QJsonDocument(QJsonObject{{"code", "200"}, {"data", QJsonObject{}}}))
                                 << true << "暂无可领取的奖励";
        QTest::newRow("service unreachable") << FakeReply() << false << "";
    }
    void aFailedDrawGivesTheButtonsBack()
    {
        QFETCH(FakeReply, reply);
        QFETCH(bool, reachable);
        QFETCH(QString, toast);
        TurnTableFixture t(false);
        t.f.service.route("/getprop/welfare", reply);
        if (!reachable)
            Settings::setOverride("services", "props_base",
                                  QStringLiteral("http://127.0.0.1:%1").arg(FakeService::refusedPort()));
        t.bind("12", turnTableMenu("12", wheelPrizes(8)));
        NVTurnTablePane *pane = t.pane<NVTurnTablePane>();
        for (int attempt = 1; attempt <= 2; ++attempt) {
            StatusToast::props().clear();
            t.tap(attempt == 1 ? pane->lotteryBtnOne() : pane->lotteryBtnfive());
            QVERIFY(TestSupport::waitFor([&] { return !StatusToast::props().shown().isEmpty(); }));
            QVERIFY(TestSupport::waitFor([&] { return pane->drawState() == NVTurnTablePane::DrawState::Idle; }));
            if (!toast.isEmpty())
                QCOMPARE(StatusToast::props().last(), toast);
            QVERIFY(pane->lotteryBtnOne()->isUserInteractionEnabled());
            QVERIFY(pane->lotteryBtnfive()->isUserInteractionEnabled());
            QCOMPARE(t.f.service.requestsTo("/getprop/welfare").size(), reachable ? attempt : 0);
        }
        t.f.time.advance(2000);
        QCOMPARE(NVTurnTableWheel::highlightedPiece(pane->welfarecellArray()), 0);
        QVERIFY(t.popUps().isEmpty());
        QVERIFY(t.events.isEmpty());
    }

    // A press that is dragged off the button before it lifts draws nothing.
    void onlyATouchThatEndsOnTheButtonDraws()
    {
        TurnTableFixture t(true);
        t.f.service.route("/getprop/welfare", drawReply({prize("金币", 100)}));
        t.bind("12", turnTableMenu("12", wheelPrizes(8)));
        NVTurnTablePane *pane = t.pane<NVTurnTablePane>();
        const auto onScreen = [](QWidget *w, QPoint p) { return w->mapTo(Screen::main().widget(), p); };
        Button *one = pane->lotteryBtnOne();
        TestSupport::pressAt(onScreen(one, one->rect().center()));
        TestSupport::moveTo(onScreen(one, one->rect().center() + QPoint(0, one->height() * 2)));
        TestSupport::releaseAt(onScreen(one, one->rect().center() + QPoint(0, one->height() * 2)));
        TestSupport::drainEvents();
        QCOMPARE(t.f.service.requestsTo("/getprop/welfare").size(), 0);
        QCOMPARE(pane->drawState(), NVTurnTablePane::DrawState::Idle);
    }

    // The pane keeps running when its window closes mid-run: the prizes still show.
    void aRunOutlivesItsPane()
    {
        TurnTableFixture t(true);
        t.f.service.route("/getprop/welfare", drawReply({prize("金币", 100)}));
        t.bind("12", turnTableMenu("12", wheelPrizes(8)));
        NVTurnTablePane *pane = t.pane<NVTurnTablePane>();
        t.tap(pane->lotteryBtnOne());
        QVERIFY(TestSupport::waitFor([&] { return pane->drawState() == NVTurnTablePane::DrawState::Running; }));
        t.f.time.advance(5 * 60);
        t.controller.reset();
        TestSupport::drainEvents();
        t.f.time.advance(16 * 60);
        QCOMPARE(t.popUps().size(), 1);
        QCOMPARE(names(t.popUps().first()->dataArrM()), QStringList({"金币"}));
        QVERIFY(t.events.isEmpty());
    }

    // A long title and long rules on either turntable, both ways: the rule box starts clear of
    // the wheel's rim, the title stays on one line, and the rules scroll in whole lines inside
    // the box's border.
    void theRuleBoxKeepsClearOfTheWheelAndItsTextsInside_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<bool>("landscape");
        for (const char *menu : {"12", "13"}) {
            QTest::addRow("%s landscape", menu) << QString(menu) << true;
            QTest::addRow("%s portrait", menu) << QString(menu) << false;
        }
    }
    void theRuleBoxKeepsClearOfTheWheelAndItsTextsInside()
    {
        QFETCH(QString, menu);
        QFETCH(bool, landscape);
        TurnTableFixture t(landscape);
        QJsonObject record = turnTableMenu(menu, wheelPrizes(8));
        QJsonObject info = record.value("menu_info").toObject();
        info.insert("title", "超级转盘·每日限时开放的大额充值专享活动");
        info.insert("rule_content", "1.每充值98元获得1次超级抽奖机会。\n2.累计抽奖10次可领取中心大奖。\n"
                                    "3.抽奖次数每日0点清零，请在当日使用完毕。\n4.奖励将发放至角色邮箱。");
        record.insert("menu_info", info);
        t.bind(menu, record);
        NVTurnTablePane *pane = t.pane<NVTurnTablePane>();
        const auto s = [landscape](double length) { return landscape ? NVScaleLandscape(length) : NVScalePortrait(length); };
        const QRect box = pane->welfareBg()->geometry();
        if (landscape) {
            // The disc's rim reaches 4.5 units short of the wheel art's right edge.
            const QRect wheel = pane->turnableBg()->geometry();
            QVERIFY2(box.left() >= wheel.right() + 1 - s(4.5), qPrintable(QString("%1 %2").arg(box.left()).arg(wheel.right())));
        }
        Label *title = pane->giftTitle();
        QVERIFY(title->height() < 2 * QFontMetricsF(title->font()).lineSpacing());
        QCOMPARE(title->numberOfLines(), 1);
        // Whole, not cut short with an ellipsis.
        QVERIFY2(QFontMetricsF(title->font()).horizontalAdvance(title->text()) <= title->width(),
                 qPrintable(QString("%1 px wide at %2 px on a title %3 wide")
                                .arg(QFontMetricsF(title->font()).horizontalAdvance(title->text()))
                                .arg(title->font().pixelSize())
                                .arg(title->width())));
        TextView *rules = pane->giftContent();
        // Longer rules would scroll: the thin cue would tell them.
        QVERIFY(rules->showsScrollIndicator());
        QVERIFY(rules->geometry().bottom() <= box.height() - s(8));
        const double line = QFontMetricsF(rules->font()).lineSpacing();
        const double lines = (rules->height() - 2 * rules->document()->documentMargin()) / line;
        QVERIFY2(lines >= 1 && lines - std::floor(lines) < 0.05, qPrintable(QString::number(lines)));
        // These four rules show whole, none left below the box for a scroll nobody sees.
        QVERIFY2(rules->document()->size().height() <= rules->height() + 1,
                 qPrintable(QString("rules %1 high in a view %2 high").arg(rules->document()->size().height())
                                .arg(rules->height())));
    }

    // Both turntables at the sizes players use: in landscape the wheel with its stand stands
    // inside the content art; either way the draw-count badge and the rule box keep off the
    // disc's rim (radius 125 round 132.5, 126.5 of the 265-wide art, kept at 128 here), which
    // the art draws whole, and the rim's shine stands on it.
    void theWheelStandsClearOfItsPlateAndNeighbours_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSize>("size");
        for (const char *menu : {"12", "13"}) {
            for (const QSize &size : {QSize(1024, 576), QSize(1334, 750), QSize(1920, 1080)}) {
                for (bool landscape : {true, false})
                    QTest::addRow("%s %s %dx%d", menu, landscape ? "landscape" : "portrait", size.width(),
                                  size.height())
                        << QString(menu) << landscape << size;
            }
        }
    }
    void theWheelStandsClearOfItsPlateAndNeighbours()
    {
        QFETCH(QString, menu);
        QFETCH(bool, landscape);
        QFETCH(QSize, size);
        TurnTableFixture t(landscape, size);
        QJsonArray prizes = wheelPrizes(8);
        prizes[1] = prize("坐骑进阶丹", 10);
        t.bind(menu, turnTableMenu(menu, prizes));
        NVTurnTablePane *pane = t.pane<NVTurnTablePane>();
        QVERIFY(pane);
        // A five-character name with its two-figure amount stands whole on its piece at every
        // size, set no smaller than the panes' smallest text.
        Label *name = pane->welfarecellArray().at(1)->name();
        QVERIFY2(!name->isTruncated(), qPrintable(name->displayedText()));
        const auto scale = landscape ? NVScaleLandscape : NVScalePortrait;
        QVERIFY(name->font().pixelSize() >= qRound(scale(NVPropsStyle::SmallTextSize)));
        const QRect wheel = pane->turnableBg()->geometry();
        const double k = wheel.width() / 265.0;
        const QPointF centre = QPointF(wheel.topLeft()) + QPointF(132.5, 126.5) * k;
        const double rim = 128 * k;
        const auto offTheRim = [&](QWidget *view, double gap) {
            const QRectF box(view->geometry());
            const QPointF nearest(std::clamp(centre.x(), box.left(), box.right()),
                                  std::clamp(centre.y(), box.top(), box.bottom()));
            const double distance = std::hypot(nearest.x() - centre.x(), nearest.y() - centre.y());
            return distance >= rim + gap ? QString() : QString("%1 is %2 px short of its gap to the rim")
                                                           .arg(view->metaObject()->className())
                                                           .arg(rim + gap - distance);
        };
        if (landscape) {
            auto *cell = qobject_cast<NVPropsRightBaseCell *>(t.controller->currentCell());
            QVERIFY(cell);
            const QRect plate = cell->cellContentImage()->geometry();
            QVERIFY2(plate.contains(wheel), qPrintable(QString("wheel %1,%2 %3x%4 on plate %5,%6 %7x%8")
                                                           .arg(wheel.x()).arg(wheel.y()).arg(wheel.width())
                                                           .arg(wheel.height()).arg(plate.x()).arg(plate.y())
                                                           .arg(plate.width()).arg(plate.height())));
            QVERIFY(plate.contains(pane->welfareBg()->geometry()));
        }
        // The rim is round all the way round: the art's own edges cut none of it.
        const QImage art = artOf(pane->turnableBg());
        for (int x = 0; x < art.width(); ++x)
            QVERIFY2(qAlpha(art.pixel(x, 0)) == 0, qPrintable(QString("the rim reaches the art's top at x %1").arg(x)));
        // The rim's shine stands on the rim at the wheel's upper right: its glint (at 32, 27 of its
        // 58 by 52) on the rim's line, 121.6 from the centre at the wheel's scale.
        const QRect shine = pane->floatImg()->geometry();
        const QPointF glint = QPointF(shine.topLeft()) + QPointF(32 * shine.width() / 58.0, 27 * shine.height() / 52.0);
        QVERIFY(glint.x() > centre.x() && glint.y() < centre.y());
        QVERIFY2(std::abs(std::hypot(glint.x() - centre.x(), glint.y() - centre.y()) - 121.6 * k) <= 3 * k,
                 qPrintable(QString("the glint %1 px from the centre, the rim %2").arg(std::hypot(glint.x() - centre.x(), glint.y() - centre.y())).arg(121.6 * k)));
        // The rule box may meet the rim; the badge keeps clear air from it (its frame 14 units
        // of the wheel's art off), so it stands in the corner beside the wheel, not against it.
        QString fault = offTheRim(pane->welfareBg(), -1);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        fault = offTheRim(pane->welfare_numsBg(), 14 * k);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Bindings in a row: the pieces take prizes only from a list of eight; an empty list shows
    // the ended notice in place of the wheel, and the next full list brings the wheel back.
    void bindingShowsTheWheelOrTheEndedNotice_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("landscape") << true;
        QTest::newRow("portrait") << false;
    }
    void bindingShowsTheWheelOrTheEndedNotice()
    {
        QFETCH(bool, landscape);
        TurnTableFixture t(landscape);
        t.bind("12", turnTableMenu("12", wheelPrizes(6)));
        NVPropsPaneCell *cell = t.controller->currentCell();
        NVTurnTablePane *pane = t.pane<NVTurnTablePane>();
        QList<QWidget *> wheel{pane->turnableBg(), pane->floatImg(),     pane->welfareBg(),
                               pane->welfare_numsBg(), pane->lotteryBtnOne(), pane->lotteryBtnfive()};
        if (landscape)
            wheel << pane->advertBg();
        else
            QVERIFY(!pane->advertBg());
        const auto shown = [&] {
            for (QWidget *view : wheel) {
                if (!view->isVisible())
                    return false;
            }
            return true;
        };
        const auto hidden = [&] {
            for (QWidget *view : wheel) {
                if (view->isVisible())
                    return false;
            }
            return true;
        };
        const QStringList blank(8, QString());
        QVERIFY(shown());
        QVERIFY(!cell->nosetLabel()->isVisible());
        QCOMPARE(pieceNames(pane), blank);
        QCOMPARE(pane->welfare_nums()->text(), QString("3"));
        QCOMPARE(pane->giftTitle()->text(), QString("转盘标题"));
        QCOMPARE(pane->giftContent()->text(), QString("转盘规则"));

        QJsonArray eight = wheelPrizes(8);
        eight[4] = prize("坐骑进阶丹·传说级别至尊典藏版", 2);
        t.bind("12", turnTableMenu("12", eight));
        const QStringList named = pieceNames(pane);
        QCOMPARE(named.first(), QString("奖品0 * 1"));
        QCOMPARE(named.at(7), QString("奖品7 * 8"));
        QCOMPARE(pane->welfarecellArray().at(3)->item().name, QString("奖品3"));
        Label *longName = pane->welfarecellArray().at(4)->name();
        QCOMPARE(longName->text(), QString("坐骑进阶丹·传说级别至尊典藏版 * 2"));
        QVERIFY(longName->isTruncated());
        QVERIFY(longName->displayedText().startsWith("坐"));
        QVERIFY(longName->displayedText().endsWith("* 2"));
        // A name and amount take the piece's 9 units, down to 8, the panes' smallest text, where
        // they need it to stand whole; a name too long even then is cut, never set smaller.
        const auto scale = landscape ? NVScaleLandscape : NVScalePortrait;
        for (NVPieceTurnView *piece : pane->welfarecellArray()) {
            const int size = piece->name()->font().pixelSize();
            QVERIFY2(size <= qRound(scale(9)) && size >= qRound(scale(8)), qPrintable(QString::number(size)));
        }
        QCOMPARE(pane->welfarecellArray().at(0)->name()->font().pixelSize(), qRound(scale(9)));
        QVERIFY(pane->welfarecellArray().at(4)->name()->font().pixelSize() < qRound(scale(9)));

        t.bind("12", turnTableMenu("12", wheelPrizes(7, "别的")));
        QCOMPARE(pieceNames(pane), named);

        t.bind("12", turnTableMenu("12", QJsonArray()));
        QVERIFY(hidden());
        QVERIFY(cell->nosetLabel()->isVisible());
        QVERIFY(!pane->centerMasking()->isVisible());
        // The ended line is closed by a rule under its words, clear of them.
        ImageView *rule = nullptr;
        for (ImageView *view : cell->findChildren<ImageView *>()) {
            if (view->imageName() == QLatin1String("NVFUNSDK.bundle/portrait/plate_rest"))
                rule = view;
        }
        QVERIFY(rule && rule->isVisible());
        const QRect line = cell->nosetLabel()->geometry();
        const QRect words(line.topLeft(), QSize(cell->nosetLabel()->sizeThatFits(QSize()).width(), line.height()));
        QVERIFY(qAbs(rule->geometry().center().x() - words.center().x()) <= 1);
        QVERIFY(rule->geometry().top() > words.center().y() + cell->nosetLabel()->font().pixelSize() / 2);
        QVERIFY(rule->geometry().bottom() < cell->height());

        t.bind("12", turnTableMenu("12", wheelPrizes(8, "新")));
        QVERIFY(shown());
        QVERIFY(!cell->nosetLabel()->isVisible());
        QVERIFY(!rule->isVisible());
        QCOMPARE(pieceNames(pane).first(), QString("新0 * 1"));

        // Another menu's data leave the pane as it is.
        NVJHPropsGiftsViewModel model;
        model.setEventDataModelWithID("15", turnTableMenu("15", QJsonArray()));
        model.setEventDataModelWithID("13", turnTableMenu("13", QJsonArray()));
        cell->binDataWithEvent("13", model.mDict());
        cell->binDataWithEvent("15", model.mDict());
        QVERIFY(shown());
        QCOMPARE(pieceNames(pane).first(), QString("新0 * 1"));
    }

    // The hub prize's tip sits beside the hub, pulled up to end above the panel's frame when it
    // would reach lower; a second tap replaces it and it goes 3 s after the last tap.
    void theHubTipIsPulledUpAndReplaced()
    {
        TurnTableFixture t(true);
        const QString longDesc = QString("打开后随机获得一件紫色以上品质装备。").repeated(12);
        t.bind("12", turnTableMenu("12", wheelPrizes(8), 0, 10, prize("高级宝箱", 1, "3001", longDesc)));
        NVPropsPaneCell *cell = t.controller->currentCell();
        NVTurnTablePane *pane = t.pane<NVTurnTablePane>();
        t.tap(pane->centerImg());
        QList<NVFloatTipView *> tips = ViewTree::subviewsOfClass<NVFloatTipView>(cell);
        QCOMPARE(tips.size(), 1);
        NVFloatTipView *tip = tips.first();
        QCOMPARE(tip->model().name, QString("高级宝箱"));
        const QRect hub(pane->centerImg()->mapTo(cell, QPoint()), pane->centerImg()->size());
        const double foot = NVScaleLandscape(NVRightViewCell::InsideBottom);
        QVERIFY(hub.top() + tip->height() > foot);
        QCOMPARE(qRound(tip->frame().bottom()), qRound(foot));
        QCOMPARE(qRound(tip->frame().left()), qRound(hub.left() + NVScaleLandscape(55)));

        t.f.time.advance(1000);
        t.tap(pane->centerImg());
        tips = ViewTree::subviewsOfClass<NVFloatTipView>(cell);
        QCOMPARE(tips.size(), 1);
        t.f.time.advance(2500);
        QCOMPARE(ViewTree::subviewsOfClass<NVFloatTipView>(cell).size(), 1);
        t.f.time.advance(500);
        QVERIFY(ViewTree::subviewsOfClass<NVFloatTipView>(cell).isEmpty());
    }

    // A real press at the middle of each prize icon reaches that icon's piece, though the turned
    // pieces' rectangles overlap there: both turntables, both forms, small, middle and large windows.
    void aPressOnEachPrizeIconReachesItsPiece_data()
    {
        QTest::addColumn<QString>("menuId");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSize>("size");
        for (const char *menu : {"12", "13"}) {
            for (const bool landscape : {true, false}) {
                for (const QSize size : {QSize(1024, 576), QSize(1334, 750), QSize(1920, 1080)})
                    QTest::addRow("%s %s %dx%d", menu, landscape ? "landscape" : "portrait", size.width(), size.height())
                        << QString::fromLatin1(menu) << landscape << size;
            }
        }
    }
    void aPressOnEachPrizeIconReachesItsPiece()
    {
        QFETCH(QString, menuId);
        QFETCH(bool, landscape);
        QFETCH(QSize, size);
        TurnTableFixture t(landscape, size);
        t.bind(menuId, turnTableMenu(menuId, wheelPrizes(8)));
        NVTurnTablePane *pane = t.pane<NVTurnTablePane>();
        QVERIFY(pane);
        const QList<NVPieceTurnView *> pieces = pane->welfarecellArray();
        QList<int> reached;
        for (int i = 0; i < pieces.size(); ++i)
            connect(pieces[i], &NVPieceTurnView::tipRequested, pane, [&reached, i] { reached << i; });
        QStringList wrong;
        for (int i = 0; i < pieces.size(); ++i) {
            // The last tip, which may stand over this icon, has gone.
            t.f.time.advance(3000);
            TestSupport::drainEvents();
            reached.clear();
            QWidget *screen = Screen::main().widget();
            const QPoint icon = pieces[i]->partAreaIn(pieces[i]->iconBg(), screen).center().toPoint();
            QVERIFY(screen->rect().contains(icon));
            TestSupport::tapAt(icon);
            if (reached != QList<int>{i}) {
                QStringList got;
                for (int r : std::as_const(reached))
                    got << QString::number(r);
                wrong << QStringLiteral("%1 -> [%2]").arg(i).arg(got.join(','));
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
    }

    // A piece's tip, wherever the wheel has turned it, opens beside it in the pane.
    void aPiecesTipOpensInThePane()
    {
        TurnTableFixture t(true);
        t.bind("12", turnTableMenu("12", wheelPrizes(8)));
        NVPropsPaneCell *cell = t.controller->currentCell();
        NVTurnTablePane *pane = t.pane<NVTurnTablePane>();
        NVPieceTurnView *piece = pane->welfarecellArray().at(2);
        const QRectF area = piece->tipsAreaIn(Screen::main().widget());
        QVERIFY(!area.isEmpty());
        TestSupport::tapAt(area.center().toPoint());
        const QList<NVFloatTipView *> tips = ViewTree::subviewsOfClass<NVFloatTipView>(cell);
        QCOMPARE(tips.size(), 1);
        QCOMPARE(tips.first()->model().name, QString("奖品2"));
        QCOMPARE(tips.first()->titleLabel()->text(), QString("奖品2 * 3"));
        QCOMPARE(qRound(tips.first()->frame().left()), qRound(piece->tipsAreaIn(cell).left() + NVScaleLandscape(55)));
    }
};

H5HOST_TEST(WelfareTurnTableTest)

#include "tst_welfareturntable.moc"
