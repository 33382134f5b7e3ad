/*
 * Checks the coupon, bill and top-up pages against the sandbox from two sides: the texts and row
 * heights a page shows, and the CashierBook the entries and coupons are kept in. Each test makes
 * its own SandboxFixture on a stage freshly built by init(), books entries where it needs them,
 * presents a page and polls until the reply has arrived. The fixture is a local of the test, so it
 * is gone before cleanup() drops the stage with its pages.
 */
#include "Button.h"
#include "CashierBook.h"
#include "ChannelScreens.h"
#include "DropDownMenu.h"
#include "Label.h"
#include "Sandbox.h"
#include "SandboxFixture.h"
#include "TJNavigationController.h"
#include "TJSuBillVC.h"
#include "TJSuCouponVC.h"
#include "TJSuMyCouponVC.h"
#include "TJSuPtbVC.h"
#include "TableView.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QDateTime>
#include <algorithm>
#include <functional>
#include <QTest>

namespace {
// A row without the key gives an empty text, so a position in the result is still the row's
// number; the coupon test passes indexOf's answer on to modelAt() on that ground.
QStringList values(TJRefreshViewController *list, const char *key)
{
    QStringList texts;
    for (const QVariant &row : list->dataSource())
        texts << row.toMap().value(key).toString();
    return texts;
}
} // namespace

// The wallet pages against the sandbox's channel server, as demo001.
class WalletSandboxTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_stage = std::make_unique<ChannelScreens::Stage>(); }
    void cleanup() { m_stage.reset(); }

    void aClaimedCouponLeavesTheCentreAndJoinsMyCoupons()
    {
        SandboxFixture sandbox;
        auto *centre = open(new TJSuCouponVC);
        QTRY_VERIFY(!centre->dataSource().isEmpty());
        // indexOf gives -1 when no coupon is left to claim, and the check below stops the test
        // before modelAt() sees it.
        const int row = int(values(centre, "is_get").indexOf("0"));
        QVERIFY(row >= 0);
        const qint64 cid = centre->modelAt(row).cid;
        QVERIFY(!sandbox.sandbox().cashier().ownedCoupon("demo001", cid));
        // The list is filled before the table reloads it.
        QTRY_COMPARE(centre->tableView()->rectForRow({0, row}).height(), 110.0);
        centre->getCoupon(row);
        // The claim is read from the same row's height, which goes from 110 to 0, so the index
        // found above is used again here.
        QTRY_COMPARE(centre->tableView()->rectForRow({0, row}).height(), 0.0);
        QVERIFY(sandbox.sandbox().cashier().ownedCoupon("demo001", cid));

        centre->navBtn()->click();
        m_stage->settle();
        auto *mine = qobject_cast<TJSuMyCouponVC *>(centre->navigationController()->viewControllers().last());
        QVERIFY(mine);
        QTRY_VERIFY(!mine->dataSource().isEmpty());
        QVERIFY(values(mine, "cid").contains(QString::number(cid)));
    }

    void theVoucherLogFiltersBySourceAndTheTopUpShowsTheBalance()
    {
        SandboxFixture sandbox;
        CashierBook &book = sandbox.sandbox().cashier();
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // The two entries differ in their source number, 1 and 2, which is what the menu's filter
        // tells apart below.
        book.addEntry("demo001", WalletEntry::Vouchers, true, 1, "50", "后台代充：补偿", now - 100);
        book.addEntry("demo001", WalletEntry::Vouchers, true, 2, "12", "金币兑换：1200金币", now - 50);
        auto *log = open(new TJSuBillVC);
        QTRY_VERIFY(values(log, "remark").contains("金币兑换：1200金币"));
        QVERIFY(values(log, "remark").contains("后台代充：补偿"));
        // The sandbox booked its own entry at start-up; the two booked after it are older,
        // and the log still lists newest first.
        QStringList times = values(log, "time");
        // Two entries booked here and the sandbox's own make three. Sorting a copy in descending
        // order gives the expected order without fixing a clock time in the test.
        QCOMPARE(times.size(), 3);
        std::sort(times.begin(), times.end(), std::greater<>());
        QCOMPARE(values(log, "time"), times);
        log->menu()->open();
        log->menu()->optionButtons().at(1)->click();
        // The second option leaves the entry booked with source 2 alone.
        QTRY_COMPARE(values(log, "remark"), QStringList{"金币兑换：1200金币"});

        auto *topUp = new TJSuPtbVC;
        TJNavigationController::presentAlone(topUp, log->navigationController(), false);
        m_stage->settle();
        QTRY_COMPARE(topUp->ptbL()->text(), QString("1000"));
    }

    // Lists without a source menu show every entry, whatever filter value the page sends.
    void theLogsWithoutAMenuListEveryEntryAfterATabSwitch_data()
    {
        QTest::addColumn<bool>("isPtb");
        QTest::addColumn<int>("kind");
        QTest::newRow("platform coins") << true << int(WalletEntry::PlatformCoins);
        QTest::newRow("star coins") << false << int(WalletEntry::StarCoins);
    }
    void theLogsWithoutAMenuListEveryEntryAfterATabSwitch()
    {
        QFETCH(bool, isPtb);
        QFETCH(int, kind);
        SandboxFixture sandbox;
        CashierBook &book = sandbox.sandbox().cashier();
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        book.addEntry("demo001", WalletEntry::Kind(kind), false, 0, "60", "游戏充值：月卡", now);
        auto *log = new TJSuBillVC;
        // The page is told its kind of coin before open() presents it; exactly one of the two
        // flags is set.
        log->setIsPtb(isPtb);
        log->setIsStars(!isPtb);
        open(log);
        // The second tab must list the entry booked above and nothing else, and the way back must
        // bring the sandbox's own grant into view.
        log->doTypeBtnClick(log->twoBtn());
        QTRY_COMPARE(values(log, "remark"), QStringList{"游戏充值：月卡"});
        log->doTypeBtnClick(log->oneBtn());
        QTRY_VERIFY(values(log, "remark").contains("后台发放"));
    }

private:
    template <class Page>
    Page *open(Page *page)
    {
        TJNavigationController::presentAlone(page, m_stage->root(), false);
        m_stage->settle();
        return page;
    }

    std::unique_ptr<ChannelScreens::Stage> m_stage;
};

H5HOST_TEST(WalletSandboxTest)

#include "tst_walletsandbox.moc"
