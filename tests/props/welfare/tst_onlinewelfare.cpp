/*
 * Drives the online-time pane in landscape and portrait against faked service replies, and checks
 * what it draws and what it sends. The helpers at the top build a menu record from rules to tiers
 * to a whole menu, and read the result back out of the table's row widgets. Most tests bind such a
 * record to a pane through WelfarePane, then look at labels, tiles and claim requests. Two tests
 * open a whole gift window through WindowFixture instead; there the pane registration, screen size
 * and menu must be set before the window opens, and the global ones put back afterwards.
 */
#include "WelfarePaneFixture.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVCommonGiftView.h"
#include "NVFloatTipView.h"
#include "NVJHPorPropsGiftsView.h"
#include "NVJHPropsButton.h"
#include "NVOWChildCell.h"
#include "NVOWMenuView.h"
#include "NVOnlineWelfare.h"
#include "NVOnlineWelfareCell.h"
#include "NVPorOnlineWelfareCell.h"
#include "NVPorOWChildCell.h"
#include "NVPropsGiftWindow.h"
#include "Screen.h"
#include "ScrollView.h"
#include "StatusToast.h"
#include "TableView.h"
#include "TextBlock.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "Window.h"

#include <QTest>
#include <algorithm>

namespace {

// A cell of the grid: unlocked, claimed, and its prop (none: the service sent no prop).
QJsonObject rule(qint64 open, qint64 get, const QString &prop = "金币")
{
    // The two flags are independent: (1, 0) can be claimed, (1, 1) has been claimed and (0, 0) is
    // still locked. An empty prop name leaves the "items" key out altogether rather than sending
    // an empty prop.
    QJsonObject r{{"is_open", open}, {"is_get", get}};
    if (!prop.isEmpty())
        r.insert("items", propItem(prop, 10));
    return r;
}

// The tid is what a claim later sends as its good_id, so tiers that a test must tell apart need
// different ones. The minutes are passed as text.
QJsonObject tier(const QString &tid, const QString &minutes, const QJsonArray &rules)
{
    return QJsonObject{{"tid", tid}, {"online_times", minutes}, {"pay_rules", rules}};
}

// Builds the whole record for menu "8"; a test that binds it under another id would mismatch. The
// seconds are the player's total online time, while each tier's threshold is in minutes. An empty
// tier list is what brings up the ended line.
QJsonObject onlineMenu(const QJsonArray &tiers, int titles = 3, const QString &seconds = "600",
                       const QString &money = "30")
{
    // Titles count up in sixes, so three titles give 累充6, 累充12 and 累充18. Zero titles still send
    // the key, with an empty array.
    QJsonArray headers;
    for (int n = 1; n <= titles; ++n)
        headers.append(QJsonObject{{"title", QString("累充%1").arg(n * 6)}});
    QJsonObject data = menuData("8");
    data.insert("title", "在线福利");
    data.insert("menu_info", QJsonObject{{"online_times", seconds},
                                         {"total_money", money},
                                         {"horizontal_title", headers},
                                         {"list", tiers}});
    return data;
}

// The rows on screen, top to bottom.
QList<NVOWChildCell *> rows(NVPropsPaneCell *pane)
{
    // The pane must hold an NVOnlineWelfare, since the result of findChild is used without a null
    // check.
    TableView *table = pane->findChild<NVOnlineWelfare *>()->tableView();
    // Lays the table out first, so that the cells read next belong to the record bound last and
    // not to a layout still pending.
    table->layoutIfNeeded();
    QList<TableViewCell *> cells = table->visibleCells();
    // The tests pick rows by position, value(0) being the first tier, so the order must come from
    // the index path and not from the order in which the table hands out its cells.
    std::sort(cells.begin(), cells.end(), [](TableViewCell *a, TableViewCell *b) { return a->indexPath() < b->indexPath(); });
    QList<NVOWChildCell *> result;
    for (TableViewCell *cell : cells)
        result << static_cast<NVOWChildCell *>(cell);
    return result;
}

// Shown tiles of a row: their prop names, a "*" after a masked one.
QStringList tilesOf(NVOWChildCell *row)
{
    // Hidden tiles are skipped, so a position in this list is not a position in listArray(). For
    // rules A claimed and B locked the result is "A*", "B".
    QStringList shown;
    for (NVJHPropsButton *tile : row->listArray()) {
        // isHidden() tells whether the tile itself was hidden, whereas isVisible() would also turn
        // false when some parent is not on screen.
        if (!tile->isHidden())
            shown << tile->model().name + (tile->maskingIcon()->isHidden() ? "" : "*");
    }
    return shown;
}

// Counts the row's dividing lines that were not hidden; the tests expect as many as there are
// shown tiles, and none for a tier without rules.
int shownSeparators(NVOWChildCell *row)
{
    return int(std::count_if(row->marginArray().begin(), row->marginArray().end(), [](QWidget *v) { return !v->isHidden(); }));
}

// findChildren() leaves out the widget it is called on, so a tip that is itself a top-level window
// needs the second pass. That pass takes visible ones only, while the first also takes hidden
// children. The caller checks just for an empty list, so a tip counted twice would do no harm.
QList<NVFloatTipView *> tipsEverywhere()
{
    QList<NVFloatTipView *> tips;
    for (QWidget *top : QApplication::topLevelWidgets())
        tips += top->findChildren<NVFloatTipView *>();
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *tip = qobject_cast<NVFloatTipView *>(top); tip && tip->isVisible())
            tips << tip;
    return tips;
}

} // namespace

// Each slot builds its own fixture, so no pane is carried from one data row to the next. What is
// shared between tests is global: the toast list, the screen size and the pane registry.
class OnlineWelfareTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after every data row. The toast list outlives a fixture, and the claim
    // test compares the whole list with one expected text, so a toast left from an earlier row
    // would fail it.
    void cleanup() { StatusToast::props().clear(); }

    // The seconds are cut down to whole minutes: 59 s gives 0, 3600 s gives 60 and 7500 s gives
    // 125. The title counts lie below, at and above the five headers the pane has.
    void theTotalsHeadersAndTiersFollowTheRecord_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<int>("titles");
        QTest::newRow("landscape, 59 s, seven titles") << true << "59" << "0" << 7;
        QTest::newRow("portrait, an hour, seven titles") << false << "3600" << "60" << 7;
        QTest::newRow("landscape, 2 h 5 min, two titles") << true << "7500" << "125" << 2;
        QTest::newRow("portrait, 2 h 5 min, five titles") << false << "7500" << "125" << 5;
    }
    void theTotalsHeadersAndTiersFollowTheRecord()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, seconds);
        QFETCH(QString, minutes);
        QFETCH(int, titles);
        WelfarePane p(landscape);
        // Two tiers are bound so that the second, with its three-digit 120 minutes, can serve for
        // the width and colour checks of the title column.
        p.bind("8", onlineMenu({tier("801", "10", {rule(1, 0)}), tier("802", "120", {rule(0, 0)})}, titles, seconds, "30"));
        // The orientation decides the pane's class, and both classes hold the same NVOnlineWelfare
        // widget, which the shared checks below go through.
        QVERIFY(landscape ? bool(qobject_cast<NVOnlineWelfareCell *>(p.pane()))
                          : bool(qobject_cast<NVPorOnlineWelfareCell *>(p.pane())));
        NVOnlineWelfare *w = p.pane()->findChild<NVOnlineWelfare *>();
        QVERIFY(p.pane()->nosetLabel()->isHidden());

        // The amounts stand out in red from the plate's brown.
        const AttributedText money = w->moneyLabel()->attributedText();
        QCOMPARE(money.string(), QString("累计充值：30元"));
        // In 累计充值：30元 the colon is character 4, the digits are 5 and 6 and the unit is 7, so these
        // three checks pin the colour change right after the colon and show that the unit is red
        // too.
        QCOMPARE(money.attributesAt(4).color, QColor(85, 53, 61));
        QCOMPARE(money.attributesAt(5).color, QColor(242, 66, 66));
        QCOMPARE(money.attributesAt(7).color, QColor(242, 66, 66));
        QCOMPARE(money.attributesAt(0).font->pixelSize(), qRound(p.s(landscape ? 12 : 11)));
        const AttributedText online = w->countLabel()->attributedText();
        QCOMPARE(online.string(), QString("累计在线：%1分钟").arg(minutes));
        QCOMPARE(online.attributesAt(4).color, QColor(85, 53, 61));
        // The last character belongs to the unit 分钟. Its index is taken from the length because
        // the minutes have one to three digits in these rows.
        QCOMPARE(online.attributesAt(online.string().size() - 1).color, QColor(242, 66, 66));

        // The fixed header, then one a title up to five.
        QCOMPARE(w->firstHeader()->menuLabel()->text(), QString("累充(元)"));
        QCOMPARE(w->menuArray().size(), 5);
        for (int k = 0; k < 5; ++k) {
            // All five header widgets exist whatever the record says. Two titles leave the third
            // to fifth hidden; seven titles fill all five and the last two are dropped.
            QCOMPARE(w->menuArray()[k]->isHidden(), k >= titles);
            if (k < titles)
                QCOMPARE(w->menuArray()[k]->menuLabel()->text(), QString("累充%1").arg((k + 1) * 6));
        }
        // The second header starts one column after the first: 48 + 64 = 112 units in landscape
        // and 38 + 50 = 88 in portrait.
        QCOMPARE(w->menuArray()[1]->geometry(),
                 landscape ? p.frame(48 + 64, 0, 64, 32) : p.frame(38 + 50, 0, 50, 20));

        const QList<NVOWChildCell *> shown = rows(p.pane());
        QCOMPARE(shown.size(), 2);
        QCOMPARE(bool(qobject_cast<NVPorOWChildCell *>(shown[0])), !landscape);
        const AttributedText title = shown[1]->titleLabel()->attributedText();
        // The minutes on a line of their own with their unit, in red; a narrow column breaks
        // "累计在线" in its middle and sets the minutes' line tighter, each line clear of the
        // column's sides.
        const QString heading = landscape ? QString("累计在线") : QString("累计\n在线");
        QCOMPARE(title.string(), heading + QString("\n120分钟"));
        const QRect column = shown[1]->titleLabel()->parentWidget()->rect();
        // Measures the text as laid out in the label's width, because the label's own rectangle
        // may be wider than its text and would say nothing about the room left. Two units must
        // stay free on either side.
        const QRect inked(shown[1]->titleLabel()->geometry().topLeft(),
                          TextBlock::measure(title, shown[1]->titleLabel()->font(), shown[1]->titleLabel()->width()));
        QVERIFY2(inked.width() <= column.width() - 2 * p.frame(0, 0, 2, 0).width(), qPrintable(QString::number(inked.width())));
        // Skips the heading and the line break after it. In landscape that is 4 + 1 = 5, with the
        // digits of 120 at 5 to 7 and the unit from 8; in portrait the heading has a break of its
        // own, so everything moves on by one.
        const int amount = int(heading.size()) + 1;
        QCOMPARE(title.attributesAt(amount - 1).color, QColor(114, 68, 11));
        QCOMPARE(title.attributesAt(amount).color, QColor(251, 53, 53));
        QCOMPARE(title.attributesAt(amount + 2).color, QColor(251, 53, 53));
        QCOMPARE(title.attributesAt(amount + 3).color, QColor(114, 68, 11));

        if (auto *l = qobject_cast<NVOnlineWelfareCell *>(p.pane())) {
            QCOMPARE(l->topTipLabel()->text(), QString("规则一8"));
            QCOMPARE(l->titleLabel()->text(), QString("在线福利"));
            QCOMPARE(l->titleLabel()->geometry().topLeft(), p.frame(30, 62, 0, 0).topLeft());
            QCOMPARE(l->ruleLabel()->geometry(), p.frame(30, 92, 280, 40));
            QCOMPARE(l->menuBgView()->geometry(), p.frame(20, 136, 460, 32));
        } else {
            // Portrait shows the first rule text in a label at the bottom and the second in
            // ruleLabel(), where landscape has the first in its top tip.
            auto *pane = qobject_cast<NVPorOnlineWelfareCell *>(p.pane());
            const AttributedText tip = pane->bottomTipLabel()->attributedText();
            QCOMPARE(tip.string(), QString("规则一8"));
            QCOMPARE(tip.attributesAt(0).color, QColor(114, 68, 11));
            QCOMPARE(tip.attributesAt(0).shadow->color, QColor(244, 241, 233));
            QCOMPARE(pane->ruleLabel()->attributedText().string(), QString("规则二8"));
            QCOMPARE(pane->titleLabel()->text(), QString("在线福利"));
            // The header band lies below the rule's room.
            QCOMPARE(pane->scrollView()->geometry(), p.frame(22, 101, 325, 20));
            QVERIFY(pane->ruleLabel()->geometry().bottom() < pane->scrollView()->geometry().top());
        }
    }

    // The three common cases run in both orientations, the two special ones in a single
    // orientation each. In the row with a missing prop, the propless rule is unlocked and
    // unclaimed, yet the button is expected to be disabled: the other two are claimed and locked,
    // so a rule without a prop does not open the claim.
    void aTiersRulesGiveItsTilesAndClaimButton_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QJsonArray>("rules");
        QTest::addColumn<QStringList>("tiles");
        QTest::addColumn<bool>("enabled");
        for (bool landscape : {true, false}) {
            // The prefix keeps row names distinct between the two passes, so a failure names its
            // orientation.
            const char *o = landscape ? "landscape " : "portrait ";
            QTest::addRow("%sall claimed", o) << landscape << QJsonArray{rule(1, 1, "A"), rule(1, 1, "B")}
                                              << QStringList{"A*", "B*"} << false;
            QTest::addRow("%sall locked", o) << landscape << QJsonArray{rule(0, 0, "A"), rule(0, 0, "B")}
                                             << QStringList{"A", "B"} << false;
            QTest::addRow("%sone unlocked and unclaimed", o)
                << landscape << QJsonArray{rule(1, 1, "A"), rule(1, 0, "B"), rule(0, 0, "C")}
                << QStringList{"A*", "B", "C"} << true;
        }
        // A rule without a prop has no tile; the masks stay with their own props.
        QTest::newRow("a rule without a prop")
            << true << QJsonArray{rule(1, 0, ""), rule(1, 1, "B"), rule(0, 0, "C")} << QStringList{"B*", "C"} << false;
        // One rule more than a row has tiles for: the sixth, F, is not shown. The button is open
        // through the first five anyway, so this row does not tell whether F counts towards the
        // claim.
        QTest::newRow("six rules") << false
                                   << QJsonArray{rule(1, 0, "A"), rule(1, 0, "B"), rule(1, 0, "C"), rule(1, 0, "D"),
                                                 rule(1, 0, "E"), rule(1, 0, "F")}
                                   << QStringList{"A", "B", "C", "D", "E"} << true;
    }
    void aTiersRulesGiveItsTilesAndClaimButton()
    {
        QFETCH(bool, landscape);
        QFETCH(QJsonArray, rules);
        QFETCH(QStringList, tiles);
        QFETCH(bool, enabled);
        WelfarePane p(landscape);
        p.bind("8", onlineMenu({tier("801", "10", rules)}));
        NVOWChildCell *row = rows(p.pane()).value(0);
        // value(0) gives null for an empty list, so a missing row fails here and is not
        // dereferenced below.
        QVERIFY(row);
        QCOMPARE(tilesOf(row), tiles);
        // Each shown tile brings one separator, so a separator left behind by a hidden tile would
        // show up in this count.
        QCOMPARE(shownSeparators(row), int(tiles.size()));
        Button *button = row->getBtn();
        QCOMPARE(button->isUserInteractionEnabled(), enabled);
        QCOMPARE(button->currentTitle(), landscape ? QString("一键领取") : QString("一键\n领取"));
        const QString art = landscape ? (enabled ? "NVFUNSDK.bundle/gifts/time_btn_normal" : "NVFUNSDK.bundle/gifts/time_btn_disabled")
                                      : (enabled ? "NVFUNSDK.bundle/portrait/online_btn_normal"
                                                 : "NVFUNSDK.bundle/portrait/online_btn_disabled");
        QCOMPARE(button->currentBackgroundImage(), art);
        QCOMPARE(button->currentTitleColor(),
                 enabled ? QColor(Qt::white) : (landscape ? QColor(60, 47, 12) : QColor(85, 84, 84)));
        // An open button's white title is outlined, to read on its orange art.
        QCOMPARE(button->currentAttributedTitle().attributesAt(0).strokeWidth.value_or(0) != 0, enabled);
        QCOMPARE(button->geometry(), landscape ? p.frame(373, 25, 75, 26) : p.frame(287, 14, 36, 48));
        // Tiles stand on the header's columns: the second lies one step of 64 units right of the
        // first in landscape, or 50 in portrait.
        QCOMPARE(row->listArray()[1]->geometry(), landscape ? p.frame(54 + 64, 12, 62, 66) : p.frame(36 + 50, 12, 50, 66));
        // A disabled button sends nothing.
        tap(button);
        if (enabled)
            QVERIFY(p.f.service.waitForRequests(1));
        // Gives a request that should not have been sent the chance to turn up before the count;
        // without it the zero for a disabled button would prove little.
        TestSupport::drainEvents();
        QCOMPARE(p.f.count("/getprop/online"), enabled ? 1 : 0);
    }

    void aReusedRowShowsOnlyItsNewTier()
    {
        WelfarePane p(true);
        p.bind("8", onlineMenu({tier("801", "10",
                                     {rule(1, 1, "A"), rule(1, 0, "B"), rule(1, 0, "C"), rule(1, 0, "D"), rule(1, 0, "E")})}));
        // Starts with all five tiles in use, the first of them masked, so that each later and
        // shorter tier has something to clear.
        NVOWChildCell *row = rows(p.pane()).value(0);
        QCOMPARE(tilesOf(row), QStringList({"A*", "B", "C", "D", "E"}));
        QCOMPARE(shownSeparators(row), 5);

        p.bind("8", onlineMenu({tier("802", "30", {rule(0, 0, "X"), rule(1, 1, "Y"), rule(0, 0, "Z")})}));
        // The same widget must be serving the new tier. If the table had built a fresh cell, the
        // checks below could not catch tiles or masks left over from the old one.
        QCOMPARE(rows(p.pane()).value(0), row);
        QCOMPARE(tilesOf(row), QStringList({"X", "Y*", "Z"}));
        QCOMPARE(shownSeparators(row), 3);
        // X and Z are locked and Y is claimed, so the claim that B to E had opened must be gone.
        QVERIFY(!row->canClaim());

        // A tier without rules shows no tile of the tier before and offers no claim.
        p.bind("8", onlineMenu({tier("803", "60", {rule(1, 0, "Q")})}));
        QCOMPARE(rows(p.pane()).value(0), row);
        QVERIFY(row->canClaim());
        // The row could be claimed a moment ago under tier 803. With no rules at all, the claim
        // state still has to fall back to false, and the tile Q has to go.
        p.bind("8", onlineMenu({tier("804", "90", {})}));
        QCOMPARE(rows(p.pane()).value(0), row);
        QCOMPARE(tilesOf(row), QStringList());
        QCOMPARE(shownSeparators(row), 0);
        QVERIFY(!row->canClaim());
        // Line breaks are taken out first, so the check holds however the title is split over its
        // lines.
        QCOMPARE(QString(row->titleLabel()->attributedText().string()).remove(QLatin1Char('\n')).endsWith(QString("在线90分钟")), true);
    }

    void aLandscapeListShowsWholeRowsAboveItsChevron()
    {
        WelfarePane p(true);
        p.bind("8", onlineMenu({tier("801", "10", {rule(1, 0)}), tier("802", "30", {rule(1, 0)}),
                                tier("803", "60", {rule(1, 0)}), tier("804", "120", {rule(1, 0)})}));
        TableView *list = p.pane()->findChild<NVOnlineWelfare *>()->tableView();
        list->layoutIfNeeded();
        // The rows' room ends on a row's foot rather than through the third row, and the
        // chevron telling of the rows below stands in the band under it.
        const QRect clip = list->contentClipRect();
        const double row = p.s(78);
        // QRect::bottom() is the last pixel inside, hence the + 1 to get the true height. The
        // result is the number of rows that fit; it may miss a whole number by one pixel at most,
        // which leaves room for rounding in the scaling.
        const double shown = (clip.bottom() + 1 - clip.top()) / row;
        QVERIFY2(shown >= 1 && qAbs(shown - qRound(shown)) * row <= 1, qPrintable(QString::number(shown)));
        QCOMPARE(TestSupport::shownEdgeCues(list), QStringLiteral("foot"));
        // The last row still scrolls up whole into that room.
        list->setContentOffset(list->maximumContentOffset());
        list->layoutIfNeeded();
        // rectForRow() is in content coordinates, so the scroll offset is taken off to compare it
        // with the clip. Row 3 is the fourth and last tier.
        const QRectF last = list->rectForRow(IndexPath{0, 3}).translated(-list->contentOffset());
        QVERIFY(last.bottom() <= clip.bottom() + 1);
    }

    void aTierIsClaimedOnceAndTheMenuReloaded_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("code");
        QTest::newRow("landscape") << true << "200";
        QTest::newRow("portrait") << false << "200";
        QTest::newRow("refused") << true << "400";
    }
    void aTierIsClaimedOnceAndTheMenuReloaded()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, code);
        WelfarePane p(landscape);
        // The reply is held back until releaseHeld(), which keeps the first claim under way while
        // the second tap is made. The route has to be in place before that first tap.
        p.f.service.route("/getprop/online", FakeReply::held(propsReply(code, "在线时长不足")));
        // The claimable tier is the second one, so the good_id 802 checked below proves that the
        // row sends its own tier and not the first in the list.
        p.bind("8", onlineMenu({tier("801", "10", {rule(1, 1)}), tier("802", "30", {rule(1, 0), rule(0, 0)})}));
        NVOWChildCell *row = rows(p.pane()).value(1);
        // A second tap while the claim is under way sends nothing more.
        tap(row->getBtn());
        QVERIFY(p.f.service.waitForRequests(1));
        tap(row->getBtn());
        TestSupport::drainEvents();
        QCOMPARE(p.f.count("/getprop/online"), 1);
        const FakeRequest claim = p.f.service.requestsTo("/getprop/online").first();
        QCOMPARE(claim.formValue("menu_id"), QString("8"));
        QCOMPARE(claim.formValue("good_id"), QString("802"));
        QCOMPARE(claim.formValue("remarks"), QString("802"));
        QCOMPARE(claim.formValue("role_id"), QString("SR200"));
        // Nothing may ask for a reload before the service has answered; the event comes only with
        // a successful reply.
        QVERIFY(p.events.isEmpty());
        p.f.service.releaseHeld();
        if (code == "200") {
            QVERIFY(TestSupport::waitFor([&] { return !p.events.isEmpty(); }));
            // Kind 1 with the menu's id is the event a successful claim sends out; the gift window
            // test further down sees the menu fetched again after such a claim.
            QCOMPARE(p.kinds(), QList<qint64>({1}));
            QCOMPARE(p.events.first().second.toString(), QString("8"));
            QCOMPARE(StatusToast::props().shown(), QStringList({"领取成功"}));
        } else {
            // The service's text only; the row can be claimed again.
            QVERIFY(TestSupport::waitFor([] { return StatusToast::props().last() == "在线时长不足"; }));
            // Lets late events arrive first, so that the two checks for something absent are made
            // once the refusal has been dealt with.
            TestSupport::drainEvents();
            QVERIFY(p.events.isEmpty());
            QVERIFY(!StatusToast::props().shown().contains("领取成功"));
            tap(row->getBtn());
            // The count includes the first claim, so 2 means one new request. This reply is held
            // by the same route and is released below, so that it does not stay pending when the
            // fixture goes.
            QVERIFY(p.f.service.waitForRequests(2));
            QCOMPARE(p.f.count("/getprop/online"), 2);
            p.f.service.releaseHeld();
        }
    }

    void anEmptyRecordShowsTheEndedLineBothWays()
    {
        for (bool landscape : {true, false}) {
            WelfarePane p(landscape);
            // Binds a tier first so that the hiding is seen as a change, and binds it again later
            // to show that the empty state can be left.
            p.bind("8", onlineMenu({tier("801", "10", {rule(1, 0)})}));
            NVOnlineWelfare *w = p.pane()->findChild<NVOnlineWelfare *>();
            QVERIFY(p.pane()->nosetLabel()->isHidden());
            QVERIFY(!w->tableView()->isHidden());

            p.bind("8", onlineMenu({}));
            QVERIFY(!p.pane()->nosetLabel()->isHidden());
            // The braced list needs one common element type, hence the casts to QWidget.
            for (QWidget *view : {static_cast<QWidget *>(w->tableView()), static_cast<QWidget *>(w->moneyBg()),
                                  static_cast<QWidget *>(w->countBg()), w->strip()})
                QVERIFY(view->isHidden());
            // Hiding the table is not enough: it must also have dropped the row of the earlier
            // record.
            QCOMPARE(rows(p.pane()).size(), 0);

            p.bind("8", onlineMenu({tier("801", "10", {rule(1, 0)})}));
            QVERIFY(p.pane()->nosetLabel()->isHidden());
            QCOMPARE(rows(p.pane()).size(), 1);

            // A menu table without the record: the ended line, nothing to claim.
            p.controller->bindViewWithEvent("8", NVMenuTable());
            QVERIFY(!p.pane()->nosetLabel()->isHidden());
            QVERIFY(w->tableView()->isHidden());
        }
    }

    void anotherMenuOrAMenuWithoutTitlesIsHandledAsSuch()
    {
        WelfarePane p(false);
        p.bind("8", onlineMenu({tier("801", "10", {rule(1, 0)}), tier("802", "30", {rule(1, 0)})}));
        NVOnlineWelfare *w = p.pane()->findChild<NVOnlineWelfare *>();
        // Another menu's binding leaves the pane as it was.
        NVJHPropsGiftsViewModel other;
        other.setEventDataModelWithID("9", menuData("9", 0, 1));
        // Calls the pane directly, past the controller, with an id and a record that both belong
        // to menu "9".
        p.pane()->binDataWithEvent("9", other.mDict(), 0);
        QCOMPARE(w->listArray().size(), 2);
        QCOMPARE(w->otmodel()->menu_id, QString("8"));

        // A record without column titles shows its own tiers, never the earlier record's.
        p.bind("8", onlineMenu({tier("805", "45", {rule(1, 0)})}, 0));
        for (NVOWMenuView *header : w->menuArray())
            QVERIFY(header->isHidden());
        const QList<NVOWChildCell *> shown = rows(p.pane());
        // One row, where the first record had two: the missing titles must not make the pane skip
        // the record and keep its old tiers.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0]->listmodel().tid, QString("805"));
    }

    void theDailyGiftOfTheWelfarePanes_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("menuId");
        QTest::newRow("online, landscape") << true << "8";
        QTest::newRow("online, portrait") << false << "8";
        QTest::newRow("holiday, landscape") << true << "10";
        QTest::newRow("holiday, portrait") << false << "10";
    }
    void theDailyGiftOfTheWelfarePanes()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, menuId);
        WelfarePane p(landscape);
        QJsonObject data = onlineMenu({tier("801", "10", {rule(1, 0)})});
        if (menuId == "10") {
            data = menuData("10");
            // This menu's "list" is a single object with its props, not an array of tiers as in
            // the online-time record.
            data.insert("menu_info", QJsonObject{{"list", QJsonObject{{"id", "1001"}, {"prop_list", QJsonArray{QJsonObject{{"id", "11"}}}}}}});
        }
        p.bind(menuId, data);
        Button *gift = p.pane()->dayGiftImage();
        // The gift's state may turn Open some time after the bind returns, so the tap has to wait
        // for it.
        QVERIFY(TestSupport::waitFor([&] { return p.pane()->dayGiftState() == NVPropsPaneCell::DayGift::Open; }));
        QCOMPARE(gift->currentBackgroundImage(), QString("NVFUNSDK.bundle/gifts/img_float_gift"));
        QCOMPARE(gift->geometry(), landscape ? p.frame(483, 307, 62, 60) : p.frame(313, 465, 62, 60));
        tap(gift);
        QVERIFY(TestSupport::waitFor([&] { return !p.events.isEmpty(); }));
        QCOMPARE(p.f.service.requestsTo("/getprop/daymenu").first().formValue("menu_id"), menuId);
        QCOMPARE(p.kinds(), QList<qint64>({1}));
        QCOMPARE(p.events.first().second.toString(), menuId);
        QCOMPARE(gift->currentBackgroundImage(), QString("NVFUNSDK.bundle/mall/img_float_giftgeted"));
        // The online-time pane's own claim puts it two units further right in portrait.
        QCOMPARE(gift->geometry(), landscape        ? p.frame(478, 305, 68, 55)
                                   : menuId == "8" ? p.frame(307, 470, 68, 55)
                                                   : p.frame(305, 470, 68, 55));
        QVERIFY(!gift->isUserInteractionEnabled());
        // The reward view is looked for in the key window and not in the pane. It is dismissed and
        // the events are drained so that it does not stay standing when the row ends.
        const auto rewards = Window::keyWindow()->findChildren<NVCommonGiftView *>();
        QCOMPARE(rewards.size(), 1);
        rewards.first()->dissmiss();
        TestSupport::drainEvents();
    }

    void aTappedRewardShowsItsTipBesideIt()
    {
        WelfarePane p(true);
        p.bind("8", onlineMenu({tier("801", "10", {rule(1, 0, "A"), rule(1, 0, "B")})}));
        // The second tile, B, is tapped first, so the later tap on A must replace both the tip's
        // prop and the tip itself.
        NVJHPropsButton *tile = rows(p.pane()).value(0)->listArray()[1];
        tap(tile);
        // In the view that holds the window's table, s(55) right of the tile.
        QWidget *host = p.controller->view()->parentWidget();
        QList<NVFloatTipView *> tips = host->findChildren<NVFloatTipView *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(tips.size(), 1);
        QCOMPARE(tips[0]->model().name, QString("B"));
        const QPoint at = tile->mapTo(host, QPoint(0, 0));
        QCOMPARE(tips[0]->x(), qRound(at.x() + NVScaleLandscape(55)));
        QCOMPARE(tips[0]->y(), at.y());
        // One tip at a time, gone 3 s later.
        tap(rows(p.pane()).value(0)->listArray()[0]);
        // The list is fetched anew because the pointers in the old one may belong to a tip that
        // the second tap removed.
        tips = host->findChildren<NVFloatTipView *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(tips.size(), 1);
        QCOMPARE(tips[0]->model().name, QString("A"));
        // Moves the fixture's clock and not real time, so the test does not wait three seconds;
        // the events drained next let the tip's removal take effect.
        p.f.time.advance(3000);
        TestSupport::drainEvents();
        QVERIFY(host->findChildren<NVFloatTipView *>().isEmpty());
    }

    void aPortraitTipNeedsThePortraitGiftWindow()
    {
        {
            // A pane on its own, with no gift window around it: the tap on the tile must leave no
            // tip in any window. The block ends the fixture before the window fixture starts.
            WelfarePane p(false);
            p.bind("8", onlineMenu({tier("801", "10", {rule(1, 0, "A")})}));
            tap(rows(p.pane()).value(0)->listArray()[0]);
            TestSupport::drainEvents();
            QVERIFY(tipsEverywhere().isEmpty());
        }
        WindowFixture f;
        NVWelfarePanes::registerPanes();
        // The window takes its portrait form from the screen size, so this has to come before it
        // is opened.
        Screen::main().setSize(QSize(750, 1334));
        QJsonArray tiers;
        for (int n = 1; n <= 6; ++n)
            tiers.append(tier(QString("80%1").arg(n), QString::number(n * 10), {rule(1, 0, "P" + QString::number(n))}));
        f.menus["8"] = onlineMenu(tiers);
        NVPropsGiftWindow *window = f.open({"8"});
        QVERIFY(qobject_cast<NVJHPorPropsGiftsView *>(window));
        auto *pane = qobject_cast<NVPorOnlineWelfareCell *>(window->content()->currentCell());
        QVERIFY(pane);
        // The tip stands over or under the tile, on the rewards' columns: it leaves the tiers'
        // titles in sight. Its tail points at the tile.
        const QList<NVOWChildCell *> shown = rows(pane);
        // The second row is tapped while the first row's tip may still be up, so the count of one
        // also shows that the tips replace each other between rows.
        for (NVOWChildCell *row : {shown.value(0), shown.value(1)}) {
            NVJHPropsButton *tile = row->listArray()[0];
            // Where the tile stood when tapped: a late reply may reload the rows afterwards.
            const QRect at(tile->mapTo(window, QPoint(0, 0)), tile->size());
            // The right edge of the tier's title column in window coordinates, the same system the
            // tip is placed in as a direct child of the window.
            const int titlesEnd = row->titleBg()->mapTo(window, QPoint(row->titleBg()->width(), 0)).x();
            tap(tile);
            const QList<NVFloatTipView *> tips = window->findChildren<NVFloatTipView *>(Qt::FindDirectChildrenOnly);
            QCOMPARE(tips.size(), 1);
            QVERIFY(visibleBubble(tips[0]).left() >= titlesEnd);
            QVERIFY(tailPointsAt(tips[0], at));
        }
        // Screen size and pane registry are global, so the landscape size and an empty
        // registration are put back for whichever test runs next.
        Screen::main().setSize(QSize(1334, 750));
        NVPropsPanes::resetForTesting();
    }

    void theGiftWindowShowsThisPaneForItsMenuAndReloadsAfterAClaim()
    {
        for (const QSize &screen : {QSize(1334, 750), QSize(750, 1334)}) {
            WindowFixture f;
            NVWelfarePanes::registerPanes();
            Screen::main().setSize(screen);
            // Answers at once, unlike the held reply in the claim test, because here the reload
            // that follows matters and not the time in between.
            f.service.route("/getprop/online", propsReply("200"));
            // More tiers than the panel holds.
            QJsonArray tiers{tier("801", "10", {rule(1, 0)})};
            for (const char *tid : {"802", "803", "804", "805", "806"})
                tiers.append(tier(tid, "120", {rule(0, 0)}));
            f.menus["8"] = onlineMenu(tiers);
            NVPropsGiftWindow *window = f.open({"8"});
            QVERIFY(window);
            NVPropsPaneCell *pane = window->content()->currentCell();
            QVERIFY(pane->findChild<NVOnlineWelfare *>());
            QCOMPARE(bool(qobject_cast<NVOnlineWelfareCell *>(pane)), screen.width() > screen.height());
            // The tiers scroll inside the panel.
            TableView *list = pane->findChild<NVOnlineWelfare *>()->tableView();
            // In landscape they stop short of the panel's foot: a row scrolled out of sight
            // leaves a margin of the plate under it.
            const bool landscape = screen.width() > screen.height();
            // An empty string means that no row was found outside the panel; otherwise the text
            // says what was and is printed with the failure. The margin of 8 scaled units is asked
            // for in landscape only.
            const QString outside = scrollsOutside(list, panelInside(window), landscape ? qRound(NVScaleLandscape(8)) : 0);
            QVERIFY2(outside.isEmpty(), qPrintable(outside));
            // The check above scrolls the list, so it is moved back to the top; otherwise the
            // first visible row might be one of the locked tiers and not 801, the one that can be
            // claimed.
            list->setContentOffset(QPointF(0, 0));
            // Opening the window has already fetched the menu, so the reload is counted from here:
            // if it was loaded once, the claim must bring the count to 2.
            const int loads = int(f.menuRequests().count("8"));
            tap(rows(pane).value(0)->getBtn());
            QVERIFY(TestSupport::waitFor([&] { return f.menuRequests().count("8") == loads + 1; }));
            QCOMPARE(StatusToast::props().last(), QString("领取成功"));
            Screen::main().setSize(QSize(1334, 750));
            NVPropsPanes::resetForTesting();
        }
    }
};

// Makes the class known to the shared test runner. The .moc file included below is needed because
// a class with Q_OBJECT is defined in a source file and not in a header.
H5HOST_TEST(OnlineWelfareTest)

#include "tst_onlinewelfare.moc"
