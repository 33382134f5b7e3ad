#include "Json.h"
#include "KroExend.h"
#include "KroGeneral.h"
#include "KroSafe.h"
#include "TestRegistry.h"

#include <QTest>

using namespace KroSafe;

namespace {
QJsonValue json(const char *text)
{
    return Json::parse(QByteArray(text)).value_or(QJsonValue());
}
} // namespace

class SafeAccessTest : public QObject
{
    Q_OBJECT
private slots:
    void dictionaryAndArrayGettersFallBackToEmpty()
    {
        const QJsonValue reply = json(R"({"code":200,"data":{"list":[1]}})");
        QCOMPARE(kro_safeDictionaryForKeyPath(reply, "data"), reply.toObject().value("data").toObject());
        for (const char *data : {R"({})", R"({"data":null})", R"({"data":""})", R"({"data":[{"a":1}]})", R"({"data":"{}"})"})
            QVERIFY2(kro_safeDictionaryForKeyPath(json(data), "data").isEmpty(), data);
        QVERIFY(kro_safeDictionaryForKeyPath(reply, " ").isEmpty());
        QVERIFY(kro_safeDictionaryForKeyPath(QJsonValue("text"), "data").isEmpty());

        // "@" keys are looked up as they stand; a text is no list.
        const QJsonValue at = json(R"({"@list":"x","@items":[1,2],"a":{"b":[3]}})");
        QVERIFY(kro_safeArrayForKeyPath(at, "@list").isEmpty());
        QCOMPARE(kro_safeArrayForKeyPath(at, "@items").size(), 2);
        QCOMPARE(kro_safeArrayForKeyPath(at, "a.b").size(), 1);
        QVERIFY(kro_safeArrayForKeyPath(at, "a.b.c").isEmpty());
    }

    void stringGetterGivesTextFormsAlongKeyPaths_data()
    {
        QTest::addColumn<QByteArray>("dictionary");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("nested number") << QByteArray(R"({"a":{"b":5}})") << "a.b" << "5";
        QTest::newRow("dictionary value") << QByteArray(R"({"a":{"b":5}})") << "a" << "";
        QTest::newRow("list value") << QByteArray(R"({"a":[1]})") << "a" << "";
        QTest::newRow("text") << QByteArray(R"({"msg":"余额不足"})") << "msg" << "余额不足";
        QTest::newRow("fraction") << QByteArray(R"({"v":3.5})") << "v" << "3.5";
        QTest::newRow("19-digit id") << QByteArray(R"({"data":{"id":1234567890123456789}})") << "data.id"
                                     << "1234567890123456789";
        QTest::newRow("2^53 + 1") << QByteArray(R"({"v":9007199254740993})") << "v" << "9007199254740993";
        QTest::newRow("boolean") << QByteArray(R"({"v":true})") << "v" << "1";
        QTest::newRow("null") << QByteArray(R"({"v":null})") << "v" << "";
        QTest::newRow("missing") << QByteArray(R"({"v":1})") << "w" << "";
        QTest::newRow("through a text") << QByteArray(R"({"a":"x"})") << "a.b" << "";
        QTest::newRow("empty dictionary") << QByteArray(R"({})") << "v" << "";
        QTest::newRow("list receiver") << QByteArray(R"([{"v":1}])") << "v" << "";
        QTest::newRow("blank key") << QByteArray(R"({" ":1})") << " " << "";
    }
    void stringGetterGivesTextFormsAlongKeyPaths()
    {
        QFETCH(QByteArray, dictionary);
        QFETCH(QString, path);
        QFETCH(QString, text);
        const QString got = kro_safeStringForKeyPath(json(dictionary.constData()), path);
        QCOMPARE(got, text);
        QVERIFY(!got.isNull());
    }

    void mutableArrayAllKeyKeepsOnlyDictionariesAsCopies()
    {
        QJsonObject reply = json(R"({"list":[{"a":1},"text",null,{"b":2},[{"c":3}]]})").toObject();
        QList<QJsonObject> rows = kro_safeMutableArrayAllKey(reply, "list");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].value("b").toInt(), 2);
        rows[0].insert("a", 9);
        QCOMPARE(reply.value("list").toArray().at(0).toObject().value("a").toInt(), 1);
        QVERIFY(kro_safeMutableArrayAllKey(reply, "missing").isEmpty());
        QVERIFY(kro_safeMutableArrayAllKey(json(R"({"list":{"a":1}})"), "list").isEmpty());
    }

    void boolAndNumberGetters_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("boolean"); // -1: the default
        QTest::addColumn<double>("number");
        QTest::newRow("true text") << QByteArray(R"(" true ")") << 1 << 0.0;
        QTest::newRow("TRUE") << QByteArray(R"("TRUE")") << 1 << 0.0;
        QTest::newRow("yes") << QByteArray(R"("yes")") << 1 << 0.0;
        QTest::newRow("Yes with break") << QByteArray(R"("\nYes ")") << 1 << 0.0;
        QTest::newRow("text 1") << QByteArray(R"("1")") << 1 << 1.0;
        QTest::newRow("number 1") << QByteArray("1") << 1 << 1.0;
        QTest::newRow("text 2") << QByteArray(R"("2")") << 0 << 2.0;
        QTest::newRow("no") << QByteArray(R"("no")") << 0 << 0.0;
        QTest::newRow("number 0") << QByteArray("0") << 0 << 0.0;
        QTest::newRow("text 3.5") << QByteArray(R"("3.5")") << 0 << 3.5;
        QTest::newRow("number 3.5") << QByteArray("3.5") << 1 << 3.5;
        QTest::newRow("no leading digits") << QByteArray(R"("a3")") << 0 << 0.0;
        QTest::newRow("empty text") << QByteArray(R"("")") << -1 << 0.0;
        QTest::newRow("blanks") << QByteArray(R"("  ")") << -1 << 0.0;
        QTest::newRow("null") << QByteArray("null") << -1 << 0.0;
        QTest::newRow("dictionary") << QByteArray(R"({"a":1})") << -1 << 0.0;
    }
    void boolAndNumberGetters()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, boolean);
        QFETCH(double, number);
        const QJsonValue d = json(("{\"k\":" + value + "}").constData());
        for (const bool fallback : {false, true})
            QCOMPARE(kro_safeBoolForKeyPath(d, "k", fallback), boolean < 0 ? fallback : boolean == 1);
        QCOMPARE(kro_safeDoubleForKeyPath(d, "k"), number);
        QCOMPARE(kro_safeFloatForKeyPath(d, "k"), float(number));
        QCOMPARE(kro_safeIntForKeyPath(d, "k"), int(number));
    }

    void blankAndEmptyTests()
    {
        using KroExend::kro_isValidObject;
        QVERIFY(kro_isValidObject(QJsonValue(" \r\n\t ")));
        QVERIFY(kro_isValidObject(QJsonValue()));
        QVERIFY(kro_isValidObject(QJsonValue(QJsonValue::Undefined)));
        QVERIFY(!kro_isValidObject(QJsonValue("0")));
        QVERIFY(!kro_isValidObject(QJsonValue(0)));
        QVERIFY(!kro_isValidObject(QJsonValue(QJsonObject())));

        QVERIFY(KroGeneral::kro_isEmpty(QJsonValue(QJsonArray{1})));
        QVERIFY(!KroGeneral::kro_isEmpty(QJsonValue(0)));
        QCOMPARE(KroGeneral::kro_trim(QString(" a\r\nb \n")), QString("a\nb"));
        QCOMPARE(KroGeneral::kro_trim(QJsonValue(5)), QString());
        QCOMPARE(KroGeneral::kro_unicodeLengthOfString("ab礼"), 2);

        const QJsonValue d = json(R"({"a":null,"b":" ","c":0,"d":{},"e":[],"f":"x"})");
        QCOMPARE(kro_deleteEmptyValue(d).keys(), (QStringList{"c", "d", "e", "f"}));
    }
};

H5HOST_TEST(SafeAccessTest)
#include "tst_safeaccess.moc"
