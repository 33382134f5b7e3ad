/*
 * Checks the mapping between JSON objects and structs that declare their fields with
 * H5HOST_RECORD. JSON text goes through Json::parse, then Record::from builds a new struct or
 * Record::fill writes into an existing one, converting each value by the type of its field;
 * Record::toJson goes the other way. The structs below cover texts, numbers, booleans, nested
 * records, lists, optionals and a raw value, so each test can feed them fitting, odd or wrong
 * shapes.
 */
#include "Json.h"
#include "Record.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

struct Reward {
    qint64 amount = 0;
    QString name;
    H5HOST_RECORD(amount, name)
};

// ID is the one field with a wire key of its own: H5HOST_RECORD_KEYS ties it to "id" for reading
// and writing, while the other fields use their names as keys.
struct Tier {
    QString ID;
    QString title;
    qint64 is_open = 0;
    double ratio = 0;
    bool isExpand = false;
    QList<Reward> items;
    Reward rare;
    std::optional<Reward> extra;
    QStringList menu_list;
    QList<qint64> levels;
    std::optional<QList<Reward>> free_items; // "no list" apart from "an empty list"
    QJsonValue raw;
    H5HOST_RECORD(ID, title, is_open, ratio, isExpand, items, rare, extra, menu_list, levels, free_items, raw)
    H5HOST_RECORD_KEYS({"ID", "id"})
};

// Holds a list of its own type, so mapping it recurses once for each level of the JSON tree.
struct Node {
    QString name;
    QList<Node> children;
    H5HOST_RECORD(name, children)
};

// Text that does not parse gives an empty object, so a typo in a test's JSON shows up as fields
// left at their defaults.
QJsonObject object(const char *json)
{
    const auto value = Json::parse(QByteArray(json));
    return value ? value->toObject() : QJsonObject();
}

} // namespace

class RecordMapperTest : public QObject
{
    Q_OBJECT
private slots:
    void textFieldsTakeTextsAndNumbers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("title");
        QTest::newRow("text") << QByteArray(R"({"title":"礼包"})") << "礼包";
        QTest::newRow("whole number") << QByteArray(R"({"title":17})") << "17";
        QTest::newRow("fraction") << QByteArray(R"({"title":2.5})") << "2.5";
        // A double is exact for whole numbers only up to 2^53, about 16 digits, so these digits
        // survive only when the number is carried as a 64-bit integer.
        QTest::newRow("19-digit number") << QByteArray(R"({"title":1234567890123456789})") << "1234567890123456789";
        QTest::newRow("boolean") << QByteArray(R"({"title":true})") << "1";
        QTest::newRow("null keeps default") << QByteArray(R"({"title":null})") << QString();
        QTest::newRow("missing keeps default") << QByteArray(R"({})") << QString();
        QTest::newRow("object is no text") << QByteArray(R"({"title":{"a":1}})") << QString();
        QTest::newRow("list is no text") << QByteArray(R"({"title":["a"]})") << QString();
    }
    void textFieldsTakeTextsAndNumbers()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, title);
        const Tier tier = Record::from<Tier>(object(json.constData()));
        QCOMPARE(tier.title, title);
        // QString's comparison treats null and empty as equal. This second check catches a field
        // that was set to "" where it should have stayed untouched.
        QCOMPARE(tier.title.isNull(), title.isNull());
    }

    void numberFieldsTakeNumbersNumericTextsAndWords_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<double>("real");
        QTest::newRow("number") << QByteArray("1") << qint64(1) << 1.0;
        QTest::newRow("fraction truncates") << QByteArray("3.9") << qint64(3) << 3.9;
        QTest::newRow("numeric text") << QByteArray(R"("1")") << qint64(1) << 1.0;
        // Leading space is skipped and reading stops at the first character that cannot belong to
        // the number, so " 3.5kg" is 3.5, and the integer field drops the fraction.
        QTest::newRow("fraction text") << QByteArray(R"(" 3.5kg")") << qint64(3) << 3.5;
        QTest::newRow("negative text") << QByteArray(R"("-42")") << qint64(-42) << -42.0;
        // This is 2^53 + 1. The integer field must hold it exactly, while the double field and the
        // literal in this row both round to 9007199254740992.
        QTest::newRow("big text") << QByteArray(R"("9007199254740993")") << qint64(9007199254740993LL) << 9007199254740993.0;
        QTest::newRow("big number") << QByteArray("9007199254740993") << qint64(9007199254740993LL) << 9007199254740993.0;
        QTest::newRow("true") << QByteArray(R"("true")") << qint64(1) << 1.0;
        QTest::newRow("YES") << QByteArray(R"("YES")") << qint64(1) << 1.0;
        QTest::newRow("false") << QByteArray(R"("false")") << qint64(0) << 0.0;
        QTest::newRow("no") << QByteArray(R"("no")") << qint64(0) << 0.0;
        QTest::newRow("null text") << QByteArray(R"("null")") << qint64(0) << 0.0;
        QTest::newRow("nil") << QByteArray(R"("nil")") << qint64(0) << 0.0;
        // A text without a number sets the field to 0. Lists, objects and null, in the rows below,
        // leave it alone instead.
        QTest::newRow("not numeric") << QByteArray(R"("abc")") << qint64(0) << 0.0;
        QTest::newRow("boolean") << QByteArray("true") << qint64(1) << 1.0;
        QTest::newRow("list keeps default") << QByteArray("[1]") << qint64(7) << 7.0;
        QTest::newRow("object keeps default") << QByteArray(R"({"a":1})") << qint64(7) << 7.0;
        QTest::newRow("null keeps default") << QByteArray("null") << qint64(7) << 7.0;
    }
    void numberFieldsTakeNumbersNumericTextsAndWords()
    {
        QFETCH(QByteArray, value);
        QFETCH(qint64, integer);
        QFETCH(double, real);
        Tier tier;
        // Non-zero starting values tell "set to zero" from "not touched", which Record::from on a
        // fresh Tier could not show.
        tier.is_open = 7;
        tier.ratio = 7;
        tier.isExpand = true;
        // The row's bytes go in unquoted, so rows that mean a text bring their own quotes: "1"
        // with quotes gives {"is_open":"1", ...}. One value thus meets an integer, a real and a
        // boolean field at once.
        const QByteArray json = "{\"is_open\":" + value + ",\"ratio\":" + value + ",\"isExpand\":" + value + "}";
        Record::fill(tier, object(json.constData()));
        QCOMPARE(tier.is_open, integer);
        QCOMPARE(tier.ratio, real);
        // This holds for kept defaults as well: the untouched flag is true and the untouched real
        // is 7.
        QCOMPARE(tier.isExpand, real != 0);
    }

    void keyMapsNestedRecordsAndListsFollowTheFields()
    {
        const Tier tier = Record::from<Tier>(object(R"({
            "id": 17, "ID": "ignored", "unknown": {"deep": [1, 2]},
            "items": [{"amount": "3", "name": "剑"}, 5, "text", null, [], {"amount": 1, "name": 9}],
            "rare": {"amount": 2, "name": "盾", "extra_key": true},
            "extra": {"name": "额外"},
            "menu_list": ["2", 3, null, {"a": 1}, "11"],
            "levels": ["10", 20.5, null, [1], "yes"],
            "free_items": [],
            "raw": {"kept": [1]}
        })"));
        QCOMPARE(tier.ID, QString("17"));
        // Only the two objects among the six entries become records. 5, "text", null and [] are
        // dropped without leaving a gap, so the last entry lands at index 1.
        QCOMPARE(tier.items.size(), 2);
        QCOMPARE(tier.items[0].amount, 3);
        QCOMPARE(tier.items[0].name, QString("剑"));
        QCOMPARE(tier.items[1].name, QString("9"));
        QCOMPARE(tier.rare.name, QString("盾"));
        QVERIFY(tier.extra.has_value());
        QCOMPARE(tier.extra->name, QString("额外"));
        QCOMPARE(tier.menu_list, (QStringList{"2", "3", "11"}));
        // "10" gives 10, 20.5 is cut to 20, null and [1] are skipped, and the word "yes" counts as
        // 1.
        QCOMPARE(tier.levels, (QList<qint64>{10, 20, 1}));
        QVERIFY(tier.free_items.has_value() && tier.free_items->isEmpty());
        QCOMPARE(tier.raw.toObject().value("kept").toArray().size(), 1);
    }

    void wrongShapesGiveEmptyValues()
    {
        const Tier tier = Record::from<Tier>(object(R"({
            "items": {"amount": 1}, "rare": [{"amount": 1}], "extra": "text", "menu_list": "2,3", "raw": null,
            "free_items": {"amount": 1}
        })"));
        QVERIFY(tier.items.isEmpty());
        QCOMPARE(tier.rare.amount, 0);
        QVERIFY(!tier.extra.has_value());
        QVERIFY(!tier.free_items.has_value());
        // A text is not split at its commas; a list field takes nothing but a JSON list.
        QVERIFY(tier.menu_list.isEmpty());
        QVERIFY(tier.raw.isUndefined() || tier.raw.isNull());

        // Record::from and Record::listFrom also take a bare value. In the first case even a real
        // list gives no records, because its entries are numbers.
        for (const QJsonValue &notAnObject : {QJsonValue(QJsonArray{1, 2}), QJsonValue("x"), QJsonValue(3), QJsonValue()}) {
            QVERIFY(Record::from<Tier>(notAnObject).title.isNull());
            QVERIFY(Record::listFrom<Tier>(notAnObject).isEmpty());
        }
    }

    void hostileSizesMapWithoutHarm()
    {
        // Deep nesting: the tree is as deep as the reply; both parse and mapping survive.
        QByteArray deep;
        // Each level opens an object and a list, so the leaf sits inside 800 open brackets and
        // adds one of its own.
        const int depth = 400;
        for (int i = 0; i < depth; ++i)
            deep += R"({"name":"n","children":[)";
        deep += R"({"name":"leaf"})";
        for (int i = 0; i < depth; ++i)
            deep += "]}";
        const auto parsed = Json::parse(deep);
        QVERIFY(parsed.has_value());
        Node node = Record::from<Node>(*parsed);
        int levels = 0;
        while (!node.children.isEmpty()) {
            // The copy keeps the child alive while node, which owns it through its list, is
            // overwritten.
            Node next = node.children.first();
            node = next;
            ++levels;
        }
        QCOMPARE(levels, depth);
        QCOMPARE(node.name, QString("leaf"));

        const QString longText(4 * 1024 * 1024, QLatin1Char('x'));
        // A number text of 100000 nines must stop at the largest qint64 instead of wrapping round.
        QJsonObject huge{{"title", longText}, {"is_open", QString(100000, QLatin1Char('9'))}};
        const Tier tier = Record::from<Tier>(huge);
        QCOMPARE(tier.title.size(), longText.size());
        QCOMPARE(tier.is_open, std::numeric_limits<qint64>::max());
    }

    void recordsWriteBackUnderTheirWireKeys()
    {
        Tier tier;
        tier.ID = "5";
        tier.is_open = 1;
        tier.items = {Reward{2, "剑"}};
        tier.extra = Reward{1, "额外"};
        tier.levels = {3, 4};
        const QJsonObject json = Record::toJson(tier);
        QCOMPARE(json.value("id").toString(), QString("5"));
        // The mapped key replaces the field name on output; writing both would leave two sources
        // for one field.
        QVERIFY(!json.contains("ID"));
        QVERIFY(!json.contains("title")); // never set
        QCOMPARE(json.value("items").toArray().at(0).toObject().value("name").toString(), QString("剑"));

        const Tier back = Record::from<Tier>(json);
        QCOMPARE(back.ID, tier.ID);
        QCOMPARE(back.items.size(), 1);
        QCOMPARE(back.extra->name, QString("额外"));
        QCOMPARE(back.is_open, 1);
        QCOMPARE(back.levels, tier.levels);
    }
};

H5HOST_TEST(RecordMapperTest)
#include "tst_record.moc"
