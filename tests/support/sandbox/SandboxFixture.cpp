/*
 * Turns the callback-style calls of the application into blocking ones for tests: a request is
 * sent, the wait runs until a callback stores an answer, and the answer comes back as a plain
 * value. Building the fixture starts a sandbox and overrides the three service addresses in
 * Settings, which the client reads anew at each use. The sign-in steps feed each other: the row
 * from the channel check-in supplies the aggregation sign-in, and the super_user_id from there
 * signs the role report. An answer that is missing or is not a JSON object shows up as an empty
 * object.
 */
#include "SandboxFixture.h"

#include "AggregationSignature.h"
#include "Json.h"
#include "NetWorkManager.h"
#include "PercentEncoding.h"
#include "Settings.h"
#include "TJPayAPI.h"
#include "TamHrzNetTool.h"
#include "UrlSession.h"
#include "Value.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

namespace {

// The first callback ends the wait, whether it came from a success or a failure block. Failure
// blocks pass a null QJsonValue, which still counts as a reply, so a failed call returns an empty
// object at once and without the warning.
QJsonObject awaited(const std::function<void(std::function<void(const QJsonValue &)>)> &send)
{
    std::optional<QJsonValue> reply;
    send([&reply](const QJsonValue &value) { reply = value; });
    if (!TestSupport::waitFor([&] { return reply.has_value(); }))
        qWarning("no reply from the sandbox");
    return reply.value_or(QJsonValue()).toObject();
}

} // namespace

QJsonObject SandboxClient::Reply::json() const
{
    // A body that does not parse and one holding an array both give an empty object, so look at
    // status and body to tell them from a real empty reply.
    return Json::parse(body).value_or(QJsonValue()).toObject();
}

QString SandboxClient::aggregationBase()
{
    return Settings::value("services", "aggregation_base");
}

QString SandboxClient::propsBase()
{
    return Settings::value("services", "props_base");
}

QString SandboxClient::channelBase()
{
    return Settings::value("services", "channel_base");
}

namespace {

SandboxData defaultData()
{
    QString error;
    auto data = SandboxData::load(SandboxData::defaultFolder(), &error);
    // qFatal ends the process, so past this check the optional holds data and can be dereferenced.
    if (!data)
        qFatal("sandbox data: %s", qPrintable(error));
    return std::move(*data);
}

} // namespace

SandboxData sandboxDataWithoutLuckyGift()
{
    SandboxData data = defaultData();
    // value() returns a copy of the nested object, so the changed copy has to be inserted back
    // under the same key; otherwise boot would keep its old status.
    QJsonObject time = data.props.boot.value(QStringLiteral("time")).toObject();
    time.insert(QStringLiteral("luck_win_status"), 0);
    data.props.boot.insert(QStringLiteral("time"), time);
    return data;
}

SandboxFixture::SandboxFixture()
    : SandboxFixture(defaultData())
{
}

SandboxFixture::SandboxFixture(SandboxData data)
{
    QString error;
    // The clock scope is declared before m_sandbox, so it is already built when the sandbox is
    // made and started.
    m_sandbox = std::make_unique<Sandbox>(std::move(data));
    if (!m_sandbox->start({}, &error))
        qFatal("sandbox: %s", qPrintable(error));
    // The addresses are asked for only after start() has succeeded, because the ports are picked
    // from the free ones rather than fixed.
    Settings::setOverride("services", "aggregation_base", m_sandbox->aggregationBase());
    Settings::setOverride("services", "props_base", m_sandbox->propsBase());
    Settings::setOverride("services", "channel_base", m_sandbox->channelBase());
}

SandboxFixture::~SandboxFixture()
{
    // A destructor's body runs before the members are destroyed, so the reset happens while the
    // sandbox and the clock scope still exist. m_sandbox goes next, then the clock scope.
    TestSupport::resetProcessState();
}

SandboxClient::Reply SandboxClient::post(const QString &url, const QByteArray &contentType, const QByteArray &body)
{
    UrlRequest request;
    request.url = QUrl(url);
    request.method = "POST";
    request.headers = {{"Content-Type", contentType}};
    request.body = body;
    std::optional<UrlResponse> response;
    UrlSession::shared().dataTask(request, [&response](const UrlResponse &r) { response = r; });
    TestSupport::waitFor([&] { return response.has_value(); });
    Reply reply;
    // Without a response the status stays 0, which no HTTP answer carries.
    if (!response)
        return reply;
    reply.status = response->statusCode;
    reply.body = response->body;
    for (const auto &header : response->headers) {
        // HTTP header names ignore case, so content-type matches too. If the header is repeated,
        // the last one is kept.
        if (header.first.compare("Content-Type", Qt::CaseInsensitive) == 0)
            reply.contentType = header.second;
    }
    return reply;
}

SandboxClient::Reply SandboxClient::postForm(const QString &url, const Form &form)
{
    // Fields go out in the order of the list and a repeated key is sent twice: a=1 followed by b=2
    // gives a=1&b=2.
    QList<QByteArray> pairs;
    for (const auto &[key, value] : form)
        pairs << PercentEncoding::form(key) + '=' + PercentEncoding::form(value);
    return post(url, "application/x-www-form-urlencoded", pairs.join('&'));
}

SandboxClient::Reply SandboxClient::get(const QString &url)
{
    UrlRequest request;
    request.url = QUrl(url);
    return fetch(request);
}

QString SandboxClient::link(const QByteArray &page, const QString &id)
{
    // The id is escaped so that its characters match literally. The pattern needs id as the first
    // attribute and href right after it; a page that orders them otherwise yields an empty string.
    const QRegularExpression anchor(QStringLiteral("<a id=\"%1\" href=\"([^\"]*)\"").arg(QRegularExpression::escape(id)));
    const QRegularExpressionMatch match = anchor.match(QString::fromUtf8(page));
    if (!match.hasMatch())
        return QString();
    // The href is HTML-escaped in the page, so /p?x=1&amp;y=2 has to become /p?x=1&y=2 before it
    // can be requested.
    return match.captured(1).replace(QLatin1String("&amp;"), QLatin1String("&")).replace(QLatin1String("&quot;"), QLatin1String("\""));
}

SandboxClient::Reply SandboxClient::press(const QString &pageUrl, const QString &button)
{
    // The page is fetched first because the button's address is read from its markup. That address
    // is then requested as it stands, not resolved against pageUrl, so it must be absolute. An
    // unknown button gives a Reply with status 0 and sends no second request.
    const QString href = link(get(pageUrl).body, button);
    if (href.isEmpty())
        return {};
    return get(href);
}

SandboxClient::Reply SandboxClient::fetch(const UrlRequest &request)
{
    std::optional<UrlResponse> response;
    UrlSession::shared().dataTask(request, [&response](const UrlResponse &r) { response = r; });
    TestSupport::waitFor([&] { return response.has_value(); });
    // Only status and body are filled here; contentType stays empty, unlike in post().
    Reply reply;
    if (response) {
        reply.status = response->statusCode;
        reply.body = response->body;
    }
    return reply;
}

QJsonObject SandboxClient::channel(const QString &path, const QVariantMap &parameters)
{
    return awaited([&](auto done) {
        NetWorkManager::sharedInstance().PostCouponURL(path, parameters, done,
                                                       [done](const UrlResponse &) { done(QJsonValue()); });
    });
}

QJsonObject SandboxClient::channelPlain(const QString &path, const QVariantMap &parameters)
{
    return awaited([&](auto done) {
        TamHrzNetTool::sharedTool().PostWithURLString(path, parameters, done,
                                                      [done](const UrlResponse &) { done(QJsonValue()); });
    });
}

QJsonObject SandboxClient::checkIn(const QString &account, const QString &subUsername)
{
    const QJsonObject list =
        channel("login/xiaohao", {{"z", account}, {"c", "3001"}, {"e", "demo"}, {"f", "2001"}, {"t", "ios"}});
    QJsonObject row;
    // The loop does not stop at a match, so the last row with this username wins. With no match
    // the row stays empty, and the check-in below is still sent.
    for (const QJsonValue &entry : list.value("data").toArray()) {
        if (entry.toObject().value("username").toString() == subUsername)
            row = entry.toObject();
    }
    const QJsonObject check = channelPlain("Index/adddllog", {{"username", account}, {"cpsId", "demo"},
                                                             {"gid", "3001"}, {"xh", subUsername},
                                                             {"login_device", "3"}, {"imeil", "idfa"}});
    // A refused check-in only warns, and the row is returned all the same, so a test sees the
    // refusal in its later steps.
    if (check.value("a").toInt() != 1)
        qWarning("sub-account %s not checked in: %s", qPrintable(subUsername),
                 qPrintable(check.value("b").toString()));
    return row;
}

QJsonObject SandboxClient::aggregationSignIn(const QJsonObject &row)
{
    // The row's fields change names on the way: sign is sent as token, username as uid and
    // login_time as channel_code. An empty row sends empty strings.
    return postForm(aggregationBase() + "/login/index",
                    {{"game_id", "1001"},
                     {"token", row.value("sign").toString()},
                     {"platform_id", "256"},
                     {"uid", row.value("username").toString()},
                     {"channel_code", row.value("login_time").toString()},
                     {"os_type", "2"}})
        .json();
}

NVJSuperRoleModel SandboxClient::reportedRole()
{
    const QString user =
        aggregationSignIn(checkIn("demo001", "xh100001")).value("data").toObject().value("super_user_id").toString();
    const QString key = Settings::value("aggregation", "sign_key");
    // The signature covers the user, game, service and random values, so those literals must be
    // the same in the form and in the roleSign() call.
    const QJsonObject reply =
        postForm(aggregationBase() + "/role/index",
                 {{"super_user_id", user}, {"game_id", "1001"}, {"service_id", "S1"}, {"service_name", "一区"},
                  {"role_id", "R7"}, {"role_name", "勇者"}, {"role_level", "25"}, {"random", "12345"},
                  {"sign", AggregationSignature::roleSign(user, "1001", "S1", "12345", key)}})
            .json();
    NVJSuperRoleModel role;
    role.super_user_id = user;
    // The role_id in the reply is kept as superrole_id, while role_id stays the reported R7.
    // propsMenuInfo() sends the former.
    role.superrole_id = Value::text(reply.value("data").toObject().value("role_id"));
    role.role_id = "R7";
    role.service_id = "S1";
    role.service_name = "一区";
    role.role_name = "勇者";
    role.role_level = "25";
    role.game_id = "1001";
    role.platform_id = "256";
    return role;
}

QJsonObject SandboxClient::propsMenuInfo(const NVJSuperRoleModel &role, const QString &menuId)
{
    // For the role from reportedRole() the query starts game_id=1001&server_id=S1, followed by the
    // superrole_id under the name role_id.
    const QList<QPair<QString, QString>> fields{{"game_id", role.game_id},
                                                {"server_id", role.service_id},
                                                {"role_id", role.superrole_id},
                                                {"menu_id", menuId}};
    QStringList pairs;
    for (const auto &[key, value] : fields)
        pairs << key + '=' + QString::fromLatin1(PercentEncoding::form(value));
    return get(propsBase() + "/newmenu/index?" + pairs.join('&'))
        .json()
        .value("data")
        .toObject()
        .value("menu_info")
        .toObject();
}

QJsonObject SandboxClient::takeOrder(const QJsonObject &o)
{
    const QString key = Settings::value("aggregation", "sign_key");
    // toString() gives an empty string for a JSON number, so the order's fields, money included,
    // must be strings. The order number is used twice, in the form and in the signature, and has
    // to be the same in both.
    const QString sn = o.value("game_order_sn").toString();
    return postForm(aggregationBase() + "/order/index",
                    {{"good_id", o.value("good_id").toString()}, {"good_name", o.value("good_name").toString()},
                     {"platform_id", "256"}, {"game_id", "1001"}, {"game_order_sn", sn},
                     {"super_user_id", o.value("super_user_id").toString()}, {"money", o.value("money").toString()},
                     {"service_id", o.value("service_id").toString()},
                     {"service_name", o.value("service_name").toString()},
                     {"role_id", o.value("role_id").toString()}, {"role_name", o.value("role_name").toString()},
                     {"remark", o.value("remark").toString()}, {"random", "54321"},
                     {"sign", AggregationSignature::orderSign(o.value("super_user_id").toString(), "256", sn,
                                                               "1001", "54321", key)}})
        .json();
}

std::optional<bool> SandboxCalls::paymentConfirmed(const QString &orderNumber)
{
    std::optional<bool> answer;
    // Kept apart from answer because the failure block has no value to store: it ends the wait and
    // leaves answer empty, which differs from false, the answer for an unpaid order.
    bool done = false;
    TJPayAPI::getUserSuccessWithOrderNumber(
        orderNumber,
        [&](bool paid) {
            answer = paid;
            done = true;
        },
        [&] { done = true; });
    TestSupport::waitFor([&] { return done; });
    return answer;
}
