#include "TurnTableFixture.h"

#include "ImageView.h"
#include "Label.h"
#include "NVCommonGiftView.h"
#include "NVFloatTipView.h"
#include "NVScale.h"
#include "NVSuperTurnTablePane.h"
#include "StatusToast.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

bool near(const QRectF &a, const QRectF &b)
{
    return qAbs(a.x() - b.x()) < 0.01 && qAbs(a.y() - b.y()) < 0.01 && qAbs(a.width() - b.width()) < 0.01
           && qAbs(a.height() - b.height()) < 0.01;
}

FakeReply answer(const QString &code, const QString &msg, const QJsonObject &data = QJsonObject())
{
    return FakeReply::json(QJsonDocument(QJsonObject{{"code", code}, {"msg", msg}, {"data", data}}));
}

} // namespace

// The super turntable's own parts: the track towards the centre prize, the claim of that
// prize, the daily gift and what an empty menu hides.
class SuperTurnTableTest : public QObject
{
    Q_OBJECT
private slots:
    // The fill (design units along the track) and the count over it; portrait fills upwards
    // and turns its stroked count along the upright track.
    void theTrackShowsTheDrawsTowardsTheCentrePrize_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<qint64>("used");
        QTest::addColumn<qint64>("target");
        QTest::addColumn<double>("fill");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("lit");
        QTest::newRow("7 of 10") << true << qint64(7) << qint64(10) << 102.2 << "7/10" << false;
        QTest::newRow("past the target") << true << qint64(12) << qint64(10) << 146.0 << "10/10" << true;
        QTest::newRow("no target") << true << qint64(3) << qint64(0) << 0.0 << "0/0" << false;
        QTest::newRow("below zero") << true << qint64(-4) << qint64(10) << 0.0 << "-4/10" << false;
        QTest::newRow("portrait, 5 of 10") << false << qint64(5) << qint64(10) << 73.0 << "5/10" << false;
        QTest::newRow("portrait, full") << false << qint64(10) << qint64(10) << 146.0 << "10/10" << true;
    }
    void theTrackShowsTheDrawsTowardsTheCentrePrize()
    {
        QFETCH(bool, landscape);
        QFETCH(qint64, used);
        QFETCH(qint64, target);
        QFETCH(double, fill);
        QFETCH(QString, label);
        TurnTableFixture t(landscape);
        t.bind("13", turnTableMenu("13", wheelPrizes(8), used, target));
        NVSuperTurnTablePane *pane = t.pane<NVSuperTurnTablePane>();
        QVERIFY(pane);
        const auto s = landscape ? NVScaleLandscape : NVScalePortrait;
        QVERIFY(qAbs(NVSuperTurnTablePane::fillLength(used, target) - fill) < 1e-4);
        const QRectF drawn = pane->progress()->frame();
        if (landscape) {
            QCOMPARE(pane->progressBg()->size(), NVScaleFrame(true, 0, 0, 146, 14).size());
            QVERIFY(near(drawn, QRectF(0, 0, s(fill), s(14))));
        } else {
            QCOMPARE(pane->progressBg()->size(), NVScaleFrame(false, 0, 0, 14, 146).size());
            // From (146 - fill) down to the bottom of the track.
            QVERIFY(near(drawn, QRectF(0, s(146 - fill), s(14), s(fill))));
            QCOMPARE(qRound(drawn.bottom()), qRound(s(146)));
            // Turned a quarter to lie exactly over the upright track.
            QCOMPARE(pane->progressLabel()->transform(), QTransform().rotate(90));
            QCOMPARE(pane->progressLabel()->frame().toRect(), QRect(QPoint(), pane->progressBg()->size()));
        }
        // White outlined in both forms, to read on the track's light end.
        const AttributedText text = pane->progressLabel()->attributedText();
        QCOMPARE(text.string(), label);
        QCOMPARE(text.ranges().size(), 1);
        QCOMPARE(text.ranges().first().attributes.strokeWidth.value_or(0), -10.0);
        QCOMPARE(text.ranges().first().attributes.strokeColor.value_or(QColor()), QColor(178, 110, 70));

        // A full track lights the prize's seat, round the prize; the next count below the
        // target puts it out again.
        QFETCH(bool, lit);
        const auto isLit = [pane] {
            return pane->centerGiftSeat()->imageName() == QLatin1String("NVFUNSDK.bundle/mall/frame_centergift_full");
        };
        QCOMPARE(isLit(), lit);
        QVERIFY(pane->centerGiftSeat()->geometry().contains(pane->centerGift()->geometry()));
        t.bind("13", turnTableMenu("13", wheelPrizes(8), 0, 10));
        QVERIFY(!isLit());
    }

    // The prize beside the track is claimed even before the track is full; the service's
    // "200" says "领取成功" and refreshes menu 13, a refusal only shows its message.
    // The landscape track's figure keeps off the rim of the track and of its fill, empty,
    // nearly full and full, at the sizes players use.
    void theTracksFigureKeepsOffItsRim_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("used");
        for (const QSize &size : {QSize(1024, 576), QSize(1334, 750), QSize(1920, 1080)})
            for (int used : {0, 9, 10})
                QTest::addRow("%dx%d, %d of 10", size.width(), size.height(), used) << size << used;
    }
    void theTracksFigureKeepsOffItsRim()
    {
        QFETCH(QSize, size);
        QFETCH(int, used);
        TurnTableFixture t(true, size);
        t.bind("13", turnTableMenu("13", wheelPrizes(8), used, 10));
        QCOMPARE(t.pane<NVSuperTurnTablePane>()->progressLabel()->text(), QString("%1/10").arg(used));
        QCOMPARE(layoutFindings("no inner margin", "progress_super"), QStringList());
    }

    void theCentrePrizeIsClaimedAndTheMenuRefreshed_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("granted") << true << "200" << "领取成功" << QStringList({"1:13"});
        QTest::newRow("granted, portrait") << false << "200" << "领取成功" << QStringList({"1:13"});
        QTest::newRow("refused") << true << "400" << "抽奖次数不足，暂不能领取" << QStringList();
        QTest::newRow("refused otherwise") << false << "500" << "抽奖次数不足，暂不能领取" << QStringList();
    }
    void theCentrePrizeIsClaimedAndTheMenuRefreshed()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, code);
        QFETCH(QString, toast);
        QFETCH(QStringList, events);
        TurnTableFixture t(landscape);
        t.f.service.route("/getprop/superprop",
                          answer(code, code == "200" ? "ok" : toast,
                                 QJsonObject{{"list", QJsonArray{prize("神兵碎片", 100, "2005")}}}));
        t.bind("13", turnTableMenu("13", wheelPrizes(8), 3, 10, prize("神兵碎片", 100, "2005")));
        NVSuperTurnTablePane *pane = t.pane<NVSuperTurnTablePane>();
        t.tap(pane->centerGift());
        QVERIFY(t.f.service.waitForRequests(1));
        const FakeRequest claim = t.f.service.requestsTo("/getprop/superprop").value(0);
        QCOMPARE(claim.formValue("menu_id"), QString("13"));
        QCOMPARE(claim.formValue("good_id"), QString("1"));
        QCOMPARE(claim.formValue("remarks"), QString("2005"));
        QVERIFY(TestSupport::waitFor([&] { return StatusToast::props().last() == toast; }));
        TestSupport::drainEvents();
        QCOMPARE(StatusToast::props().shown(), QStringList({toast}));
        QCOMPARE(t.events, events);
    }

    // A double tap claims once, with a slow reply or a fast one: after a grant, taps wait for
    // the menu the refresh binds; a refusal gives them back at once.
    void aDoubleTapClaimsTheCentrePrizeOnce()
    {
        TurnTableFixture t(true);
        const FakeReply granted = answer("200", "ok", QJsonObject{{"list", QJsonArray{prize("神兵碎片", 100, "2005")}}});
        const QJsonObject menu = turnTableMenu("13", wheelPrizes(8), 3, 10, prize("神兵碎片", 100, "2005"));
        t.f.service.route("/getprop/superprop", FakeReply::held(granted));
        t.bind("13", menu);
        NVSuperTurnTablePane *pane = t.pane<NVSuperTurnTablePane>();
        t.tap(pane->centerGift());
        t.tap(pane->centerGift());
        QVERIFY(pane->isClaiming());
        QVERIFY(TestSupport::waitFor([&] { return t.f.service.heldCount() == 1; }));
        t.f.service.releaseHeld();
        QVERIFY(TestSupport::waitFor([&] { return t.events == QStringList({"1:13"}); }));

        // Granted, and the refresh not bound yet: a tap sends nothing.
        t.f.service.route("/getprop/superprop", granted);
        QVERIFY(pane->isClaiming());
        t.tap(pane->centerGift());
        // Bound again: the next claim is the second request.
        t.bind("13", menu);
        QVERIFY(!pane->isClaiming());
        t.tap(pane->centerGift());
        t.tap(pane->centerGift());
        QVERIFY(TestSupport::waitFor([&] { return t.events.size() == 2; }));
        TestSupport::drainEvents();
        QCOMPARE(t.f.count("/getprop/superprop"), 2);

        // Refused: the next tap goes out at once.
        t.bind("13", menu);
        t.f.service.route("/getprop/superprop", answer("400", "抽奖次数不足，暂不能领取"));
        t.tap(pane->centerGift());
        QVERIFY(TestSupport::waitFor([&] { return !pane->isClaiming(); }));
        t.tap(pane->centerGift());
        QVERIFY(TestSupport::waitFor([&] { return t.f.count("/getprop/superprop") == 4; }));
    }

    // The hub shows the centre prize too; its tip reads it.
    void theHubShowsTheCentrePrize()
    {
        TurnTableFixture t(false);
        t.bind("13", turnTableMenu("13", wheelPrizes(8), 1, 10, prize("神兵碎片", 100, "2005", "合成神兵")));
        NVSuperTurnTablePane *pane = t.pane<NVSuperTurnTablePane>();
        t.tap(pane->centerImg());
        const auto tips = t.controller->currentCell()->findChildren<NVFloatTipView *>();
        QCOMPARE(tips.size(), 1);
        QCOMPARE(tips.first()->model().mid, QString("2005"));
        QCOMPARE(tips.first()->descLabel()->text(), QString("合成神兵"));
    }

    // An empty menu hides the track with the wheel, and the centre prize's seat with them; a
    // full one brings them back, the seat round the prize and under it.
    void anEmptyMenuHidesTheTrackWithTheWheel()
    {
        TurnTableFixture t(true);
        t.bind("13", turnTableMenu("13", QJsonArray()));
        NVPropsPaneCell *cell = t.controller->currentCell();
        NVSuperTurnTablePane *pane = t.pane<NVSuperTurnTablePane>();
        QVERIFY(cell->nosetLabel()->isVisible());
        for (QWidget *view : {static_cast<QWidget *>(pane->progressBg()), static_cast<QWidget *>(pane->turnableBg()),
                              static_cast<QWidget *>(pane->lotteryBtnOne()), static_cast<QWidget *>(pane->centerGiftSeat())})
            QVERIFY(!view->isVisible());
        t.bind("13", turnTableMenu("13", wheelPrizes(8), 2, 10));
        QVERIFY(!cell->nosetLabel()->isVisible());
        QVERIFY(pane->progressBg()->isVisible());
        QVERIFY(pane->turnableBg()->isVisible());
        QVERIFY(pane->centerGiftSeat()->isVisible());
        const QRect seat = pane->centerGiftSeat()->geometry();
        QVERIFY(seat.contains(pane->centerGift()->geometry()) && seat != pane->centerGift()->geometry());
        const QObjectList &stack = pane->centerGift()->parentWidget()->children();
        QVERIFY(stack.indexOf(pane->centerGiftSeat()) < stack.indexOf(pane->centerGift()));
        QCOMPARE(pane->progressLabel()->text(), QString("2/10"));
    }

    // The daily gift: claimed, its rewards in the reward pop-up, the claimed art, a refresh.
    void theDailyGiftIsClaimed_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("menuId");
        QTest::addColumn<QRectF>("claimedFrame");
        QTest::newRow("super, landscape") << true << "13" << QRectF(486, 305, 68, 55);
        QTest::newRow("welfare, portrait") << false << "12" << QRectF(307, 385, 68, 55);
    }
    void theDailyGiftIsClaimed()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, menuId);
        QFETCH(QRectF, claimedFrame);
        TurnTableFixture t(landscape);
        t.bind(menuId, turnTableMenu(menuId, wheelPrizes(8)));
        NVPropsPaneCell *cell = t.controller->currentCell();
        QVERIFY(TestSupport::waitFor([&] { return cell->dayGiftState() == NVPropsPaneCell::DayGift::Open; }));
        t.tap(cell->dayGiftImage());
        QVERIFY(t.f.service.waitForRequests(1));
        QCOMPARE(t.f.service.requestsTo("/getprop/daymenu").value(0).formValue("menu_id"), menuId);
        QVERIFY(TestSupport::waitFor([&] { return !t.events.isEmpty(); }));
        QCOMPARE(t.events, QStringList({"1:" + menuId}));
        QCOMPARE(cell->dayGiftImage()->currentBackgroundImage(), QString("NVFUNSDK.bundle/mall/img_float_giftgeted"));
        QCOMPARE(cell->dayGiftImage()->geometry(), NVScaleFrame(landscape, claimedFrame.x(), claimedFrame.y(),
                                                                claimedFrame.width(), claimedFrame.height()));
        QVERIFY(!cell->dayGiftImage()->isUserInteractionEnabled());
        const auto rewards = Window::keyWindow()->findChildren<NVCommonGiftView *>();
        QCOMPARE(rewards.size(), 1);
        QCOMPARE(rewards.first()->tiles().size(), 1);
        rewards.first()->dissmiss();
    }
};

H5HOST_TEST(SuperTurnTableTest)

#include "tst_superturntable.moc"
