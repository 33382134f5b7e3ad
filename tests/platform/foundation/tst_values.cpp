/*
 * Checks two helpers for loosely typed data. Value turns JSON values and texts into display text,
 * integers, booleans or a blank test, and Json parses bytes and writes values back. A value of the
 * wrong type is no error: conversions fall back to zero or false, member lookups to undefined, and
 * a failed parse to an empty result. The two meet in the parsed-number test, where digits pass
 * through Json::parse and must come out of Value unharmed.
 */
#include "Json.h"
#include "TestRegistry.h"
#include "Value.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

class ValueTest : public QObject
{
    Q_OBJECT
private slots:
    void textOfEveryKind_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("expected");
        // A missing value and a JSON null have different texts, so a reader of the output can tell
        // which one it was.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "(null)";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "<null>";
        QTest::newRow("text") << QJsonValue("区服") << "区服";
        QTest::newRow("integer") << QJsonValue(200) << "200";
        QTest::newRow("negative") << QJsonValue(-7) << "-7";
        QTest::newRow("fraction") << QJsonValue(1.5) << "1.5";
        // The shortest digits that read back as the same double are wanted, not its full
        // expansion.
        QTest::newRow("tenth") << QJsonValue(0.1) << "0.1";
        QTest::newRow("true") << QJsonValue(true) << "1";
        QTest::newRow("false") << QJsonValue(false) << "0";
        // Lists and objects put each entry on a line of its own, indented by a tab. A list has a
        // comma after every entry, the last included, and ends without a line break; an object
        // closes each entry with a semicolon and ends with one.
        QTest::newRow("empty array") << QJsonValue(QJsonArray()) << "(\n)";
        QTest::newRow("array") << QJsonValue(QJsonArray{1, "a"}) << "(\n\t1,\n\ta,\n)";
        QTest::newRow("empty object") << QJsonValue(QJsonObject()) << "{\n}\n";
        QTest::newRow("object") << QJsonValue(QJsonObject{{"k", "中"}}) << "{\n\tk = 中;\n}\n";
    }
    void textOfEveryKind()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, expected);
        QCOMPARE(Value::text(value), expected);
    }

    void blankTest_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("blank");
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << true;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << true;
        QTest::newRow("empty") << QJsonValue("") << true;
        QTest::newRow("NULL") << QJsonValue("NULL") << true;
        // This is the text Value::text gives for a missing value, so a missing value that was
        // already turned into text still counts as blank. Its text for a JSON null, "<null>", does
        // not. Letter case matters as well: "NULL" is blank and "null" is not.
        QTest::newRow("(null)") << QJsonValue("(null)") << true;
        QTest::newRow("white space") << QJsonValue(" \t\n\r ") << true;
        QTest::newRow("lower-case null") << QJsonValue("null") << false;
        QTest::newRow("angle null") << QJsonValue("<null>") << false;
        QTest::newRow("nil") << QJsonValue("nil") << false;
        QTest::newRow("zero") << QJsonValue("0") << false;
        QTest::newRow("letter with spaces") << QJsonValue(" a ") << false;
        // A zero is a value, whether it comes as a number or as a text.
        QTest::newRow("number zero") << QJsonValue(0) << false;
    }
    void blankTest()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, blank);
        QCOMPARE(Value::isBlank(value), blank);
    }

    void leadingIntegerAndBoolean_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<bool>("boolean");
        QTest::newRow("digits") << "12" << qint64(12) << true;
        QTest::newRow("trailing letters") << "12abc" << qint64(12) << true;
        QTest::newRow("spaces and sign") << "  -34x" << qint64(-34) << true;
        QTest::newRow("plus") << "+5" << qint64(5) << true;
        QTest::newRow("letters") << "abc" << qint64(0) << false;
        QTest::newRow("chinese") << "金币" << qint64(0) << false;
        QTest::newRow("zero") << "0" << qint64(0) << false;
        QTest::newRow("leading zeros") << "007" << qint64(7) << true;
        // Words count for the boolean alone; the integer stays 0. Number fields of a record differ
        // here, as they turn "YES" into 1.
        QTest::newRow("yes") << "Yes" << qint64(0) << true;
        QTest::newRow("true") << " true" << qint64(0) << true;
        QTest::newRow("no") << "no" << qint64(0) << false;
        QTest::newRow("empty") << "" << qint64(0) << false;
        // Twenty nines lie beyond 9223372036854775807, so the result stops at that limit.
        QTest::newRow("overflow") << "99999999999999999999" << std::numeric_limits<qint64>::max() << true;
    }
    void leadingIntegerAndBoolean()
    {
        QFETCH(QString, text);
        QFETCH(qint64, integer);
        QFETCH(bool, boolean);
        QCOMPARE(Value::integerValue(text), integer);
        QCOMPARE(Value::boolValue(text), boolean);
    }

    void numbersReadAsIntegers()
    {
        QCOMPARE(Value::integerValue(QJsonValue(3.9)), qint64(3));
        QCOMPARE(Value::integerValue(QJsonValue(true)), qint64(1));
        // There is no default to keep here, so null and lists read as 0, while a record's number
        // field would stay as it was.
        QCOMPARE(Value::integerValue(QJsonValue(QJsonValue::Null)), qint64(0));
        QCOMPARE(Value::integerValue(QJsonValue(QJsonArray{1})), qint64(0));
    }

    void parsedNumbersReadExactly_data()
    {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("integer");
        QTest::newRow("19 digits") << QByteArray("1234567890123456789") << "1234567890123456789"
                                   << qint64(1234567890123456789LL);
        QTest::newRow("2^53 + 1") << QByteArray("9007199254740993") << "9007199254740993" << qint64(9007199254740993LL);
        QTest::newRow("negative") << QByteArray("-9007199254740995") << "-9007199254740995" << qint64(-9007199254740995LL);
        // The smallest qint64 has no positive counterpart, so code that reads the digits first and
        // negates afterwards would overflow on it.
        QTest::newRow("smallest") << QByteArray("-9223372036854775808") << "-9223372036854775808"
                                  << std::numeric_limits<qint64>::min();
        QTest::newRow("fraction") << QByteArray("12.75") << "12.75" << qint64(12);
        // This is larger than the biggest qint64 and is held as a double: its text shows 16
        // significant digits, and the integer stops at the limit.
        QTest::newRow("beyond 64 bits") << QByteArray("12345678901234567890") << "1.234567890123457e+19"
                                        << std::numeric_limits<qint64>::max();
    }
    void parsedNumbersReadExactly()
    {
        QFETCH(QByteArray, number);
        QFETCH(QString, text);
        QFETCH(qint64, integer);
        // The number is wrapped in a list and taken out again so that it passes through the
        // parser. Building the QJsonValue from a double would already have rounded 2^53 + 1.
        const QJsonValue value = Json::parse("[" + number + "]")->toArray().at(0);
        QCOMPARE(Value::text(value), text);
        QCOMPARE(Value::integerValue(value), integer);
        QCOMPARE(Value::text(QVariant(integer)), QString::number(integer));
    }

    void memberOfNonObjectIsMissing()
    {
        // Asking a text or a list for a member gives undefined, so a lookup in a reply of
        // unexpected shape needs no type check first.
        QVERIFY(Value::member(QJsonValue("text"), "code").isUndefined());
        QVERIFY(Value::member(QJsonValue(QJsonArray{1}), "code").isUndefined());
        QCOMPARE(Value::member(QJsonValue(QJsonObject{{"code", 200}}), "code").toInt(), 200);
    }
};

class JsonTest : public QObject
{
    Q_OBJECT
private slots:
    void parsesObjectsAndArraysOnly()
    {
        QVERIFY(Json::parse(QByteArray("{\"a\":1}"))->isObject());
        QVERIFY(Json::parse(QByteArray("[1,2]"))->isArray());
        // An HTML error page, an empty body and a reply cut short all give an empty result.
        QVERIFY(!Json::parse(QByteArray("<html>oops</html>")));
        QVERIFY(!Json::parse(QByteArray("")));
        QVERIFY(!Json::parse(QByteArray("{\"a\":")));
    }

    void invalidUtf8IsReplacedNotRejected()
    {
        // The bytes 0xff and 0xfe occur nowhere in valid UTF-8. They are joined on as chars,
        // because a hex escape inside the literal would swallow the b that follows.
        const QByteArray bytes = QByteArray("{\"name\":\"a") + char(0xff) + char(0xfe) + QByteArray("b\"}");
        const auto parsed = Json::parse(bytes);
        QVERIFY(parsed);
        const QString name = parsed->toObject().value("name").toString();
        QVERIFY(name.startsWith('a') && name.endsWith('b'));
        QVERIFY(name.contains(QChar(0xfffd)));
    }

    void orderedObjectsKeepTheirOrder()
    {
        // A QJsonObject sorts its keys and would write a, m, z; this type has to write z, a, m.
        const Json::OrderedObject object{{"z", "1"}, {"a", "中文"}, {"m", QJsonValue(2)}};
        QCOMPARE(Json::compact(object), QByteArray("{\"z\":\"1\",\"a\":\"中文\",\"m\":2}"));
        const QByteArray pretty = Json::pretty(object);
        QVERIFY(pretty.indexOf("\"z\"") < pretty.indexOf("\"a\""));
        // QJsonObject equality ignores order, so this checks the contents and the position test
        // above checks the order.
        QCOMPARE(Json::parse(pretty)->toObject(), (QJsonObject{{"z", "1"}, {"a", "中文"}, {"m", 2}}));
    }

    void writesBareValues()
    {
        QCOMPARE(Json::compact(QJsonValue("a\"b")), QByteArray("\"a\\\"b\""));
        QCOMPARE(Json::compact(QJsonValue(QJsonObject{{"k", 1}})), QByteArray("{\"k\":1}"));
    }
};

H5HOST_TEST(ValueTest)
H5HOST_TEST(JsonTest)

#include "tst_values.moc"
