/*
 * Starts a payment by building a page address from the order string and opening it, and later
 * reads the URL that comes back into a result map. The two halves share no state: a returned
 * result goes to the standby callback passed along with the URL, not to the completion given to
 * payOrder(). An order that fails the checks is refused before any page is opened.
 */
#include "PaymentService.h"

#include "Application.h"
#include "Log.h"

#include <QUrl>
#include <QUrlQuery>

const QString PaymentService::ResultStatusKey = QStringLiteral("resultStatus");
const QString PaymentService::MemoKey = QStringLiteral("memo");
const QString PaymentService::OrderNumberKey = QStringLiteral("orderNumber");

namespace {

QString pairValue(const QString &encoded, const QString &key)
{
    return QUrlQuery(encoded).queryItemValue(key, QUrl::FullyDecoded);
}

QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

PaymentService &PaymentService::defaultService()
{
    static PaymentService service;
    return service;
}

QString PaymentService::orderNumberOf(const QString &orderString)
{
    return pairValue(orderString, QStringLiteral("order_no"));
}

void PaymentService::payOrder(const QString &orderString, const QString &fromScheme, Completion completion)
{
    const QString gateway = pairValue(orderString, QStringLiteral("gateway"));
    const auto refused = [&](const QString &memo) {
        qCWarning(lcPlatform) << "payment not started:" << memo;
        if (completion)
            completion({{ResultStatusKey, QStringLiteral("6002")}, {MemoKey, memo}, {OrderNumberKey, orderNumberOf(orderString)}});
    };
    const QUrl gatewayUrl(gateway);
    // Only a web page: a gateway of another scheme could hand a made-up result straight back.
    const QString scheme = gatewayUrl.scheme().toLower();
    // An order string without a gateway fails here too, since an empty address has an empty
    // scheme.
    if (!gatewayUrl.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || fromScheme.isEmpty() || orderNumberOf(orderString).isEmpty()) {
        refused(QStringLiteral("订单信息有误"));
        return;
    }
    // Both values are percent-encoded, so the "&" and "=" inside the order string stay part of
    // order_string and do not split into parameters of the page.
    const QString page = gateway + (gateway.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?'))
        + QStringLiteral("order_string=") + encoded(orderString) + QStringLiteral("&return_scheme=") + encoded(fromScheme);
    Application::sharedApplication().openURL(RawURL(page), [refused](bool opened) {
        if (!opened)
            refused(QStringLiteral("无法打开支付页面"));
    });
}

void PaymentService::processOrderWithPaymentResult(const RawURL &url, Completion standby)
{
    if (url.host() != QLatin1String("safepay"))
        return;
    const QString text = url.text();
    const qsizetype mark = text.indexOf(QLatin1Char('?'));
    QString query = mark < 0 ? QString() : text.mid(mark + 1);
    // The fragment is not part of the last value: "memo=a#top" is read as "memo=a".
    query = query.left(query.indexOf(QLatin1Char('#')) < 0 ? query.size() : query.indexOf(QLatin1Char('#')));
    QVariantMap result;
    for (const QString &key : {ResultStatusKey, MemoKey, OrderNumberKey}) {
        // A key the URL lacks stays out of the map, so absent differs from present but empty.
        if (QUrlQuery(query).hasQueryItem(key))
            result.insert(key, pairValue(query, key));
    }
    if (standby)
        standby(result);
}
