/*
 * Reads, likes and writes game comments on the sandbox's channel server and checks the order of
 * the pages, the like counts and the refusals. The calls go through channelPlain: a list arrives
 * in c as an object with lists and total_page, while a and b hold the result code and its text.
 * Each test function or data row starts a new SandboxFixture, so likes given in one do not show in
 * another. The expectations lean on the seed data, such as comment 1001 and reply 2001.
 */
#include "SandboxFixture.h"

#include "TestRegistry.h"

#include <QJsonArray>
#include <QSet>
#include <QTest>

namespace {

// Collects one number from each row, in row order. A key that is missing or not a number gives 0,
// so the list stays as long as the rows.
QList<qint64> column(const QJsonArray &rows, const char *key)
{
    QList<qint64> values;
    for (const QJsonValue &row : rows)
        values << row.toObject().value(QLatin1String(key)).toInteger();
    return values;
}

} // namespace

// The channel server's game comments: both orders, replies, likes and its refusals.
class SandboxCommentsTest : public QObject
{
    Q_OBJECT
private slots:
    // Each order pages through every comment once, newest first or most liked first, and the
    // two orders differ; a page past the end is empty.
    void bothOrdersPageThroughEveryCommentOnce()
    {
        SandboxFixture f;
        // px chooses the order, 0 for newest first and 1 for most liked first; pages count from 1.
        auto pageOf = [&](int px, int page) {
            return f.channelPlain("Sdkcomments/get", {{"username", "demo001"}, {"gid", "3001"}, {"appid", "2001"},
                                                      {"cpsId", "demo"}, {"px", px}, {"pagecode", page}})
                .value("c")
                .toObject();
        };
        QList<QList<qint64>> orders;
        for (int px : {0, 1}) {
            const int pages = pageOf(px, 1).value("total_page").toInt();
            QVERIFY(pages >= 3);
            QList<qint64> idsSeen;
            QList<qint64> likes;
            for (int page = 1; page <= pages; ++page) {
                const QJsonArray rows = pageOf(px, page).value("lists").toArray();
                idsSeen << column(rows, "id");
                likes << column(rows, "good");
            }
            // A set drops duplicates, so equal sizes mean that no comment turned up on two pages.
            QCOMPARE(QSet<qint64>(idsSeen.begin(), idsSeen.end()).size(), idsSeen.size());
            // Walking backwards, the values must never fall, which is the same as never rising
            // from the front. Neighbours with equal likes pass.
            QVERIFY(std::is_sorted((px == 0 ? idsSeen : likes).rbegin(), (px == 0 ? idsSeen : likes).rend()));
            QVERIFY(pageOf(px, pages + 1).value("lists").toArray().isEmpty());
            orders << idsSeen;
        }
        QVERIFY(orders.at(0) != orders.at(1));
    }

    void aLikeCountsOncePerAccount()
    {
        SandboxFixture f;
        auto like = [&](const QString &account) {
            return f.channelPlain("Sdkcomments/good", {{"username", account}, {"appid", "2001"}, {"comments_id", 1001}});
        };
        // Takes the last row of page 3 in newest-first order, which must be the comment 1001 that
        // like() names. More seeded comments would move it to another page.
        auto comment = [&](const QString &account) {
            const QJsonArray rows = f.channelPlain("Sdkcomments/get", {{"username", account}, {"gid", "3001"}, {"px", 0},
                                                                       {"pagecode", 3}})
                                        .value("c").toObject().value("lists").toArray();
            return rows.last().toObject();
        };
        const qint64 before = comment("demo001").value("good").toInteger();
        QCOMPARE(like("demo001").value("a").toInt(), 1);
        QCOMPARE(like("demo001").value("b").toString(), QString("您已经点过赞了"));
        QCOMPARE(comment("demo001").value("isgood").toInt(), 1);
        QCOMPARE(comment("demo002").value("isgood").toInt(), 0);
        QCOMPARE(like("demo002").value("a").toInt(), 1);
        // One like from each of the two accounts. The repeated like from demo001 added nothing.
        QCOMPARE(comment("demo002").value("good").toInteger(), before + 2);
        QCOMPARE(like("nobody").value("b").toString(), QString("用户不存在"));
    }

    // Refusals: another game, an unknown comment's replies, a reply to a reply.
    void callsForAnotherGameOrNoCommentAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QString>("message");
        const QVariantMap player{{"username", "demo001"}, {"gid", "3001"}, {"appid", "2001"}};
        // Inserting a map replaces the keys both have, so {"gid", "9"} turns the player's 3001
        // into 9 and leaves the other fields alone.
        auto with = [&](const QVariantMap &more) {
            QVariantMap fields = player;
            fields.insert(more);
            return fields;
        };
        QTest::newRow("list of another game") << "Sdkcomments/get" << with({{"gid", "9"}, {"pagecode", 1}}) << "游戏不存在";
        QTest::newRow("replies of no comment") << "Sdkcomments/listscomments" << with({{"comments_id", 42}}) << "评论不存在";
        QTest::newRow("reply to a reply") << "Sdkcomments/commit" << with({{"content", "好"}, {"pid", 2001}}) << "评论不存在";
        // A line break and two spaces count as empty, so the text is judged without its
        // surrounding white space.
        QTest::newRow("empty comment") << "Sdkcomments/commit" << with({{"content", "\n  "}}) << "评论内容不能为空";
    }
    void callsForAnotherGameOrNoCommentAreRefused()
    {
        QFETCH(QString, path);
        QFETCH(QVariantMap, fields);
        QFETCH(QString, message);
        SandboxFixture f;
        const QJsonObject reply = f.channelPlain(path, fields);
        QCOMPARE(reply.value("a").toInt(), 0);
        QCOMPARE(reply.value("b").toString(), message);
    }
};

H5HOST_TEST(SandboxCommentsTest)

#include "tst_sandboxcomments.moc"
