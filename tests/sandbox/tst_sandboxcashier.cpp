/*
 * Drives the application's payment calls against a local sandbox server and compares what comes
 * back with fixed amounts, messages and the server's own order records. The calls answer through
 * callbacks, so small helpers send one, wait for its answer and hand back a plain value. Account
 * and application id come from the ShareVale singleton: init sets demo001 before each test, a test
 * may switch them midway, and cleanup destroys the singleton so that nothing carries over. Each
 * test builds its own SandboxFixture before its first call and so starts from the seeded balances.
 * Within a test the steps build on each other, so moving one changes the balances expected after
 * it.
 */
#include "SandboxFixture.h"

#include "PaymentService.h"
#include "ShareVale.h"
#include "TJPayAPI.h"
#include "TestRegistry.h"

#include <QJsonArray>
#include <QTest>
#include <QUrlQuery>

namespace {

// Looks the singleton up on every use instead of keeping a reference, because cleanup destroys the
// instance between tests.
ShareVale &store()
{
    return *ShareVale::sharedInstance();
}

// Turns a call with an answer callback and an unreachable callback into a return value. Send is a
// template parameter so that callers can pass generic lambdas, whose callback parameters are auto.
template <typename Send>
QJsonValue replyOf(Send send)
{
    std::optional<QJsonValue> reply;
    // Both callbacks write to the local reply, so the wait below has to come before the return. An
    // unreachable server gives a string, which toObject() in the callers turns into an empty
    // object, and the value comparisons then fail.
    send([&reply](const QJsonValue &value) { reply = value; }, [&reply] { reply = QJsonValue(QStringLiteral("unreachable")); });
    TestSupport::waitFor([&] { return reply.has_value(); });
    // If the wait ends without an answer this is a null value, which also reads as an empty
    // object.
    return reply.value_or(QJsonValue());
}

// A refusal is wrapped in an object under "refused" so that it travels through the same answer
// callback. Such an object has no "code", which then reads as 0 and not as the 1 the tests expect.
QJsonObject payWays()
{
    return replyOf([](auto done, auto unreachable) {
               TJPayAPI::getPayWays(done, [done](const QString &m) { done(QJsonObject{{"refused", m}}); }, unreachable);
           })
        .toObject();
}

// Asks for the first page only, which is enough for the few entries a test makes. The screen value
// narrows some logs: a voucher payment shows under 1 and not under 2.
QJsonObject walletLog(const QString &path, qint64 screen = 0)
{
    return replyOf([&](auto done, auto unreachable) { TJPayAPI::getWalletLogWithPath(path, screen, 1, done, unreachable); })
        .toObject();
}

// A missing "c" or "lists" gives an empty array, so a test that expects no lines cannot tell an
// empty log from a failed request.
QJsonArray logLines(const QString &path, qint64 screen = 0)
{
    return walletLog(path, screen).value("c").toObject().value("lists").toArray();
}

// Reads the balance from the server by a fresh call, so it shows what the server debited or
// credited and not a value the client worked out. The outcome is not checked here; the caller's
// comparison with a number does that.
QString coinBalance()
{
    SandboxCalls::Outcome<GetMyPtbResult> outcome;
    TJPayAPI::GetMyPtbMoneyWithsuccess(outcome.success(), outcome.failed());
    outcome.wait();
    return outcome.result.ptb;
}

// Unlike the coin balance, which is a whole number such as "946", this one has two decimals, such
// as "45.00", and is compared as text.
QString voucherBalance()
{
    SandboxCalls::Outcome<GetMyDiscountResult> outcome;
    TJPayAPI::GetMyDiscountMoneyWithsuccess(outcome.success(), outcome.failed());
    outcome.wait();
    return outcome.result.discountNum;
}

// Places a web page order with a fixed discount of 0.90 and a fixed game order, so tests vary just
// the order number, the amounts and the coupon. The paid amount has to follow from the others: 6
// at 0.90 is 5.4. An empty cid means no coupon.
SandboxCalls::Outcome<NotifyServer> webOrder(const QString &number, const QString &money, const QString &realMoney,
                                             const QString &cid = QString())
{
    SandboxCalls::Outcome<NotifyServer> outcome;
    TJPayAPI::doH5PayWithMoney(money, realMoney, cid, number, "0.90", "zfb", "r1", "s1", "钻石", "60钻石", "agg-1",
                               outcome.success(), outcome.failed());
    outcome.wait();
    return outcome;
}

// Keeps the order of the reply, so comparing the lists checks the sorting as well as the contents.
QList<qint64> cids(const QJsonArray &coupons)
{
    QList<qint64> list;
    for (const QJsonValue &c : coupons)
        list << c.toObject().value("cid").toInteger();
    return list;
}

} // namespace

// The channel server's cashier and wallet, through the application's own payment calls.
class SandboxCashierTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function, thus before the fixture in the test body
    // exists.
    void init() { store().setUserName("demo001"); }
    void cleanup() { ShareVale::distroyInstance(); }

    void customerServiceRecordsAndTheOlderPayWays()
    {
        // The fixture comes first in each test because the calls after it need the running
        // sandbox.
        SandboxFixture f;
        SandboxCalls::Outcome<HelpQQAndTel> help;
        TJPayAPI::GetServiceQQAndPhonesuccess(help.success(), help.failed());
        QVERIFY(help.wait() && help.succeeded);
        QCOMPARE(help.result.QQ, QString("800012345"));
        QCOMPARE(help.result.TEL, QString("400-820-1234"));
        QCOMPARE(help.result.ttbRate, QString("10"));

        // demo001 has 23 records, 4 of them unpaid, newest first, ten a page.
        auto records = [](const QString &status, const QString &page) {
            SandboxCalls::Outcome<OrderRecords> outcome;
            TJPayAPI::payRecordsWithStatus(status, page, outcome.success(), outcome.failed());
            outcome.wait();
            return outcome;
        };
        auto orders = [](const OrderRecords &r) {
            QStringList ids;
            for (const OrderRecords &row : r.dataArray)
                ids << row.orderID;
            return ids;
        };
        const auto first = records("0", "1");
        QVERIFY(first.succeeded);
        QCOMPARE(first.result.dataArray.size(), 10);
        const OrderRecords &newest = first.result.dataArray.first();
        // Both time fields name the same moment: 1795320000 is 04:00 UTC, which is 12:00 at UTC+8.
        QCOMPARE(QStringList({newest.orderID, newest.amount, newest.Paytype, newest.creatSinceTime, newest.creatTime}),
                 QStringList({"PR2026110023", "648.00", "平台币", "1795320000", "2026-11-22 12:00:00"}));
        // An empty status lists the same as "0", all records: 23 less two full pages leaves 3 on
        // the third. A page past the end is an empty success, whereas page 0 below is refused.
        QCOMPARE(records("", "3").result.dataArray.size(), 3);
        QVERIFY(records("0", "4").result.dataArray.isEmpty());
        QCOMPARE(orders(records("2", "1").result),
                 QStringList({"PR2026110019", "PR2026110014", "PR2026110009", "PR2026110004"}));
        // With 4 of the 23 unpaid, 19 are paid, so the second page of ten holds 9.
        QCOMPARE(records("1", "2").result.dataArray.size(), 9);
        QCOMPARE(records("0", "0").message, QString("页码有误"));
        QCOMPARE(records("7", "1").message, QString("状态有误"));
        store().setUserName("nobody");
        QCOMPARE(records("0", "1").message, QString("用户不存在"));
        store().setUserName("demo002");
        QCOMPARE(orders(records("0", "1").result), QStringList({"PR2026120002", "PR2026120001"}));

        // The older call answers with the bare discount as a string; the newer pay ways reply
        // carries it as a number beside the balances.
        SandboxCalls::Outcome<QJsonValue> discount;
        TJPayAPI::GetPayWayssuccess(discount.success(), discount.failed());
        QVERIFY(discount.wait() && discount.succeeded);
        QCOMPARE(discount.result, QJsonValue("0.9"));

        // Another application is refused by every call that names it.
        store().setAppID("9999");
        SandboxCalls::Outcome<HelpQQAndTel> otherHelp;
        TJPayAPI::GetServiceQQAndPhonesuccess(otherHelp.success(), otherHelp.failed());
        QVERIFY(otherHelp.wait() && !otherHelp.succeeded);
        QCOMPARE(otherHelp.message, QString("应用不存在"));
        QCOMPARE(records("0", "1").message, QString("应用不存在"));
        SandboxCalls::Outcome<QJsonValue> otherWays;
        TJPayAPI::GetPayWayssuccess(otherWays.success(), otherWays.failed());
        QVERIFY(otherWays.wait() && !otherWays.succeeded);
        QCOMPARE(otherWays.message, QString("应用不存在"));
    }

    void walletPaymentsDebitTheBalancesAndFeedTheLogs()
    {
        SandboxFixture f;
        const QJsonObject ways = payWays();
        QCOMPARE(ways.value("code").toInt(), 1);
        QList<int> codes;
        for (const QJsonValue &way : ways.value("data").toArray())
            codes << way.toObject().value("z").toInt();
        // The order of the codes counts too, since whole lists are compared.
        QCOMPARE(codes, QList<int>({2, 3, 31, 32, 1, 4, 10}));
        QCOMPARE(ways.value("ttb").toInt(), 1000);
        QCOMPARE(ways.value("djq").toString(), QString("50.00"));
        QCOMPARE(ways.value("xingbi").toString(), QString("30.00"));
        QCOMPARE(ways.value("discount").toDouble(), 0.9);

        // 6 yuan at 0.9 is 54 coins. The payment status answers for the game order a wallet
        // payment pays ("y"), for its account only.
        const auto gameOrderPaid = [&f](const QString &gameOrder) {
            return f.channel("Pay/getUserSuccess", {{"z", store().userName()}, {"y", gameOrder}}).value("z").toInt() == 1;
        };
        // Asked before paying, so that the later yes can come only from this payment.
        QVERIFY(!gameOrderPaid("agg-1"));
        SandboxCalls::Outcome<PtbPay> coins;
        // Amounts here are in coins, ten to the yuan: 60 is the price, 54 the price after the
        // discount, and 1000 - 54 leaves 946.
        TJPayAPI::doPtbPayWithMoney("60", "54", "", "o1", "0.90", "r1", "s1", "钻石", "60钻石", "agg-1", coins.success(),
                                    coins.failedWithCode());
        QVERIFY(coins.wait() && coins.succeeded);
        QVERIFY(!coins.result.orderID.isEmpty());
        QCOMPARE(coinBalance(), QString("946"));
        QVERIFY(gameOrderPaid("agg-1"));
        QVERIFY(!gameOrderPaid("agg-9"));
        store().setUserName("demo002");
        QVERIFY(!gameOrderPaid("agg-1"));
        store().setUserName("demo001");
        QCOMPARE(logLines("Userexpand/payptblog").first().toObject().value("money").toString(), QString("54"));

        // The voucher payment takes the coupon off, without the discount, and uses the coupon up.
        SandboxCalls::Outcome<DiscountPayWay> vouchers;
        // Coupon 1 is worth 1, so 6 - 1 = 5 is due in full and the vouchers go from 50.00 to
        // 45.00. With the 0.9 discount applied the amount would be 4.5.
        TJPayAPI::doDjqPayWithMoney("6", "5", "1", "", "r1", "s1", "钻石", "60钻石", "agg-2", vouchers.success(),
                                    vouchers.failedWithCode());
        QVERIFY(vouchers.wait() && vouchers.succeeded);
        QCOMPARE(voucherBalance(), QString("45.00"));
        QCOMPARE(logLines("Sdkhome/paydjqlog", 1).first().toObject().value("money").toString(), QString("5.00"));
        QVERIFY(logLines("Sdkhome/paydjqlog", 2).isEmpty());
        std::optional<QJsonArray> coupons;
        // This call has a single callback and no failure path, so the optional tells an empty
        // coupon list from no answer at all. Coupon 1 is spent by now, which leaves 4.
        TJPayAPI::getCouponsWithMoney("6", [&](const QJsonArray &c) { coupons = c; });
        QVERIFY(TestSupport::waitFor([&] { return coupons.has_value(); }));
        QCOMPARE(cids(*coupons), QList<qint64>({4}));
        const QJsonObject used = replyOf([](auto done, auto unreachable) {
                                     // Status "0" asks for the used coupons; the coupon centre
                                     // test asks for the unused ones with "1".
                                     TJPayAPI::getMyCouponsWithStatus("0", 1, done, unreachable);
                                 }).toObject();
        QCOMPARE(cids(used.value("lists").toArray()), QList<qint64>({1}));

        // Refusals leave the balances alone.
        const struct {
            const char *name;
            std::function<void(TJAPICommon::FailedWithCode)> pay;
            QString message;
            int code;
        } refusals[] = {
            {"more star coins than held",
             [](auto failed) { TJPayAPI::doStarsPayWithMoney("60", "60", "", "", "r1", "s1", "钻石", "", "", {}, failed); },
             "星币余额不足", 2},
            {"a used coupon",
             [](auto failed) { TJPayAPI::doDjqPayWithMoney("6", "5", "1", "", "r1", "s1", "钻石", "", "", {}, failed); },
             "抵扣券不可用", 0},
            {"a paid amount that does not follow",
             [](auto failed) { TJPayAPI::doDjqPayWithMoney("6", "1", "", "", "r1", "s1", "钻石", "", "", {}, failed); },
             "金额有误", 0},
        };
        for (const auto &refusal : refusals) {
            SandboxCalls::Outcome<DiscountPayWay> outcome;
            refusal.pay(outcome.failedWithCode());
            QVERIFY2(outcome.wait() && !outcome.succeeded, refusal.name);
            QCOMPARE(outcome.message, refusal.message);
            QCOMPARE(outcome.code.toInt(), refusal.code);
        }
        // The star coins were never debited in this test, so their balance is the seeded one and
        // their log has no lines.
        QCOMPARE(payWays().value("xingbi").toString(), QString("30.00"));
        QCOMPARE(voucherBalance(), QString("45.00"));
        QVERIFY(logLines("Sdkhome/paystarcoinlog").isEmpty());
    }

    // A wallet payment carries the client's order number: sent again (after its answer was
    // lost), by any wallet, it is refused as paid and debits nothing; the status knows it paid.
    void aSecondDebitOfAPaidOrderIsRefused()
    {
        SandboxFixture f;
        // The two wallets answer with different result types, so the lambda reduces both to
        // success, message and code. The star coin amount of 6 is well within the 30.00 held,
        // which leaves the repeated number as the reason for a refusal.
        const auto pay = [](const QString &number, const QString &style) {
            SandboxCalls::Outcome<DiscountPayWay> outcome;
            if (style == "ptb") {
                SandboxCalls::Outcome<PtbPay> coins;
                TJPayAPI::doPtbPayWithMoney("60", "54", "", number, "0.90", "r1", "s1", "钻石", "", "agg-7",
                                            coins.success(), coins.failedWithCode());
                coins.wait();
                return std::make_tuple(coins.succeeded, coins.message, coins.code);
            }
            TJPayAPI::doStarsPayWithMoney("6", "6", "", number, "r1", "s1", "钻石", "", "agg-7", outcome.success(),
                                          outcome.failedWithCode());
            outcome.wait();
            return std::make_tuple(outcome.succeeded, outcome.message, outcome.code);
        };
        QVERIFY(std::get<0>(pay("W-1", "ptb")));
        QCOMPARE(coinBalance(), QString("946"));
        // The first repeat comes from the wallet that paid and the second from another one. Both
        // must be refused, because the order number is what identifies the payment, not the
        // wallet.
        for (const QString style : {"ptb", "xb"}) {
            const auto [succeeded, message, code] = pay("W-1", style);
            QVERIFY2(!succeeded, qPrintable(style));
            QCOMPARE(message, QString("订单已支付"));
            QCOMPARE(code.toInt(), int(TJPayAPI::kAlreadyPaidStatus));
            QVERIFY(TJPayAPI::isAlreadyPaid(code));
        }
        QCOMPARE(coinBalance(), QString("946"));
        QCOMPARE(payWays().value("xingbi").toString(), QString("30.00"));
        // One line in the log shows that the refused repeat was not recorded as a payment either.
        QCOMPARE(logLines("Userexpand/payptblog").size(), 1);
        // Asked by the client's order number under "x" here, where the wallet test asks by the
        // game order under "y".
        QCOMPARE(f.channel("Pay/getUserSuccess", {{"z", store().userName()}, {"x", "W-1"}}).value("z").toInt(), 1);
        // Another order of the same game order is another debit.
        QVERIFY(std::get<0>(pay("W-2", "ptb")));
        QCOMPARE(coinBalance(), QString("892"));
    }

    void statusPollAnswersForTheNamedOrderOnly()
    {
        SandboxFixture f;
        const auto first = webOrder("A-1", "6", "5.4");
        const auto second = webOrder("A-2", "6", "5.4");
        QVERIFY(first.succeeded && second.succeeded);
        // The expected value is an optional holding false, so a poll that got no answer fails here
        // instead of passing as unpaid.
        QCOMPARE(SandboxCalls::paymentConfirmed("A-1"), std::optional<bool>(false));
        // The order turns paid when its page is used, not when it is placed; A-2 stays unpaid
        // although its account and game order are the same.
        QCOMPARE(f.press(first.result.url, "pay").status, 200);
        QCOMPARE(SandboxCalls::paymentConfirmed("A-1"), std::optional<bool>(true));
        QCOMPARE(SandboxCalls::paymentConfirmed("A-2"), std::optional<bool>(false));
        // Asked by the user name alone, the earlier paid order answers for the unpaid one.
        QCOMPARE(f.channel("Pay/getUserSuccess", {{"z", "demo001"}}).value("z").toInt(), 1);

        QCOMPARE(f.press(second.result.url, "cancel").status, 200);
        // The state is read from the server because the poll cannot show it: it answered false for
        // A-2 before the cancel and does so after it.
        QVERIFY(f.sandbox().cashier().order("A-2")->state == CashierOrder::State::Cancelled);
        QCOMPARE(SandboxCalls::paymentConfirmed("A-2"), std::optional<bool>(false));
        // A settled order is not settled again.
        QCOMPARE(f.press(second.result.url, "pay").status, 409);
        QCOMPARE(SandboxCalls::paymentConfirmed("A-2"), std::optional<bool>(false));
        // Another account's poll never sees this account's order.
        store().setUserName("demo002");
        QCOMPARE(SandboxCalls::paymentConfirmed("A-1"), std::optional<bool>(false));
    }

    void ordersAreCheckedAndAFullyCoveredOneIsPaidAtOnce()
    {
        SandboxFixture f;
        // This order must exist before the loop, as the first row uses its number again.
        QVERIFY(webOrder("B-1", "6", "5.4").succeeded);
        // Each row breaks one rule, except the last. B-3 pays 6 where 6 x 0.9 = 5.4 is due. B-5
        // has the right amount, since the coupon comes off before the discount, (5 - 1) x 0.9 =
        // 3.6, so it is the coupon that is refused. B-6 owes nothing and is paid without a page.
        const struct {
            const char *name;
            QString number, money, realMoney, cid, message;
        } rows[] = {
            {"number taken", "B-1", "6", "5.4", "", "订单号已存在"},
            {"no number", "", "6", "5.4", "", "订单号不能为空"},
            {"amount not a number", "B-2", "6元", "5.4", "", "金额有误"},
            {"discount left out", "B-3", "6", "6", "", "金额有误"},
            {"coupon not owned", "B-4", "30", "22.5", "2", "抵扣券不可用"},
            {"coupon under its threshold", "B-5", "5", "3.6", "1", "抵扣券不可用"},
            {"coupon covers it all", "B-6", "6", "0", "4", "11"},
        };
        for (const auto &row : rows) {
            const auto outcome = webOrder(row.number, row.money, row.realMoney, row.cid);
            // Checking done as well keeps an order that got no answer from counting as refused.
            // B-6 belongs in this loop because a fully covered order also arrives through the
            // failure callback, with "11" as its message.
            QVERIFY2(outcome.done && !outcome.succeeded, row.name);
            QCOMPARE(outcome.message, row.message);
        }
        // The server shows what the failure callback cannot: B-6 is paid and its coupon used,
        // while the refused B-3 left no order behind.
        QVERIFY(f.sandbox().cashier().order("B-6")->state == CashierOrder::State::Paid);
        QVERIFY(f.sandbox().cashier().ownedCoupon("demo001", 4)->used);
        QVERIFY(!f.sandbox().cashier().order("B-3"));

        // The official page order answers in its own keys.
        SandboxCalls::Outcome<NotifyServer> official;
        // Coupon 4 was used up by B-6 just above, so the same coupon and amount are refused here.
        TJPayAPI::doWxPayWithMoney("6", "0", "4", "B-7", "0.90", "r1", "s1", "钻石", "", "", "wxh5/h5pay",
                                   official.success(), official.failed());
        QVERIFY(official.wait());
        QCOMPARE(official.message, QString("抵扣券不可用"));
    }

    void topUpsCreditCoinsWhenTheirPagePays()
    {
        SandboxFixture f;
        SandboxCalls::Outcome<AlipayInfo> app;
        TJPayAPI::doBuyPtbByAlipayWithMoney("10", app.success(), app.failed());
        QVERIFY(app.wait() && app.succeeded);
        const QString orderString = app.result.signStr;
        // The order number is read out of the signed order string, to be compared later with the
        // one in the return link.
        const QString number = PaymentService::orderNumberOf(orderString);
        QVERIFY(!number.isEmpty());
        // The page address is itself a value inside the order string, so it has to be decoded
        // before a query can be added to it.
        const QString gateway = QUrlQuery(orderString).queryItemValue("gateway", QUrl::FullyDecoded);
        // The order string has its own ampersands and equals signs; without the encoding the
        // server would read its parts as separate parameters.
        const auto pageFor = [&](const QString &text, const QString &scheme) {
            return gateway + "?order_string=" + QUrl::toPercentEncoding(text) + "&return_scheme=" + QUrl::toPercentEncoding(scheme);
        };
        // The provider returns only to the application the order was made for, and only for
        // the order as the server signed it.
        QCOMPARE(f.get(pageFor(orderString, "TarvoCmsAliPayScheme9999")).status, 400);
        // The string is copied before the replace, so the signed original stays usable for the
        // payment below. Changing 10 to 1 no longer fits the signature.
        QCOMPARE(f.get(pageFor(QString(orderString).replace("total_amount=10", "total_amount=1"), "TarvoCmsAliPayScheme3001")).status, 400);

        const SandboxClient::Reply settled = f.press(pageFor(orderString, "TarvoCmsAliPayScheme3001"), "pay");
        QCOMPARE(SandboxClient::link(settled.body, "return"),
                 "TarvoCmsAliPayScheme3001://safepay/?resultStatus=9000&memo=&orderNumber=" + number);
        // 10 yuan buys 100 coins at ten to the yuan, on top of the seeded 1000. The two refused
        // pages before it added nothing.
        QCOMPARE(coinBalance(), QString("1100"));
        QCOMPARE(logLines("Userexpand/getptblog").first().toObject().value("money").toString(), QString("100"));

        // The WeChat top-up goes through the official page, which wants the configured Referer.
        SandboxCalls::Outcome<NotifyServer> wx;
        TJPayAPI::doBuyPtbByWxWithMoney("6", wx.success(), wx.failed());
        QVERIFY(wx.wait() && wx.succeeded);
        // A plain get does not pass the Referer check, so the page is refused.
        QCOMPARE(f.get(wx.result.url).status, 403);
        // The provider checks the Referer's host: the web engine's address form of it passes,
        // another host does not.
        for (const auto &[referer, status] : {std::pair{QByteArray("http://127.0.0.1/"), 200},
                                              std::pair{QByteArray("http://127.0.0.2/"), 403}}) {
            UrlRequest asAddress = TJPayAPI::officialPageRequest(wx.result.url);
            // Replaces the whole header list, so the Referer under test is the only one sent.
            asAddress.headers = {{"Referer", referer}};
            QCOMPARE(f.fetch(asAddress).status, status);
        }
        // An address that is escaped already goes out as it is, not escaped a second time.
        const QString escapedUrl = wx.result.url + "&from=https%3A%2F%2Fgame.example%2Fpay";
        const UrlRequest request = TJPayAPI::officialPageRequest(escapedUrl);
        QCOMPARE(request.url.toString(QUrl::FullyEncoded), escapedUrl);
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.timeoutMs, 60000);
        const SandboxClient::Reply page = f.fetch(request);
        QCOMPARE(page.status, 200);
        // Opening the page credits nothing. The coins come when its pay link is followed: 6 yuan
        // is 60 coins, from 1100 to 1160.
        QCOMPARE(coinBalance(), QString("1100"));
        QCOMPARE(f.get(SandboxClient::link(page.body, "pay")).status, 200);
        QCOMPARE(coinBalance(), QString("1160"));
        QCOMPARE(logLines("Userexpand/getptblog").size(), 3); // two top-ups and the seeded coins
    }

    void couponCentreClaimsOnceEach()
    {
        SandboxFixture f;
        const QJsonObject offers = replyOf([](auto done, auto unreachable) { TJPayAPI::getCouponLists(done, unreachable); })
                                       .toObject();
        QCOMPARE(offers.value("a").toInt(), 1);
        QStringList claimed;
        // Going through a variant gives the same text whether the server sends cid as a number or
        // as a string. After the colon, "1" marks a coupon the account already has.
        for (const QJsonValue &offer : offers.value("c").toObject().value("data").toArray())
            claimed << offer.toObject().value("cid").toVariant().toString() + ":" + offer.toObject().value("is_get").toString();
        QCOMPARE(claimed, QStringList({"1:1", "2:0", "3:0", "4:1"}));

        // Folds success and refusal into one text. The callbacks write to a local, so the wait
        // must end before the return, and an answer that never comes leaves the text empty, which
        // matches none of the expected ones.
        const auto claim = [](const std::function<void(std::function<void()>, TJAPICommon::Failed)> &send) {
            QString answer;
            send([&] { answer = "claimed"; }, [&](const QString &m) { answer = m; });
            TestSupport::waitFor([&] { return !answer.isEmpty(); });
            return answer;
        };
        QCOMPARE(claim([](auto s, auto f) { TJPayAPI::getCouponWithCid(2, s, f); }), QString("claimed"));
        QCOMPARE(claim([](auto s, auto f) { TJPayAPI::getCouponWithCid(2, s, f); }), QString("您已领取过该抵扣券"));
        QCOMPARE(claim([](auto s, auto f) { TJPayAPI::getCouponWithCid(99, s, f); }), QString("抵扣券不存在"));
        // Coupon 3 is the one still open here, since 1 and 4 were held from the start and 2 was
        // claimed above. That leaves nothing for the second call.
        QCOMPARE(claim([](auto s, auto f) { TJPayAPI::getAllCoupons(s, f); }), QString("claimed"));
        QCOMPARE(claim([](auto s, auto f) { TJPayAPI::getAllCoupons(s, f); }), QString("暂无可领取的抵扣券"));

        const QJsonObject mine = replyOf([](auto done, auto unreachable) {
                                     TJPayAPI::getMyCouponsWithStatus("1", 1, done, unreachable);
                                 }).toObject();
        // The coupons held from the start come first, then the claimed ones in the order they were
        // claimed.
        QCOMPARE(cids(mine.value("lists").toArray()), QList<qint64>({1, 4, 2, 3}));
        QCOMPARE(mine.value("total_page").toInt(), 1);
    }
};

H5HOST_TEST(SandboxCashierTest)

#include "tst_sandboxcashier.moc"
