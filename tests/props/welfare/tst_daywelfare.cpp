/*
 * Binds the daily welfare pane to fake shop replies and checks what it shows, what it requests and
 * what it reports back. Most tests set the four step statuses in coins, where 0 is closed, 1 open
 * and 2 claimed, then bind, tap a step and wait for an event or a toast. A claim that goes through
 * ends in an event of kind 1, which asks for a reload; with a DayPane the test has to bind again
 * itself. Two tests open the real gift window instead, and the last one plays a whole round
 * against the sandbox service, where the event handler does reload the menu.
 */
#include "DayWelfareFixture.h"
#include "SandboxFixture.h"

#include "Button.h"
#include "Cover.h"
#include "CollectionView.h"
#include "ImageView.h"
#include "Label.h"
#include "NVDayChildBtn.h"
#include "NVDayWelfareCell.h"
#include "NVDayWelfareContent.h"
#include "NVFloatTipView.h"
#include "NVJHExchangeGiftView.h"
#include "NVJHPorPropsGiftsView.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVJHRightBaseController.h"
#include "NVJHShopGiftCoinCell.h"
#include "NVJHVoucherRuleView.h"
#include "NVPorDayWelfareCell.h"
#include "NVVoucherRecommendCell.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsStyle.h"
#include "NVScale.h"
#include "NVWelfarePanes.h"
#include "Screen.h"
#include "StatusToast.h"
#include "TableView.h"
#include "TestRegistry.h"
#include "ViewTree.h"
#include "Window.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// The data is an empty object unless given, which is enough for claims; the coins tests pass a
// full coins object.
FakeReply answer(const QString &code, const QString &msg, const QJsonValue &data = QJsonObject())
{
    return FakeReply::json(QJsonDocument(QJsonObject{{"code", code}, {"msg", msg}, {"data", data}}));
}

// The host matters: a tip stands in the pane in landscape and in the gift window in portrait, so
// the tests look in the one they expect.
QList<NVFloatTipView *> tipsIn(QWidget *host)
{
    return ViewTree::subviewsOfClass<NVFloatTipView>(host);
}

} // namespace

// The daily welfare pane in both orientations: what a binding shows and asks for, the
// steps and their progress, claims, tips, the tabs and the window that shows the pane.
class DayWelfareTest : public QObject
{
    Q_OBJECT
private slots:
    // Toasts outlive a DayPane, and the claim test compares the complete list, so they are cleared
    // after each test and data row.
    void cleanup() { StatusToast::props().clear(); }

    void aBindingShowsTheShopAndKeepsTheDailyGiftClaimed()
    {
        for (bool landscape : {true, false}) {
            DayPane p(landscape);
            p.bind();
            NVPropsPaneCell *pane = p.pane();
            // The orientation picks the cell class. The casts below depend on this check, since
            // they do not test the type themselves.
            QVERIFY(landscape ? bool(dynamic_cast<NVDayWelfareCell *>(pane)) : bool(dynamic_cast<NVPorDayWelfareCell *>(pane)));
            NVDayWelfareContent *c = p.content();
            QCOMPARE(c->coinLabel()->text(), QString("Novu币:30"));
            QCOMPARE(c->listArray().size(), 1);
            QCOMPARE(c->shopListArray().size(), 1);
            // The three shop calls carry the role.
            for (const char *path : {"/shop/coins", "/shop/gift"})
                QCOMPARE(p.f.service.requestsTo(path).first().formValue("player_id"), QString("R300"));
            QCOMPARE(p.f.count("/shop/index"), 1);

            Label *title = landscape ? static_cast<NVDayWelfareCell *>(pane)->titleLabel()
                                     : static_cast<NVPorDayWelfareCell *>(pane)->titleLabel();
            Label *rule = landscape ? static_cast<NVDayWelfareCell *>(pane)->ruleLabel()
                                    : static_cast<NVPorDayWelfareCell *>(pane)->ruleLabel();
            // The title is fixed to the shop's name. The line under it is rule_2 of the menu
            // record that bind() fills.
            QCOMPARE(title->text(), QString("Novu商城"));
            QCOMPARE(rule->text(), QString("Novu币可兑换道具"));
            QCOMPARE(rule->textColor(), QColor(Qt::red));
            QCOMPARE(rule->geometry().topLeft(), landscape ? p.frame(30, 92, 0, 0).topLeft() : p.frame(30, 57, 0, 0).topLeft());
            // The label takes the height of its wrapped text at its own width, and 5 scaled units
            // on top.
            QCOMPARE(rule->height(), rule->sizeThatFits(QSize(rule->width(), 0)).height() + qRound(p.s(5)));
            if (landscape) {
                // rule_1 stands at the top of the landscape pane and at the bottom of the portrait
                // one, where it is attributed text with its own colour.
                QCOMPARE(static_cast<NVDayWelfareCell *>(pane)->topTipLabel()->text(), QString("每日签到可得Novu币"));
            } else {
                const AttributedText tip = static_cast<NVPorDayWelfareCell *>(pane)->bottomTipLabel()->attributedText();
                QCOMPARE(tip.string(), QString("每日签到可得Novu币"));
                QCOMPARE(tip.attributesAt(0).color, QColor(114, 68, 11));
            }
            QVERIFY(pane->nosetLabel()->isHidden());

            // Menu 9 has no daily gift to claim: the claimed art, inert, on every binding.
            TestSupport::drainEvents();
            Button *gift = pane->dayGiftImage();
            QCOMPARE(gift->currentBackgroundImage(), QString("NVFUNSDK.bundle/mall/img_float_giftgeted"));
            QVERIFY(!gift->isUserInteractionEnabled());
            QCOMPARE(gift->geometry(), landscape ? p.frame(478, 305, 68, 55) : p.frame(305, 470, 68, 55));
            // Neither a tap on the inert gift nor a second binding may claim it. Events are
            // drained before the count is read, so that a request still waiting to go out would
            // show.
            tap(gift);
            p.bind();
            TestSupport::drainEvents();
            QCOMPARE(p.f.count("/getprop/daymenu"), 0);
            QVERIFY(p.events.isEmpty());
            QCOMPARE(pane->dayGiftState(), NVPropsPaneCell::DayGift::Claimed);
        }
    }

    void theStepsShowTheirStatusAndFillTheTrack_data()
    {
        QTest::addColumn<QList<qint64>>("statuses");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<bool>>("bright");
        QTest::addColumn<double>("fill"); // design units
        // Four steps have three gaps between them, so the track of 265 units grows by about 88.3
        // for each signed step.
        const double step = 265.0 / 3.0;
        QTest::newRow("first open") << QList<qint64>{1, 0, 0, 0} << QStringList{"签到", "签到", "签到", "豪华礼包"}
                                    << QList<bool>{true, false, false, false} << 0.0;
        // One claimed step fills one gap: 88.3 of 265. The open step beside it adds nothing.
        QTest::newRow("one signed, next open") << QList<qint64>{2, 1, 0, 0} << QStringList{"已签到", "签到", "签到", "豪华礼包"}
                                               << QList<bool>{false, true, false, false} << step;
        // The fill follows the claimed steps and needs no open one: two of them give about 176.7.
        QTest::newRow("two signed") << QList<qint64>{2, 2, 0, 0} << QStringList{"已签到", "已签到", "签到", "豪华礼包"}
                                    << QList<bool>{false, false, false, false} << 2 * step;
        // Three sign-ins fill the track, with the luxury gift open or taken.
        QTest::newRow("luxury open") << QList<qint64>{2, 2, 2, 1} << QStringList{"已签到", "已签到", "已签到", "豪华礼包"}
                                     << QList<bool>{false, false, false, true} << 265.0;
        // A fourth claimed step does not lengthen the track: it stays at 265, not at 4 * 88.3.
        // This step also has a claimed text of its own.
        QTest::newRow("all taken") << QList<qint64>{2, 2, 2, 2} << QStringList{"已签到", "已签到", "已签到", "已领取"}
                                   << QList<bool>{false, false, false, false} << 265.0;
        // Nothing open yet: an empty track.
        QTest::newRow("none open") << QList<qint64>{0, 0, 0, 0} << QStringList{"签到", "签到", "签到", "豪华礼包"}
                                   << QList<bool>{false, false, false, false} << 0.0;
    }
    void theStepsShowTheirStatusAndFillTheTrack()
    {
        QFETCH(QList<qint64>, statuses);
        QFETCH(QStringList, labels);
        QFETCH(QList<bool>, bright);
        QFETCH(double, fill);
        for (bool landscape : {true, false}) {
            DayPane p(landscape);
            // A full track first, so an emptied one shows.
            p.coins["gift"] = steps({2, 2, 2, 2});
            p.bind();
            p.coins["gift"] = steps(statuses);
            p.bind();
            NVDayWelfareContent *c = p.content();
            // The four steps stand in order, with tags 10 to 13.
            for (int i = 0; i < 4; ++i) {
                NVDayChildBtn *s = c->numsArray().at(i);
                QCOMPARE(s->tag, 10 + i);
                QCOMPARE(s->statusLabel()->text(), labels.at(i));
                // An open step's state is white outlined on its gold plate; a closed one dark brown.
                const TextAttributes state = s->statusLabel()->attributedText().attributesAt(0);
                // The open state is set as attributed text and the others as plain text, so an
                // open step that closes must also drop its attributed text.
                QCOMPARE(s->statusLabel()->hasAttributedText(), bright.at(i));
                if (bright.at(i))
                    QCOMPARE(state.color, std::optional<QColor>(QColor(Qt::white)));
                else
                    QCOMPARE(s->statusLabel()->textColor(), QColor(95, 47, 14));
                // The fourth step, the luxury gift, has its own pair of pictures; the first three
                // share the coin pictures.
                const QString gift = i == 3 ? "voucher_gift_" : "coin_gift_";
                QCOMPARE(s->giftBg()->imageName(),
                         "NVFUNSDK.bundle/gifts/" + gift + (bright.at(i) ? "normal.png" : "disable.png"));
                // A claimed step wears its seal; a step still to come, in the same grey, does not.
                QCOMPARE(s->doneMark()->isVisibleTo(s), statuses.at(i) == 2);
                QCOMPARE(s->coinModel.gift_title, QString("第%1步").arg(i + 1));
            }
            // The scaled fill is cut to whole pixels, not rounded, as the track's width is an
            // integer.
            QCOMPARE(c->progressImg()->width(), int(NVPropsStyle::scale(landscape, fill)));
            QCOMPARE(c->numsArray().at(2)->geometry(), landscape ? p.frame(252, 125, 58, 50) : p.frame(199, 410, 58, 50));
        }
    }

    // Nothing is known of the steps before the coins reply, nor without a good one: the track is
    // empty, and the balance pill stands only once a reply has filled it.
    void theTrackIsEmptyUntilTheCoinsReplySaysOtherwise_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("reply");
        QTest::newRow("not answered yet, landscape") << true << "held";
        QTest::newRow("not answered yet, portrait") << false << "held";
        QTest::newRow("refused") << false << "refused";
        // The reply is good but has three steps and no coins. It fills the balance pill, yet must
        // leave the track empty.
        QTest::newRow("three steps") << true << "three";
    }
    void theTrackIsEmptyUntilTheCoinsReplySaysOtherwise()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, reply);
        DayPane p(landscape);
        // Takes the whole body, unlike the function of the same name above, because these replies
        // leave out the message or the data.
        const auto answer = [](const QJsonObject &body) { return FakeReply::json(QJsonDocument(body)); };
        if (reply == "held")
            p.f.service.route("/shop/coins", FakeReply::held(answer(QJsonObject{
                                                 {"code", "200"}, {"data", QJsonObject{{"gift", steps({2, 2, 1, 0})}}}})));
        else if (reply == "refused")
            p.f.service.route("/shop/coins", answer(QJsonObject{{"code", "400"}, {"msg", "稍后再试"}}));
        else
            p.f.service.route("/shop/coins", answer(QJsonObject{
                                                  {"code", "200"}, {"data", QJsonObject{{"gift", steps({2, 2, 2})}}}}));
        // Binds by hand: bind() waits for a balance text and filled lists, and a held or refused
        // coins reply brings no balance.
        NVJHPropsGiftsViewModel model;
        model.setEventDataModelWithID("9", menuData("9"));
        p.controller->bindViewWithEvent("9", model.mDict());
        NVDayWelfareContent *c = p.content();
        QCOMPARE(c->progressImg()->width(), 0);
        // Each case has its own sign that it got as far as it will: a held request, the refusal's
        // toast, or a balance label without a number.
        if (reply == "held")
            QVERIFY(TestSupport::waitFor([&] { return p.f.service.heldCount() == 1; }));
        else if (reply == "refused")
            QVERIFY(TestSupport::waitFor([] { return StatusToast::props().last() == "稍后再试"; }));
        else
            QVERIFY(TestSupport::waitFor([&] { return c->coinLabel()->text() == "Novu币:"; }));
        TestSupport::drainEvents();
        // The held reply has two claimed steps and the three-step one has three, so a track filled
        // from either would be wider than 0.
        QCOMPARE(c->progressImg()->width(), 0);
        const bool answered = reply == "three";
        QCOMPARE(!c->coinBg()->isHidden(), answered);
        QCOMPARE(!c->coinBgLogo()->isHidden(), answered);
    }

    void aCoinsReplyWithoutFourStepsChangesOnlyTheBalance_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("label");
        // The balance comes through both as a string and, in the next row, as a number.
        QTest::newRow("three") << QJsonObject{{"coins", "40"}, {"gift", steps({2, 2, 2})}} << "Novu币:40";
        QTest::newRow("five") << QJsonObject{{"coins", 55}, {"gift", steps({2, 2, 2, 2, 2})}} << "Novu币:55";
        // Without coins the label keeps its prefix with nothing after it. That text is not empty,
        // so bind() still ends its wait.
        QTest::newRow("no coins, gift not a list") << QJsonObject{{"gift", "x"}} << "Novu币:";
        // Entries that are not objects do not count as steps.
        QJsonArray mixed = steps({2, 2, 2});
        mixed.append(7);
        // Four entries, three of them objects. Counting the entries alone would take this for a
        // full set of steps.
        QTest::newRow("three and a number") << QJsonObject{{"coins", "1"}, {"gift", mixed}} << "Novu币:1";
    }
    void aCoinsReplyWithoutFourStepsChangesOnlyTheBalance()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, label);
        DayPane p(true);
        // A good reply comes first, so that there are steps and a track for the second reply to
        // leave alone.
        p.coins["gift"] = steps({2, 1, 0, 0});
        p.bind();
        p.coins = reply;
        p.bind();
        NVDayWelfareContent *c = p.content();
        QCOMPARE(c->coinLabel()->text(), label);
        // Still the look of the first binding, {2, 1, 0, 0}: the first step signed, the second
        // open, and one third of the track filled.
        QCOMPARE(c->numsArray().at(1)->statusLabel()->text(), QString("签到"));
        QCOMPARE(c->numsArray().at(0)->statusLabel()->text(), QString("已签到"));
        QCOMPARE(c->progressImg()->width(), int(NVScaleLandscape(265.0 / 3.0)));
    }

    void aStepOfUnknownStatusKeepsItsLookAndShowsItsTip()
    {
        DayPane p(true);
        p.coins["gift"] = steps({2, 1, 0, 0});
        p.bind();
        // The second step was open and now gets a status outside 0 to 2. It must keep the look it
        // had, not fall back to the closed one.
        p.coins["gift"] = steps({2, 5, 0, 0});
        p.bind();
        NVDayChildBtn *s = p.content()->numsArray().at(1);
        QCOMPARE(s->statusLabel()->text(), QString("签到"));
        // The outline belongs to the open look, so its presence shows that the earlier look was
        // left in place.
        QVERIFY(s->statusLabel()->attributedText().attributesAt(0).strokeColor.has_value());
        // The tap follows the new status and not the look: although the step still appears open,
        // it gives a tip and sends no claim.
        tap(s);
        QCOMPARE(tipsIn(p.pane()).size(), 1);
        QCOMPARE(p.f.count("/shop/signin"), 0);
    }

    void anOpenStepClaimsOnceAndReloadsTheMenu_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("toast");
        QTest::newRow("landscape sign-in") << true << 2 << "/shop/signin" << "签到成功";
        QTest::newRow("portrait sign-in") << false << 0 << "/shop/signin" << "签到成功";
        QTest::newRow("landscape luxury") << true << 3 << "/shop/loopgift" << "领取成功";
    }
    void anOpenStepClaimsOnceAndReloadsTheMenu()
    {
        QFETCH(bool, landscape);
        QFETCH(int, step);
        QFETCH(QString, path);
        QFETCH(QString, toast);
        DayPane p(landscape);
        // With the others claimed, one step is open, so a request can come from the tapped step
        // alone.
        QList<qint64> statuses{2, 2, 2, 2};
        statuses[step] = 1;
        p.coins["gift"] = steps(statuses);
        // Held so that the second tap falls while the first claim is unanswered.
        p.f.service.route(path, FakeReply::held(answer("200", "ok")));
        p.bind();
        NVDayChildBtn *s = p.content()->numsArray().at(step);
        // A second tap while the first claim is unanswered sends nothing more.
        tap(s);
        tap(s);
        QVERIFY(TestSupport::waitFor([&] { return p.f.service.heldCount() == 1; }));
        p.f.service.releaseHeld();
        QVERIFY(TestSupport::waitFor([&] { return !p.events.isEmpty(); }));
        QCOMPARE(p.f.count(path), 1);
        // The first three steps sign in and the fourth takes the loop gift; a claim must not touch
        // the other path.
        QCOMPARE(p.f.count(path == "/shop/signin" ? "/shop/loopgift" : "/shop/signin"), 0);
        if (path == "/shop/loopgift") {
            const FakeRequest claim = p.f.service.requestsTo(path).first();
            // The fourth step's gift_id is 4 in these replies, but the claim sends good_id 1, so
            // the id is not taken from the step.
            QCOMPARE(claim.formValue("menu_id"), QString("96"));
            QCOMPARE(claim.formValue("good_id"), QString("1"));
        }
        // The service answered with the message ok, so the text shown is the pane's own and
        // depends on the kind of step.
        QCOMPARE(StatusToast::props().shown(), QStringList({toast}));
        QCOMPARE(p.kinds(), QList<qint64>({1}));
        QCOMPARE(p.events.first().second.toString(), QString("9"));
        // Answered, the refresh not bound yet: the step takes no tap.
        QVERIFY(p.content()->isClaiming());
        // That this tap was ignored shows at the end: a total of 2 is the first claim and the one
        // after the new binding.
        tap(s);
        // Bound again, the step may be claimed again (the service decides).
        p.bind();
        QVERIFY(!p.content()->isClaiming());
        // The reply still has the step open, as the fake service does not change its answers by
        // itself. A finished binding has to make the step tappable again.
        tap(s);
        QVERIFY(TestSupport::waitFor([&] { return p.f.service.heldCount() == 1; }));
        QCOMPARE(p.f.count(path), 2);
    }

    // Coins asked for before a claim went through come back after it with the step still open:
    // they free no second claim, which waits for a binding asked after the answer.
    void coinsAskedBeforeTheClaimWentThroughFreeNoSecondClaim()
    {
        // The order is the point here: coins requested, claim sent and answered, and the older
        // coins reply let in last.
        DayPane p(true);
        p.coins["gift"] = steps({1, 2, 2, 2});
        p.f.service.route("/shop/signin", answer("200", "ok"));
        p.bind();
        // From now on the coins replies are held. They are built from p.coins, where the first
        // step is still open, as it was before the claim.
        p.f.service.route("/shop/coins", [&p](const FakeRequest &) { return FakeReply::held(answer("200", "ok", p.coins)); });
        NVJHPropsGiftsViewModel model;
        model.setEventDataModelWithID("9", menuData("9"));
        // Binds directly, since bind() would wait for the balance that is being held back.
        p.controller->bindViewWithEvent("9", model.mDict(), 0);
        NVDayWelfareContent *c = p.content();
        QVERIFY(TestSupport::waitFor([&] { return p.f.service.heldCount() == 1; }));
        tap(c->numsArray().at(0));
        // The event tells that the claim was answered. Releasing the coins before it would test
        // another order.
        QVERIFY(TestSupport::waitFor([&] { return !p.events.isEmpty(); }));
        p.f.service.releaseHeld();
        QVERIFY(TestSupport::waitForRequestsToEnd());
        TestSupport::drainEvents();
        // The late coins were asked for before the claim's answer, so their open step says nothing
        // new and the claim stays marked as running.
        QVERIFY(c->isClaiming());
        // The step looks open but takes no tap, so the count of sign-ins stays at 1.
        tap(c->numsArray().at(0));
        TestSupport::drainEvents();
        QCOMPARE(p.f.count("/shop/signin"), 1);
    }

    void aRefusedClaimLeavesTheStepTappable()
    {
        DayPane p(true);
        p.f.service.route("/shop/signin", answer("400", "今日已签到"));
        p.bind();
        // The first step is open in the default answers of DayPane, so no statuses need to be set
        // here.
        NVDayChildBtn *s = p.content()->numsArray().at(0);
        tap(s);
        // The refusal has to arrive before the second tap; a claim still unanswered would swallow
        // it.
        QVERIFY(TestSupport::waitFor([&] { return StatusToast::props().shown().contains("今日已签到"); }));
        tap(s);
        QVERIFY(TestSupport::waitFor([&] { return p.f.count("/shop/signin") == 2; }));
        TestSupport::drainEvents();
        // A refusal changes nothing on the service, so there is no reload to ask for and no
        // success toast.
        QVERIFY(p.events.isEmpty());
        QVERIFY(!StatusToast::props().shown().contains("签到成功"));
    }

    void aClosedStepShowsOneTipForThreeSeconds()
    {
        DayPane p(true);
        p.coins["gift"] = steps({2, 1, 0, 0});
        p.bind();
        NVDayChildBtn *s = p.content()->numsArray().at(0);
        // The step is already claimed, so the tap explains it and claims nothing. The second tap
        // must not add another tip.
        tap(s);
        tap(s);
        const QList<NVFloatTipView *> tips = tipsIn(p.pane());
        QCOMPARE(tips.size(), 1);
        QCOMPARE(tips.first()->titleLabel()->text(), QString("第1步"));
        QCOMPARE(tips.first()->descLabel()->text(), QString("第1步的奖励"));
        // The tip starts 55 units right of the step's left edge, level with its top.
        QCOMPARE(tips.first()->frame().topLeft(),
                 QPointF(s->frame().x() + NVScaleLandscape(55), s->frame().y()));
        QCOMPARE(p.f.count("/shop/signin") + p.f.count("/shop/loopgift"), 0);
        p.f.time.advance(3000);
        // Draining lets a tip that is due for deletion go before the pane is searched again. The
        // old list must not be used from here on.
        TestSupport::drainEvents();
        QVERIFY(tipsIn(p.pane()).isEmpty());
    }

    void aPortraitTipNeedsThePortraitGiftWindow()
    {
        DayPane p(false);
        p.coins["gift"] = steps({2, 1, 0, 0});
        p.bind();
        // No gift window is open in this harness, and a portrait tip has its place there. Both the
        // application window and the pane are searched, so a tip put elsewhere would be found.
        tap(p.content()->numsArray().at(3));
        QVERIFY(Window::applicationWindow()->findChildren<NVFloatTipView *>().isEmpty());
        QVERIFY(p.pane()->findChildren<NVFloatTipView *>().isEmpty());
    }

    void theTabsSwapTheGridAndTheShop_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("landscape") << true;
        QTest::newRow("portrait") << false;
    }
    void theTabsSwapTheGridAndTheShop()
    {
        QFETCH(bool, landscape);
        DayPane p(landscape);
        p.bind();
        NVDayWelfareContent *c = p.content();
        // Checks one state of both tabs: the list or the grid is shown, the matching tab is
        // selected, and the frames and pictures follow.
        const auto check = [&](bool shop) {
            QCOMPARE(c->tableView()->isHidden(), !shop);
            QCOMPARE(c->collectionView()->isHidden(), shop);
            QCOMPARE(c->shopBtn()->isSelected(), shop);
            QCOMPARE(c->recordBtn()->isSelected(), !shop);
            if (landscape) {
                // The selected tab grows and the other gives way, so the pair keeps its ends: 130
                // + 105 = 235 with the shop selected, 130 + 130 = 260 without, and both end at
                // 365.
                QCOMPARE(c->recordBtn()->geometry(), shop ? p.frame(130, 182, 105, 25) : p.frame(130, 180, 130, 30));
                QCOMPARE(c->shopBtn()->geometry(), shop ? p.frame(235, 180, 130, 30) : p.frame(260, 182, 105, 25));
                QCOMPARE(c->shopBtn()->currentBackgroundImage(),
                         QString(shop ? "NVFUNSDK.bundle/gifts/btn_shop_select" : "NVFUNSDK.bundle/gifts/btn_shop_normal"));
                QCOMPARE(c->shopTitleBg()->geometry(), shop ? p.frame(30, 2, 72, 18) : p.frame(25, 2, 55, 15));
            } else {
                // In portrait both tabs stay 100 wide and overlap; they move sideways instead.
                // With the shop selected the first ends at 118 and the second starts at 104.
                QCOMPARE(c->recordBtn()->geometry(), shop ? p.frame(18, 85, 100, 58) : p.frame(30, 85, 100, 58));
                QCOMPARE(c->recordBtn()->currentBackgroundImage(),
                         QString(shop ? "NVFUNSDK.bundle/portrait/btn_reco_normal" : "NVFUNSDK.bundle/portrait/btn_reco_select"));
                QCOMPARE(c->shopBtn()->geometry(), shop ? p.frame(104, 85, 100, 58) : p.frame(118, 85, 100, 58));
            }
        };
        // In portrait the tab area's frame covers the lower part of the tabs: a finger reaches their tops.
        const auto tapTab = [&](Button *tab) {
            // Taps the screen at a point 8 units below the tab's top instead of addressing the
            // button, so whatever covers that point would get the tap.
            TestSupport::tapAt(tab->mapTo(Screen::main().widget(), QPoint(tab->width() / 2, int(NVScalePortrait(8)))));
        };
        // The games grid is the tab shown after the first binding.
        check(false);
        tapTab(c->shopBtn());
        check(true);
        // Another binding keeps the tab; only the two tabs switch it.
        p.bind();
        check(true);
        // The rule button is not one of the two tabs, so passing it to the same handler must leave
        // the shop showing.
        c->recordBtnClick(c->ruleBtn());
        check(true);
        tapTab(c->recordBtn());
        check(false);
    }

    void eachBindingRefillsTheLists()
    {
        DayPane p(true);
        p.games = QJsonArray{QJsonObject{{"game_name", "甲"}}, QJsonObject{{"game_name", "乙"}}, 5};
        p.games.removeLast();
        p.packs = QJsonArray{pack("7"), pack("8")};
        p.bind();
        NVDayWelfareContent *c = p.content();
        // The grid is laid out before its items are counted.
        c->collectionView()->layoutIfNeeded();
        QCOMPARE(c->collectionView()->numberOfItemsInSection(0), 2);
        QCOMPARE(p.rows().size(), 2);
        QCOMPARE(p.rows().at(1)->titleLabel()->text(), QString("礼包8"));
        // Empty replies leave both lists empty: nothing of the last binding stays.
        p.games = QJsonArray();
        p.packs = QJsonArray();
        p.bind();
        // Both lists were emptied at the binding and the replies are empty too, so bind() cannot
        // tell whether these arrived. The second request on each path is awaited here.
        QVERIFY(TestSupport::waitFor([&] { return p.f.count("/shop/gift") == 2 && p.f.count("/shop/index") == 2; }));
        TestSupport::drainEvents();
        QCOMPARE(c->collectionView()->numberOfItemsInSection(0), 0);
        QCOMPARE(c->tableView()->numberOfRowsInSection(0), 0);
    }

    void aMissingRecordStillAsksAndRefreshesWithoutPayload()
    {
        DayPane p(false);
        p.f.service.route("/shop/signin", answer("200", "签到成功"));
        // Binds data that has no entry for menu 9, so there are no rules to show, but the shop is
        // asked all the same.
        p.bind(false);
        auto *pane = static_cast<NVPorDayWelfareCell *>(p.pane());
        QCOMPARE(pane->ruleLabel()->text(), QString());
        QCOMPARE(pane->bottomTipLabel()->text(), QString());
        QCOMPARE(p.f.count("/shop/index"), 1);
        tap(p.content()->numsArray().at(0));
        QVERIFY(TestSupport::waitFor([&] { return !p.events.isEmpty(); }));
        // The claim still reports kind 1. With a record the event carries the menu id 9; here it
        // carries no value.
        QCOMPARE(p.events.first().first, qint64(1));
        QVERIFY(!p.events.first().second.isValid());
    }

    void theRuleButtonOpensTheRules()
    {
        DayPane p(true);
        p.bind();
        // One tap opens one rules pop-up on the key window.
        tap(p.content()->ruleBtn());
        QCOMPARE(Window::keyWindow()->findChildren<NVJHVoucherRuleView *>().size(), 1);
        QCOMPARE(p.content()->ruleBtn()->currentTitle(), QString("规则"));
    }

    void theGiftWindowShowsThePaneForMenu9()
    {
        for (bool landscape : {true, false}) {
            DayPane p(landscape);
            p.coins["gift"] = steps({2, 1, 0, 0});
            // The real window makes and binds the pane here; the harness gives it the shop
            // answers, and bind() is not used.
            NVPropsGiftWindow *window = p.f.open({"9", "2"});
            QVERIFY(window);
            QCOMPARE(bool(qobject_cast<NVJHPorPropsGiftsView *>(window)), !landscape);
            NVPropsPaneCell *pane = window->content()->currentCell();
            QVERIFY(landscape ? bool(dynamic_cast<NVDayWelfareCell *>(pane)) : bool(dynamic_cast<NVPorDayWelfareCell *>(pane)));
            auto *c = pane->findChild<NVDayWelfareContent *>();
            QVERIFY(TestSupport::waitFor([&] { return c->coinLabel()->text() == "Novu币:30"; }));
            // The step must have its claimed status before the tap, or the tap would not be about
            // a claimed step.
            QVERIFY(TestSupport::waitFor([&] { return c->numsArray().at(0)->statusLabel()->text() == "已签到"; }));
            // A step's tip goes into the pane in landscape and into the portrait window in portrait.
            tap(c->numsArray().at(0));
            QCOMPARE(tipsIn(landscape ? static_cast<QWidget *>(pane) : window).size(), 1);
        }
    }

    // Turned under the window: the window turns with it, and the steps keep their icons and
    // texts and the recommended games their cells, in the new form, inside the pane.
    void aTurnedWindowTurnsTheStepsAndTheGames()
    {
        for (bool landscape : {true, false}) {
            DayPane p(landscape);
            p.coins["gift"] = steps({2, 1, 0, 0});
            NVPropsGiftWindow *window = p.f.open({"9", "2"});
            QVERIFY(window);
            QVERIFY(TestSupport::waitFor([&] {
                auto *c = window->content()->currentCell()->findChild<NVDayWelfareContent *>();
                return c && c->numsArray().at(0)->statusLabel()->text() == "已签到";
            }));
            // Adds up the calls on the three paths, so that a full reload shows as three more than
            // before the turn.
            const auto shopCalls = [&] { return p.f.count("/shop/index") + p.f.count("/shop/coins") + p.f.count("/shop/gift"); };
            const int calls = shopCalls();
            // Swaps width and height: 1334 by 750 becomes 750 by 1334, and the other way round in
            // the second round.
            Screen::main().setSize(Screen::main().bounds().size().transposed());
            // The clock is moved by hand, so the settling time after a resize has to be passed
            // here for the window to turn.
            p.f.time.advance(Cover::ResizeSettleMs);
            // The pane drawn again asks for the games once more; its answer is awaited.
            QVERIFY(TestSupport::waitFor([&] {
                // The open window is looked up anew on each try and the old pointer is not used:
                // the turn may put another window in its place.
                const QList<NVPropsGiftWindow *> open = NVPropsGiftWindow::openWindows();
                if (open.size() != 1 || open.first()->isLandscape() == landscape || !open.first()->content()->currentCell())
                    return false;
                window = open.first();
                auto *c = window->content()->currentCell()->findChild<NVDayWelfareContent *>();
                // Three more calls show that the reload was sent, and the filled lists that its
                // games and packs arrived.
                return shopCalls() >= calls + 3 && c && c->listArray().size() == 1 && !c->shopListArray().isEmpty();
            }));
            NVPropsPaneCell *pane = window->content()->currentCell();
            auto *c = pane->findChild<NVDayWelfareContent *>();
            QVERIFY(TestSupport::waitFor([&] { return c && c->numsArray().at(0)->statusLabel()->text() == "已签到"; }));
            // The turn must not be reported to the host as a close.
            QVERIFY(p.f.closes.isEmpty());
            // Sizes are measured in the new orientation, hence the negated flag.
            const auto s = [&](double x) { return NVPropsStyle::scale(!landscape, x); };
            const QRect inPane = pane->rect();
            for (NVDayChildBtn *step : c->numsArray()) {
                // One pixel is allowed on either side because widths are whole pixels.
                QVERIFY(qAbs(step->giftBg()->width() - s(35)) <= 1 && qAbs(step->statusBg()->width() - s(58)) <= 1);
                QVERIFY(!step->statusLabel()->text().isEmpty());
                // A step's position is relative to its own parent, so it is mapped into the pane
                // before the check that it lies inside.
                QVERIFY(inPane.contains(QRect(step->mapTo(pane, QPoint(0, 0)), step->size())));
            }
            c->collectionView()->layoutIfNeeded();
            for (CollectionViewCell *cell : c->collectionView()->visibleCells())
                QCOMPARE(static_cast<NVVoucherRecommendCell *>(cell)->isLandscape(), !landscape);
            // Every call of the reload answered before the pane and its service go.
            QVERIFY(TestSupport::waitForRequestsToEnd());
        }
    }

    void aSandboxPlayerSignsInAndSpendsCoins()
    {
        SandboxFixture f;
        // The menu requests below use the ids of this role, the one the sandbox fixture reported.
        const NVJSuperRoleModel role = f.reportedRole();
        NVWelfarePanes::registerPanes();
        Screen::main().setSize(QSize(1334, 750));
        Window::applicationWindow()->makeKeyAndVisible();
        NVJHRightBaseController controller;
        controller.view()->setParent(Window::applicationWindow());
        controller.view()->setGeometry(NVScaleFrame(true, 0, 0, 545, 367));
        controller.view()->show();
        controller.setUserInfo(role);
        QList<qint64> refreshes;
        NVJHPropsGiftsViewModel model;
        // Loads menu 9 and binds it in the callback. The result is true once that has happened
        // within the wait.
        const auto load = [&] {
            bool loaded = false;
            model.loadMenuDataWithDic({{"game_id", role.game_id}, {"server_id", role.service_id},
                                       {"role_id", role.superrole_id}, {"menu_id", "9"}},
                                      [&](const NVMenuTable &data) {
                                          controller.bindViewWithEvent("9", data, 0);
                                          loaded = true;
                                      },
                                      {});
            return TestSupport::waitFor([&] { return loaded; });
        };
        // As the window does: a refresh reloads the menu.
        controller.setEventHandlerBlock([&](qint64 kind, const QVariant &) {
            // The kind is stored before load(), which runs a wait of its own.
            refreshes << kind;
            load();
        });
        QVERIFY(load());
        auto *c = controller.currentCell()->findChild<NVDayWelfareContent *>();
        QVERIFY(TestSupport::waitFor([&] {
            // The sandbox starts this player with 30 coins and offers three packs and four games.
            return c->coinLabel()->text() == "Novu币:30" && c->shopListArray().size() == 3 && c->listArray().size() == 4;
        }));
        QCOMPARE(c->numsArray().at(0)->statusLabel()->text(), QString("签到"));

        tap(c->numsArray().at(0));
        // Signing in adds 10 coins, 30 to 40. The new balance shows after the reload that the
        // claim's event started.
        QVERIFY(TestSupport::waitFor([&] { return c->coinLabel()->text() == "Novu币:40"; }));
        QVERIFY(TestSupport::waitFor([&] { return c->numsArray().at(0)->statusLabel()->text() == "已签到"; }));
        // One claim, one reload.
        QCOMPARE(refreshes, QList<qint64>({1}));

        // Too few coins for the chest: told, the pop-up stays; the gold pack goes through.
        const auto rowOf = [&](const QString &id) -> NVJHShopGiftCoinCell * {
            // Finds a row by its pack's id among the cells on screen, with the shop tab selected
            // and laid out. It is asked again before each use, because a reload may give the cells
            // other packs.
            c->recordBtnClick(c->shopBtn());
            c->tableView()->layoutIfNeeded();
            for (TableViewCell *cell : c->tableView()->visibleCells()) {
                auto *row = static_cast<NVJHShopGiftCoinCell *>(cell);
                if (row->listmodel().ID == id)
                    return row;
            }
            return nullptr;
        };
        // The reload after the sign-in fills the shop again.
        QVERIFY(TestSupport::waitFor([&] { return rowOf("8") && rowOf("7"); }));
        tap(revealShopRow(c->tableView(), rowOf("8"))->getBtn());
        QPointer<NVJHExchangeGiftView> chest = Window::keyWindow()->findChildren<NVJHExchangeGiftView *>().value(0);
        QVERIFY(chest);
        tap(chest->sureBtn());
        // A confirm waits one second before it is sent, and the clock does not run by itself.
        f.time.advance(1000);
        QVERIFY(TestSupport::waitFor([&] { return StatusToast::props().shown().contains("Novu币不足"); }));
        QVERIFY(chest && !chest->isDismissed());
        tap(chest->closeBtn());
        // The chest's pop-up must be gone before the gold one opens, since the next lookup takes
        // the first exchange pop-up it finds.
        QVERIFY(TestSupport::waitFor([&] { return !chest; }));

        tap(revealShopRow(c->tableView(), rowOf("7"))->getBtn());
        QPointer<NVJHExchangeGiftView> gold = Window::keyWindow()->findChildren<NVJHExchangeGiftView *>().value(0);
        QVERIFY(gold);
        tap(gold->sureBtn());
        f.time.advance(1000);
        // The gold pack costs 20 coins, 40 to 20; the refused chest took none.
        QVERIFY(TestSupport::waitFor([&] { return c->coinLabel()->text() == "Novu币:20"; }));
        QVERIFY(TestSupport::waitFor([&] {
            // The row is looked up again on each try, as the reload after the exchange empties the
            // list and fills it anew.
            NVJHShopGiftCoinCell *row = rowOf("7");
            return row && row->getBtn()->currentTitle() == "已兑换";
        }));
        QVERIFY(TestSupport::waitFor([&] { return !gold; }));
        // The list also holds the toasts of the sign-in and the refusal, so the text is searched
        // for and the list is not compared as a whole.
        QVERIFY(StatusToast::props().shown().contains("兑换成功"));
    }
};

H5HOST_TEST(DayWelfareTest)

#include "tst_daywelfare.moc"
