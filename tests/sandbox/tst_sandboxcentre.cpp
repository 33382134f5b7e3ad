/*
 * Sends requests straight to the sandbox server's user-centre addresses and checks the JSON, pages
 * and pictures that come back, in places also against the server's own records. Each test builds a
 * new SandboxFixture and so starts from the same seeded data, which the ids and counts here rely
 * on. Inside a test the requests change that data, so the usual pattern is to read a list, change
 * something and read the list again. In most replies "a" is 1 for success and 0 for a refusal,
 * with the text in "b".
 */
#include "SandboxFixture.h"

#include "TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTest>

namespace {

// Collects one field from each row, in order. Numbers and strings both come out as text, and a row
// without the key adds an empty string, so the count still equals the number of rows.
QStringList texts(const QJsonArray &rows, const char *key)
{
    QStringList values;
    for (const QJsonValue &row : rows)
        values << row.toObject().value(QLatin1String(key)).toVariant().toString();
    return values;
}

} // namespace

// The channel server's user-centre lists: paging, read marks, reservations, gift codes.
class SandboxCentreTest : public QObject
{
    Q_OBJECT
private slots:
    // Every paged list: its pages hold every row once, and a page past the end is empty.
    void listsPageThroughEveryRowOnce_data()
    {
        // Qt Test runs the test of the same name once for each row below. The column names must
        // match the QFETCH names there, since they are looked up by text at run time.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("nowKey");
        QTest::addColumn<QString>("pagesKey");
        QTest::addColumn<QString>("idKey");
        // The message list names its keys differently from the others, and servers are told apart
        // by name, so the keys are part of the data.
        QTest::newRow("messages") << "Mynews/listnews" << "c" << "nowpage" << "allnum" << "id";
        QTest::newRow("games") << "Sdkhome/bookinglist" << "lists" << "now_page" << "total_page" << "id";
        QTest::newRow("activities") << "Sdkdetail/gameActivity" << "lists" << "now_page" << "total_page" << "id";
        QTest::newRow("servers") << "Server/lists2" << "lists" << "now_page" << "total_page" << "servername";
        QTest::newRow("guides") << "Sdkdetail/gonglue" << "lists" << "now_page" << "total_page" << "id";
    }
    void listsPageThroughEveryRowOnce()
    {
        QFETCH(QString, path);
        QFETCH(QString, rows);
        QFETCH(QString, nowKey);
        QFETCH(QString, pagesKey);
        QFETCH(QString, idKey);
        SandboxFixture f;
        // Sends the parameters of all the lists together, so that one request shape serves each
        // path in the table.
        auto pageOf = [&](int page) {
            return f.channelPlain(path, {{"username", "demo001"}, {"gid", "3001"}, {"channel", "demo"}, {"cpsId", "demo"},
                                         {"appid", "2001"}, {"type", "ios"}, {"pagecode", page}});
        };
        const QJsonObject first = pageOf(1);
        const int pages = first.value(pagesKey).toInt();
        // With a single page the loop below would pass without showing that paging works.
        QVERIFY2(pages >= 3, "several pages, so paging shows");
        QStringList seen;
        for (int page = 1; page <= pages; ++page) {
            const QJsonObject reply = page == 1 ? first : pageOf(page);
            QCOMPARE(reply.value(nowKey).toInt(), page);
            const QJsonArray list = reply.value(rows).toArray();
            QVERIFY(!list.isEmpty());
            // The temporary byte array from toLatin1() lives until the end of this statement, long
            // enough for texts() to use its pointer.
            seen << texts(list, idKey.toLatin1());
        }
        // A set drops duplicates, so equal sizes mean that no id came back on two pages. With four
        // rows seen as 1, 2, 2, 3 the set would hold three.
        QCOMPARE(QSet<QString>(seen.begin(), seen.end()).size(), seen.size());
        QVERIFY(pageOf(pages + 1).value(rows).toArray().isEmpty());
    }

    void aMessageMarkedReadListsAsRead()
    {
        SandboxFixture f;
        const QJsonArray messages = f.channelPlain("Mynews/listnews", {{"username", "demo001"}, {"pagecode", 1}})
                                        .value("c")
                                        .toArray();
        // The first message has to be unread in the seeded data, and it must stay first after
        // being marked, because the list is read again at the same position.
        const QJsonObject unread = messages.at(0).toObject();
        QCOMPARE(unread.value("status").toString(), QString("0"));
        QVERIFY(unread.value("url").toString().startsWith(f.sandbox().channelBase()));
        QCOMPARE(f.get(unread.value("url").toString()).status, 200);

        const QJsonObject read = f.channelPlain("Mynews/news", {{"id", unread.value("id").toInt()}, {"username", "demo001"}});
        QCOMPARE(read.value("a").toInt(), 1);
        QCOMPARE(f.channelPlain("Mynews/listnews", {{"username", "demo001"}, {"pagecode", 1}})
                     .value("c")
                     .toArray()
                     .at(0)
                     .toObject()
                     .value("status")
                     .toString(),
                 QString("1"));
        // Read for demo001 only; unknown messages and users are refused.
        QVERIFY(!f.sandbox().centre().isRead("demo002", unread.value("id").toInt()));
        QCOMPARE(f.channelPlain("Mynews/news", {{"id", 1}, {"username", "demo001"}}).value("b").toString(),
                 QString("消息不存在"));
        QCOMPARE(f.channelPlain("Mynews/listnews", {{"username", "nobody"}, {"pagecode", 1}}).value("a").toInt(), 0);
    }

    void aReservationMadeOnTheGameBoxJoinsMyReservationsUntilCancelled()
    {
        SandboxFixture f;
        // Asks the server anew at each call, so it shows the effect of the request before it.
        auto mine = [&] {
            return texts(f.channelPlain("Sdkhome/mybookinglist", {{"username", "demo001"}, {"pagecode", 1}})
                             .value("lists")
                             .toArray(),
                         "id");
        };
        // The parentheses around the list keep the macro from taking its comma as an argument
        // separator. The same form is used for the other lists of two or more.
        QCOMPARE(mine(), (QStringList{"3105", "3102"}));
        QCOMPARE(f.channelPlain("Sdkhome/booking", {{"username", "demo001"}, {"gid", 3110}, {"booking", 1}})
                     .value("b")
                     .toString(),
                 QString("预约成功"));
        // A new reservation goes to the front, and cancelling one below removes it without moving
        // the rest.
        QCOMPARE(mine(), (QStringList{"3110", "3105", "3102"}));
        f.channelPlain("Sdkhome/booking", {{"username", "demo001"}, {"gid", 3102}, {"booking", 0}});
        QCOMPARE(mine(), (QStringList{"3110", "3105"}));
        const QJsonArray all = f.channelPlain("Sdkhome/bookinglist", {{"username", "demo001"}, {"pagecode", 2}})
                                   .value("lists")
                                   .toArray();
        // The rule fits the second page only. Game 3105 is still reserved too and would fail this
        // comparison if it were listed there, so a change to the seeded order or the page size can
        // break it.
        for (const QJsonValue &game : all)
            QCOMPARE(game["booking"].toString(), game["id"].toInt() == 3110 ? QString("1") : QString("0"));
        QCOMPARE(f.channelPlain("Sdkhome/booking", {{"username", "demo001"}, {"gid", 1}, {"booking", 1}}).value("a").toInt(),
                 0);
    }

    void aGiftCodeIsGivenOnceAnAccountThenRefused()
    {
        SandboxFixture f;
        // A successful answer is a bare JSON array, so the body is parsed here directly. A refusal
        // is an object, for which array() gives an empty list. Filter 2 lists the packs the
        // account has received and filter 1 those still open to it.
        auto packs = [&](const QString &account, int filter) {
            const SandboxClient::Reply reply = f.postForm(
                f.sandbox().channelBase() + "Sdkdetail/card",
                {{"appid", "2001"}, {"gid", "3001"}, {"username", account}, {"lx", QString::number(filter)}});
            return QJsonDocument::fromJson(reply.body).array();
        };
        // Pack 902 is already received in the seeded data, which is why it must be missing from
        // the open ones.
        QCOMPARE(texts(packs("demo001", 2), "id"), QStringList{"902"});
        const QStringList open = texts(packs("demo001", 1), "id");
        QVERIFY(open.contains("901") && !open.contains("902"));

        const QJsonObject given = f.channel("Card/receive", {{"cardid", "901"}, {"username", "demo001"}});
        QCOMPARE(given.value("a").toInt(), 1);
        const QString code = f.sandbox().centre().giftCode("demo001", 901);
        // The code is two fixed letters and ten more characters. It is taken from the server's
        // record first, then looked for in the text shown to the user.
        QVERIFY(code.startsWith("XS") && code.size() == 12);
        QVERIFY(given.value("b").toString().contains(code));
        const QJsonObject again = f.channel("Card/receive", {{"cardid", "901"}, {"username", "demo001"}});
        QCOMPARE(again.value("a").toInt(), 0);
        QCOMPARE(again.value("b").toString(), QString("您已领取过该礼包"));
        // A refused second request must not replace the code already given.
        QCOMPARE(f.sandbox().centre().giftCode("demo001", 901), code);

        const QJsonArray received = packs("demo001", 2);
        QCOMPARE(texts(received, "id"), (QStringList{"901", "902"}));
        QCOMPARE(received.at(0)["code"].toString(), code);
        QCOMPARE(received.at(0)["status"].toInt(), 1);
        // Another account has its own code.
        QCOMPARE(texts(packs("demo002", 2), "id"), QStringList());
        QCOMPARE(f.channel("Card/receive", {{"cardid", "999"}, {"username", "demo001"}}).value("b").toString(),
                 QString("礼包不存在"));
        // The list of another game is refused.
        const SandboxClient::Reply other = f.postForm(f.sandbox().channelBase() + "Sdkdetail/card",
                                                      {{"gid", "9"}, {"username", "demo001"}, {"lx", "0"}});
        QCOMPARE(other.json().value("b").toString(), QString("游戏不存在"));
    }

    void picturesAndPostsAreServedFromTheCentreFolderOnly()
    {
        SandboxFixture f;
        for (const char *path : {"Sdkdetail/gameActivity", "Sdkdetail/gonglue"}) {
            const QJsonObject posts = f.channelPlain(path, {{"gid", "3001"}, {"pagecode", 1}});
            const QJsonObject first = posts.value("lists").toArray().at(0).toObject();
            // The list carries titles and addresses; the text of a post is served from its own
            // page.
            QVERIFY(!first.contains("body"));
            const SandboxClient::Reply picture = f.get(first.value("pic1").toString());
            QCOMPARE(picture.status, 200);
            // These are the first four bytes of the PNG signature. The hex escape ends at the P,
            // which is not a hex digit.
            QVERIFY(picture.body.startsWith("\x89PNG"));
            const SandboxClient::Reply post = f.get(first.value("openurl").toString());
            QCOMPARE(post.status, 200);
            QVERIFY(QString::fromUtf8(post.body).contains(first.value("post_title").toString()));
            // One more digit makes the address of a post that does not exist.
            QCOMPARE(f.get(first.value("openurl").toString() + "9").status, 404);
        }
        const QString pictures = f.sandbox().channelBase() + "Public/centre/";
        // The last two names point to files outside the picture folder through escaped parent
        // steps. They get the same 404 as a missing picture, so the answer does not show whether
        // such a file exists.
        for (const char *name : {"missing.png", "game_1.svg", "..%2Fcentre.json", "%2E%2E%2F%2E%2E%2Faccounts.json"})
            QCOMPARE(f.get(pictures + name).status, 404);
    }

    // The rebate page's texts and VIP table, for a known account of the game only.
    void theRebatePageAnswersAKnownAccountOfTheGame()
    {
        SandboxFixture f;
        // Account and game are the two values that vary, so each refusal below has one wrong value
        // and one right one.
        auto welfare = [&](const QString &account, const QString &gid) {
            return f.channelPlain("Sdkdetail/fuli",
                                  {{"username", account}, {"gid", gid}, {"cpsId", "demo"}, {"appid", "2001"}});
        };
        const QJsonObject reply = welfare("demo001", "3001");
        QCOMPARE(reply.value("a").toInt(), 1);
        const QJsonObject data = reply.value("c").toObject();
        QVERIFY(!data.value("fanli").toString().isEmpty());
        const QJsonArray vips = data.value("vipList").toArray();
        QVERIFY2(vips.size() > 4, "longer than the folded table");
        // QJsonObject returns its keys sorted, so the comparison does not depend on the order in
        // which the server wrote them.
        QCOMPARE(vips.at(0).toObject().keys(), (QStringList{"item1", "item2"}));
        // Four line breaks make at least five lines of text.
        QVERIFY(data.value("box_content").toString().count('\n') >= 4);

        const QJsonObject stranger = welfare("nobody", "3001");
        QCOMPARE(stranger.value("a").toInt(), 0);
        QCOMPARE(stranger.value("b").toString(), QString("用户不存在"));
        const QJsonObject otherGame = welfare("demo001", "9");
        QCOMPARE(otherGame.value("a").toInt(), 0);
        QCOMPARE(otherGame.value("b").toString(), QString("游戏不存在"));
        // A refusal leaves the data out altogether instead of sending an empty object.
        QVERIFY(!otherGame.contains("c"));
    }
};

H5HOST_TEST(SandboxCentreTest)

#include "tst_sandboxcentre.moc"
