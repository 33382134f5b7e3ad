/*
 * Answers each request to the channel server by its path: fixed pages and images at the root, then
 * everything under the prefix. The constructor gathers the routes of six groups of calls into one
 * hash, and handle looks there first before it tries the agreement, cashier and centre pages. A
 * matching call has its body decoded, is recorded, is checked against the game id and is run, and
 * its reply goes back in the transport the route names. The groups learn their public addresses
 * only through setBaseUrl, which has to run before replies or pages carry full links.
 */
#include "ChannelServer.h"
#include "DecodeGzipBase64.h"
#include "Json.h"
#include "SandboxFields.h"
#include "SandboxLog.h"

namespace {

// Pages under the prefix, and the file of the data folder's pages/ each one shows.
const QHash<QString, QString> &agreementPages()
{
    // Keys are the path after the prefix and match with letter case, so "agreement/xieyi" finds
    // nothing here.
    static const QHash<QString, QString> pages{
        {QStringLiteral("Agreement/xieyi"), QStringLiteral("xieyi.html")},
        {QStringLiteral("Agreement/Information2"), QStringLiteral("Information2.html")},
        {QStringLiteral("Agreement/rw"), QStringLiteral("rw.html")},
        {QStringLiteral("Agreement/tx"), QStringLiteral("tx.html")},
        {QStringLiteral("Agreement/yz"), QStringLiteral("yz.html")},
        {QStringLiteral("sdkservicesdk/sdk_kefu_index"), QStringLiteral("kefu.html")},
    };
    return pages;
}

// The operator's game-box pages, which stand in for the game-box app's web side.
const QString kGameBoxPath = QStringLiteral("/gamebox");
const QString kDownloadPath = QStringLiteral("/download");
// Avatars and badges of the user centre.
const QString kImagesPath = QStringLiteral("/images/");

} // namespace

// Members are built in the order the header declares them, not the order of this list. The cashier
// calls have to be declared before the user centre calls, which take a reference to their book
// here.
ChannelServer::ChannelServer(const SandboxData &data, AccountBook &accounts, CodeBook &codes)
    : m_data(data)
    , m_signIn(data.games, accounts, codes)
    , m_accountCalls(data, accounts)
    , m_cashierCalls(data, accounts)
    , m_userCentreCalls(data, accounts, codes, m_cashierCalls.book())
    , m_centreCalls(data, accounts)
    , m_commentCalls(data, accounts)
{
    // The path alone is the key, so a path listed by two groups would keep only the route inserted
    // last.
    for (const ChannelRoute &route : m_signIn.routes() + m_accountCalls.routes() + m_cashierCalls.routes()
                                         + m_userCentreCalls.routes() + m_centreCalls.routes()
                                         + m_commentCalls.routes())
        m_routes.insert(route.path, route);
}

QString ChannelServer::pathPrefix()
{
    return QStringLiteral("/sdkapicoupon2/");
}

void ChannelServer::setBaseUrl(const QString &baseUrl)
{
    // The base address comes without a slash at its end, since each path added to it starts with
    // one. The game-box page and the images lie at the root; cashier and centre links get the
    // prefix as well, because their pages are reached only below it.
    m_baseUrl = baseUrl;
    m_signIn.setGameBoxUrl(baseUrl + kGameBoxPath);
    m_cashierCalls.setBaseUrl(baseUrl + pathPrefix());
    m_userCentreCalls.setImagesUrl(baseUrl + kImagesPath);
    m_centreCalls.setBaseUrl(baseUrl + pathPrefix());
    m_commentCalls.setImagesUrl(baseUrl + kImagesPath);
}

QString ChannelServer::downloadPage() const
{
    // Before setBaseUrl has run this is just "/download", with no host.
    return m_baseUrl + kDownloadPath;
}

SandboxReply ChannelServer::handle(const SandboxRequest &request)
{
    if (request.path == kGameBoxPath)
        return page(QStringLiteral("gamebox.html"), request.path);
    if (request.path == kDownloadPath)
        return page(QStringLiteral("download.html"), request.path);
    if (request.path.startsWith(kImagesPath))
        return image(request.path.mid(kImagesPath.size()));
    if (request.path.startsWith(pathPrefix())) {
        // What remains is the route key: "/sdkapicoupon2/login/dologin" becomes "login/dologin".
        const QString path = request.path.mid(pathPrefix().size());
        if (const auto route = m_routes.constFind(path); route != m_routes.constEnd())
            return call(*route, request);
        if (const auto file = agreementPages().constFind(path); file != agreementPages().constEnd())
            return page(*file, request.path);
        // Both page groups get the path and the whole request and return nothing when the path is
        // not theirs, so the next one is tried. Only pages that were answered are recorded, with
        // their query as the fields.
        if (auto cashierPage = m_cashierCalls.page(path, request)) {
            record(path, SandboxFields::fromPairs(request.query).values(), request.referer);
            return *cashierPage;
        }
        if (auto centrePage = m_centreCalls.page(path, request)) {
            record(path, SandboxFields::fromPairs(request.query).values(), request.referer);
            return *centrePage;
        }
    }
    qCInfo(lcSandbox).noquote() << "channel" << request.method << request.path << "-> 404";
    return SandboxReply::text(404, "Not Found");
}

SandboxReply ChannelServer::call(const ChannelRoute &route, const SandboxRequest &request)
{
    // Stays empty unless the request is a POST whose content type fits the route and whose body
    // decodes to an object. A scrambled route turns down form posts, and a plain route accepts
    // nothing else.
    std::optional<QJsonObject> parameters;
    if (request.method == "POST") {
        if (route.scrambled && request.contentType != "application/x-www-form-urlencoded") {
            const auto decoded = DecodeGzipBase64::decodingJSON(request.body);
            if (decoded && decoded->isObject())
                parameters = decoded->toObject();
        } else if (!route.scrambled && request.contentType == "application/x-www-form-urlencoded") {
            parameters = SandboxFields::fromPairs(request.fields()).values();
        }
    }
    // A body in the other transport's form is as unreadable to the server as a broken one.
    if (!parameters) {
        qCInfo(lcSandbox).noquote() << "channel" << route.path << "-> unreadable request body";
        return SandboxReply::text(400, "Bad Request");
    }

    // Recorded before the game check, so a call refused for a wrong game still shows in
    // received(), while an unreadable body does not.
    record(route.path, *parameters, request.referer);
    const SandboxFields fields(*parameters);
    // A route with an empty gameKey skips the check. The refusal uses the route's own shape, so
    // the client finds the text where it expects it.
    const QJsonValue reply = !route.gameKey.isEmpty() && fields.text(route.gameKey) != m_data.games.channel_game_id
        ? route.shape.refuse(QStringLiteral("游戏不存在"))
        : route.call(fields);
    // A reply that is a bare array has no such members, so the log shows status 0 and an empty
    // text for it.
    qCInfo(lcSandbox).noquote() << "channel" << route.path << "->"
                                << reply[QString::fromLatin1(route.shape.status)].toInt()
                                << reply[QString::fromLatin1(route.shape.message)].toString();
    if (!route.scrambled)
        return SandboxReply::json(reply);
    SandboxReply encoded;
    encoded.contentType = "text/html";
    // Replies keep their Base64 on one line, as the channel server sends them.
    encoded.body = DecodeGzipBase64::codingJSONBytes(Json::compact(reply), DecodeGzipBase64::keyAlphabet(), false)
                       .value_or(QByteArray());
    return encoded;
}

void ChannelServer::record(const QString &path, const QJsonObject &fields, const QByteArray &referer)
{
    // A long demo run keeps only the latest.
    constexpr qsizetype kKept = 500;
    // With 500 entries held, the oldest goes before the new one is added, so the list never grows
    // past 500.
    if (m_received.size() >= kKept)
        m_received.removeFirst();
    m_received.append({path, fields, referer});
}

SandboxReply ChannelServer::page(const QString &file, const QString &path)
{
    const auto content = m_data.page(file);
    qCInfo(lcSandbox).noquote() << "channel page" << path << (content ? "-> 200" : "-> 404");
    return content ? SandboxReply::html(*content) : SandboxReply::text(404, "Not Found");
}

SandboxReply ChannelServer::image(const QString &name) const
{
    // The name is what follows "/images/", so "/images/avatar.png" asks the data for "avatar.png".
    const auto picture = m_data.channelImage(name);
    qCInfo(lcSandbox).noquote() << "channel" << kImagesPath + name << "->" << (picture ? 200 : 404);
    return SandboxReply::png(picture);
}
