/*
 * Answers the user centre's calls out of a CentreBook filled from the sandbox data. The table from
 * routes() leads each path to a handler, which reads its fields, asks the book and shapes the
 * reply, either under kStatus or as a bare page of rows. Rows get their links here, built from
 * m_baseUrl, so setBaseUrl has to run before a list is answered. Those links lead back to page(),
 * which finds the entry by the id in the query and renders it as HTML, or serves the picture.
 */
#include "ChannelCentreCalls.h"
#include "AccountBook.h"
#include "SandboxFields.h"
#include "Value.h"


namespace {

const ChannelShape kStatus{"a", "b"};
const QString kUnknownUser = QStringLiteral("用户不存在");

// Pages count from 1, so a pagecode of 0 or -2 is read as page 1 and 3 stays 3. There is no upper
// limit here; a page past the end is left to the book.
int pageOf(const SandboxFields &fields)
{
    return int(std::max<qint64>(1, Value::integerValue(fields.text(QStringLiteral("pagecode")))));
}

// All three texts are escaped, so markup inside a body is shown as text. The three-argument arg()
// fills the markers in one pass, which keeps a "%2" inside a title from being taken for the date's
// marker.
QByteArray postHtml(const QString &title, const QString &date, const QString &body)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width\"><title>%1</title></head>"
                          "<body style=\"margin:0;padding:20px;font:15px/1.7 'Noto Sans CJK SC',sans-serif;color:#333\">"
                          "<h3 style=\"margin:0 0 4px;font-size:18px;color:#222\">%1</h3>"
                          "<p style=\"margin:0 0 14px;font-size:13px;color:#999\">%2</p><p style=\"margin:0\">%3</p>"
                          "</body></html>")
        .arg(title.toHtmlEscaped(), date.toHtmlEscaped(), body.toHtmlEscaped())
        .toUtf8();
}

} // namespace

// These paths both build the links in the lists and are compared in page(), so a link and its page
// can't drift apart. They have no leading slash because they are appended straight to the base
// address, which ends in one.
const QString ChannelCentreCalls::kMessagePage = QStringLiteral("Mynews/show");
const QString ChannelCentreCalls::kActivityPage = QStringLiteral("Sdkdetail/post");
const QString ChannelCentreCalls::kGuidePage = QStringLiteral("Sdkdetail/guide");
// The closing slash matters: names are appended directly, and page() cuts off exactly this prefix,
// turning "Public/centre/a.png" into "a.png".
const QString ChannelCentreCalls::kPictures = QStringLiteral("Public/centre/");

// Both references are kept, so data and accounts have to outlive this object.
ChannelCentreCalls::ChannelCentreCalls(const SandboxData &data, AccountBook &accounts)
    : m_data(data)
    , m_accounts(accounts)
    , m_book(data.centre)
{
}

// The handlers capture this object's address, so it must neither move nor be destroyed while the
// returned routes are in use.
QList<ChannelRoute> ChannelCentreCalls::routes()
{
    // Wraps a member function as a callable that takes only the fields, so that the table below
    // can list plain method pointers.
    auto bind = [this](QJsonValue (ChannelCentreCalls::*call)(const SandboxFields &)) {
        return [this, call](const SandboxFields &fields) { return (this->*call)(fields); };
    };
    const QString gid = QStringLiteral("gid");
    return {
        {QStringLiteral("Mynews/listnews"), false, kStatus, {}, bind(&ChannelCentreCalls::listMessages)},
        {QStringLiteral("Mynews/news"), false, kStatus, {}, bind(&ChannelCentreCalls::readMessage)},
        {QStringLiteral("Sdkhome/bookinglist"), false, kStatus, {}, bind(&ChannelCentreCalls::bookingList)},
        {QStringLiteral("Sdkhome/mybookinglist"), false, kStatus, {}, bind(&ChannelCentreCalls::myBookingList)},
        // The game box's reservation button; "gid" names the game reserved, not the game played.
        {QStringLiteral("Sdkhome/booking"), false, kStatus, {}, bind(&ChannelCentreCalls::book)},
        {QStringLiteral("Sdkdetail/gameActivity"), false, kStatus, gid, bind(&ChannelCentreCalls::activities)},
        {QStringLiteral("Sdkdetail/gonglue"), false, kStatus, gid, bind(&ChannelCentreCalls::guides)},
        {QStringLiteral("Sdkdetail/fuli"), false, kStatus, gid, bind(&ChannelCentreCalls::welfare)},
        {QStringLiteral("Sdkdetail/card"), false, kStatus, gid, bind(&ChannelCentreCalls::giftPacks)},
        {QStringLiteral("Card/receive"), true, kStatus, {}, bind(&ChannelCentreCalls::receiveGiftPack)},
        {QStringLiteral("Server/lists2"), false, kStatus, gid, bind(&ChannelCentreCalls::servers)},
    };
}

// Used by the handlers that refuse unknown accounts. The reservation lists and the gift pack list
// skip it and hand the name to the book unchecked.
bool ChannelCentreCalls::known(const SandboxFields &fields) const
{
    return m_accounts.byName(fields.text(QStringLiteral("username"))) != nullptr;
}

QString ChannelCentreCalls::pictureUrl(const QString &name) const
{
    return m_baseUrl + kPictures + name;
}

// Turns a page of the book into the reply of the lists. Entries in more are taken over first, so
// lists, now_page and total_page win over entries of the same name.
QJsonObject ChannelCentreCalls::listPage(const CentreBook::Page &page, const QJsonObject &more) const
{
    QJsonArray rows;
    for (const QJsonValue &row : page.rows) {
        // The row is copied because the page is const; the book's bare picture name becomes a full
        // address only in the reply. Rows without pic1 pass unchanged.
        QJsonObject shown = row.toObject();
        if (shown.contains(QStringLiteral("pic1")))
            shown.insert(QStringLiteral("pic1"), pictureUrl(shown.value(QStringLiteral("pic1")).toString()));
        rows.append(shown);
    }
    QJsonObject reply = more;
    reply.insert(QStringLiteral("lists"), rows);
    reply.insert(QStringLiteral("now_page"), page.page);
    reply.insert(QStringLiteral("total_page"), page.pages);
    return reply;
}

// Messages don't go through listPage: the client gets the rows as "c" under a status, with other
// paging names. "allnum" carries the number of pages, not of messages.
QJsonValue ChannelCentreCalls::listMessages(const SandboxFields &fields)
{
    if (!known(fields))
        return kStatus.refuse(kUnknownUser);
    const CentreBook::Page page = m_book.messages(fields.text(QStringLiteral("username")), pageOf(fields));
    QJsonArray rows;
    for (const QJsonValue &row : page.rows) {
        QJsonObject message = row.toObject();
        // The first arg() fills %1 and %2 together and leaves %3 for the id, so message 7 gets a
        // link ending in "Mynews/show?id=7".
        message.insert(QStringLiteral("url"), QStringLiteral("%1%2?id=%3")
                                                  .arg(m_baseUrl, kMessagePage)
                                                  .arg(Value::integerValue(message.value(QStringLiteral("id")))));
        rows.append(message);
    }
    return kStatus.accept(QStringLiteral("获取成功"), QJsonObject{{QStringLiteral("c"), rows},
                                                              {QStringLiteral("nowpage"), page.page},
                                                              {QStringLiteral("allnum"), page.pages}});
}

QJsonValue ChannelCentreCalls::readMessage(const SandboxFields &fields)
{
    if (!known(fields))
        return kStatus.refuse(kUnknownUser);
    // Any false from markRead is answered as a missing message.
    if (!m_book.markRead(fields.text(QStringLiteral("username")), Value::integerValue(fields.text(QStringLiteral("id")))))
        return kStatus.refuse(QStringLiteral("消息不存在"));
    return kStatus.accept(QStringLiteral("已读"));
}

// Shares the book's games() with myBookingList; only the flag differs, true there to get the
// account's own reservations.
QJsonValue ChannelCentreCalls::bookingList(const SandboxFields &fields)
{
    return listPage(m_book.games(fields.text(QStringLiteral("username")), false, pageOf(fields)));
}

QJsonValue ChannelCentreCalls::myBookingList(const SandboxFields &fields)
{
    return listPage(m_book.games(fields.text(QStringLiteral("username")), true, pageOf(fields)));
}

// One call both reserves and cancels: the booking field picks the direction, and the success text
// follows it. A false from the book is reported as an unknown game in both directions.
QJsonValue ChannelCentreCalls::book(const SandboxFields &fields)
{
    if (!known(fields))
        return kStatus.refuse(kUnknownUser);
    const bool reserving = Value::boolValue(fields.text(QStringLiteral("booking")));
    if (!m_book.reserve(fields.text(QStringLiteral("username")), Value::integerValue(fields.text(QStringLiteral("gid"))),
                        reserving))
        return kStatus.refuse(QStringLiteral("游戏不存在"));
    return kStatus.accept(reserving ? QStringLiteral("预约成功") : QStringLiteral("已取消预约"));
}

// The page is taken by value because its rows are replaced before listPage adds the paging and
// picture addresses. pagePath has to be one that page() answers, or the links lead nowhere.
QJsonObject ChannelCentreCalls::postPage(CentreBook::Page page, const QString &pagePath) const
{
    QJsonArray rows;
    for (const QJsonValue &row : page.rows) {
        QJsonObject post = row.toObject();
        post.insert(QStringLiteral("openurl"), QStringLiteral("%1%2?id=%3")
                                                   .arg(m_baseUrl, pagePath)
                                                   .arg(Value::integerValue(post.value(QStringLiteral("id")))));
        rows.append(post);
    }
    page.rows = rows;
    return listPage(page);
}

QJsonValue ChannelCentreCalls::activities(const SandboxFields &fields)
{
    return postPage(m_book.activities(pageOf(fields)), kActivityPage);
}

QJsonValue ChannelCentreCalls::guides(const SandboxFields &fields)
{
    return postPage(m_book.guides(pageOf(fields)), kGuidePage);
}

// The account is only checked for existence; the content comes from the book without it and is the
// same for everyone.
QJsonValue ChannelCentreCalls::welfare(const SandboxFields &fields)
{
    if (!known(fields))
        return kStatus.refuse(kUnknownUser);
    return kStatus.accept(QStringLiteral("获取成功"), QJsonObject{{QStringLiteral("c"), m_book.welfare()}});
}

// The book's answer goes out as it is, with no status or paging around it. The lx field is passed
// on for the book to interpret.
QJsonValue ChannelCentreCalls::giftPacks(const SandboxFields &fields)
{
    return m_book.giftPacks(fields.text(QStringLiteral("username")),
                            int(Value::integerValue(fields.text(QStringLiteral("lx")))));
}

QJsonValue ChannelCentreCalls::receiveGiftPack(const SandboxFields &fields)
{
    if (!known(fields))
        return kStatus.refuse(kUnknownUser);
    const QString account = fields.text(QStringLiteral("username"));
    const qint64 id = Value::integerValue(fields.text(QStringLiteral("cardid")));
    // Asked before claiming, so that a false from receiveGiftPack below can be answered as a pack
    // already claimed rather than an unknown one.
    if (!m_book.hasGiftPack(id))
        return kStatus.refuse(QStringLiteral("礼包不存在"));
    if (!m_book.receiveGiftPack(account, id))
        return kStatus.refuse(QStringLiteral("您已领取过该礼包"));
    // The code is fetched only after the claim has been recorded, for the same account and pack.
    return kStatus.accept(QStringLiteral("领取成功，礼包码：%1").arg(m_book.giftCode(account, id)));
}

// The only list with an extra entry beside the paging: "auto" is handed to listPage through more.
QJsonValue ChannelCentreCalls::servers(const SandboxFields &fields)
{
    return listPage(m_book.servers(pageOf(fields)), QJsonObject{{QStringLiteral("auto"), m_book.serversAuto()}});
}

// An unknown id under a known path is answered with 404, while nullopt is kept for paths that
// don't belong here. The id is read up front for the post pages; a picture request doesn't use it.
std::optional<SandboxReply> ChannelCentreCalls::page(const QString &path, const SandboxRequest &request)
{
    const qint64 id = Value::integerValue(SandboxFields::fromPairs(request.query).text(QStringLiteral("id")));
    if (path == kMessagePage) {
        const auto message = m_book.message(id);
        if (!message)
            return SandboxReply::text(404, "Not Found");
        return SandboxReply::html(postHtml(message->value(QStringLiteral("title")).toString(),
                                           message->value(QStringLiteral("addtime")).toString(),
                                           message->value(QStringLiteral("content")).toString()));
    }
    if (path == kActivityPage || path == kGuidePage) {
        // Activities and guides share one layout but come from separate lists, so the path decides
        // where the id is looked up.
        const auto post = path == kActivityPage ? m_book.activity(id) : m_book.guide(id);
        if (!post)
            return SandboxReply::text(404, "Not Found");
        // Posts name their texts post_title, post_date and body, unlike messages with title,
        // addtime and content.
        return SandboxReply::html(postHtml(post->value(QStringLiteral("post_title")).toString(),
                                           post->value(QStringLiteral("post_date")).toString(),
                                           post->value(QStringLiteral("body")).toString()));
    }
    if (path.startsWith(kPictures))
        return SandboxReply::png(m_data.centreImage(path.mid(kPictures.size())));
    return std::nullopt;
}
