/*
 * Checks the lenient readers for JSON values, the blank and trimming helpers, text measuring, and
 * calling Qt methods by name. The JSON tests parse a small literal with json() and compare what a
 * helper answers, above all for missing, null or wrongly typed data, where a fallback is expected
 * instead of an error. Table-driven tests come in pairs: the slot ending in _data builds the rows,
 * and Qt Test runs the slot of the same name once for each row. Callee receives the calls by name,
 * and its two fields record which calls really ran.
 */
#include "Font.h"
#include "Json.h"
#include "KroExend.h"
#include "KroGeneral.h"
#include "KroSafe.h"
#include "LogCapture.h"
#include "TestRegistry.h"
#include "TextBlock.h"

#include <QFontMetricsF>
#include <QTest>
#include <cmath>

using namespace KroSafe;

namespace {
// Text that does not parse comes back as JSON null, so a typing slip in a literal looks like a
// null receiver and may still satisfy a test that expects an empty result.
QJsonValue json(const char *text)
{
    return Json::parse(QByteArray(text)).value_or(QJsonValue());
}

// Methods to call by name: none, one and two arguments, with and without a result.
class Callee : public QObject
{
    Q_OBJECT
public:
    // Counts the runs of ping(), which has no result that could show it was called.
    int pings = 0;
    QString stored;

    // Q_INVOKABLE puts a method into the meta-object, as the slots section does for add() and
    // store(). A plain member function could not be found by name.
    Q_INVOKABLE void ping() { ++pings; }
    Q_INVOKABLE QString echo(const QString &text) { return text; }
    Q_INVOKABLE QVariant same(const QVariant &value) { return value; }
public slots:
    int add(int a, int b) { return a + b; }
    void store(const QString &text, int times) { stored = text.repeated(times); }
};
} // namespace

// Lets the enum travel through a test data column. The macro has to stand at global scope, outside
// any namespace.
Q_DECLARE_METATYPE(KroGeneral::LineBreakMode)

class SafeAccessTest : public QObject
{
    Q_OBJECT
private slots:
    void dictionaryAndArrayGettersFallBackToEmpty()
    {
        const QJsonValue reply = json(R"({"code":200,"data":{"list":[1]}})");
        QCOMPARE(kro_safeDictionaryForKeyPath(reply, "data"), reply.toObject().value("data").toObject());
        // In turn: key missing, null, empty text, a list holding a dictionary, and a text that
        // looks like a dictionary. On failure the message prints the reply concerned.
        for (const char *data : {R"({})", R"({"data":null})", R"({"data":""})", R"({"data":[{"a":1}]})", R"({"data":"{}"})"})
            QVERIFY2(kro_safeDictionaryForKeyPath(json(data), "data").isEmpty(), data);
        QVERIFY(kro_safeDictionaryForKeyPath(reply, " ").isEmpty());
        QVERIFY(kro_safeDictionaryForKeyPath(QJsonValue("text"), "data").isEmpty());

        // "@" keys are looked up as they stand; a text is no list.
        const QJsonValue at = json(R"({"@list":"x","@items":[1,2],"a":{"b":[3]}})");
        QVERIFY(kro_safeArrayForKeyPath(at, "@list").isEmpty());
        QCOMPARE(kro_safeArrayForKeyPath(at, "@items").size(), 2);
        QCOMPARE(kro_safeArrayForKeyPath(at, "a.b").size(), 1);
        // The path goes one step past a list. That ends in an empty array, not in the list found
        // on the way.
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
        // A double cannot hold this id: it would come back as 1234567890123456768. The row fails
        // if the number passes through floating point anywhere between parsing and text.
        QTest::newRow("19-digit id") << QByteArray(R"({"data":{"id":1234567890123456789}})") << "data.id"
                                     << "1234567890123456789";
        // The first whole number a double cannot represent; rounding would turn the final 3 into a
        // 2.
        QTest::newRow("2^53 + 1") << QByteArray(R"({"v":9007199254740993})") << "v" << "9007199254740993";
        QTest::newRow("boolean") << QByteArray(R"({"v":true})") << "v" << "1";
        QTest::newRow("null") << QByteArray(R"({"v":null})") << "v" << "";
        QTest::newRow("missing") << QByteArray(R"({"v":1})") << "w" << "";
        QTest::newRow("through a text") << QByteArray(R"({"a":"x"})") << "a.b" << "";
        QTest::newRow("empty dictionary") << QByteArray(R"({})") << "v" << "";
        QTest::newRow("list receiver") << QByteArray(R"([{"v":1}])") << "v" << "";
        // The dictionary does hold a key made of one blank, yet a blank path is answered with
        // empty text before that value counts.
        QTest::newRow("blank key") << QByteArray(R"({" ":1})") << " " << "";
    }
    void stringGetterGivesTextFormsAlongKeyPaths()
    {
        QFETCH(QByteArray, dictionary);
        QFETCH(QString, path);
        QFETCH(QString, text);
        const QString got = kro_safeStringForKeyPath(json(dictionary.constData()), path);
        QCOMPARE(got, text);
        // QCOMPARE treats a null and an empty QString as equal, so the promise of a non-null
        // result needs its own check.
        QVERIFY(!got.isNull());
    }

    void mutableArrayAllKeyKeepsOnlyDictionariesAsCopies()
    {
        // Five entries, of which two are dictionaries. The dictionary inside the nested list is
        // not lifted out, hence two rows and not three.
        QJsonObject reply = json(R"({"list":[{"a":1},"text",null,{"b":2},[{"c":3}]]})").toObject();
        QList<QJsonObject> rows = kro_safeMutableArrayAllKey(reply, "list");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].value("b").toInt(), 2);
        // Writes to the returned row; the reply must still read 1 afterwards, which shows that the
        // rows share no state with it.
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
        // Text and numbers follow different rules: the text "2" is false although its number is 2,
        // while the number 3.5 further down is true.
        QTest::newRow("text 2") << QByteArray(R"("2")") << 0 << 2.0;
        QTest::newRow("no") << QByteArray(R"("no")") << 0 << 0.0;
        QTest::newRow("number 0") << QByteArray("0") << 0 << 0.0;
        QTest::newRow("text 3.5") << QByteArray(R"("3.5")") << 0 << 3.5;
        QTest::newRow("number 3.5") << QByteArray("3.5") << 1 << 3.5;
        QTest::newRow("no leading digits") << QByteArray(R"("a3")") << 0 << 0.0;
        // From here on the value says nothing about true or false, so the caller's default has to
        // come back, while the number getters still give 0.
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
        // Both defaults are tried. A -1 row has to follow the default, and the other rows must
        // ignore it; with one default alone, a getter returning a constant could pass.
        for (const bool fallback : {false, true})
            QCOMPARE(kro_safeBoolForKeyPath(d, "k", fallback), boolean < 0 ? fallback : boolean == 1);
        QCOMPARE(kro_safeDoubleForKeyPath(d, "k"), number);
        QCOMPARE(kro_safeFloatForKeyPath(d, "k"), float(number));
        // The conversion drops the fraction, so both 3.5 rows expect 3.
        QCOMPARE(kro_safeIntForKeyPath(d, "k"), int(number));
    }

    void blankAndEmptyTests()
    {
        using KroExend::kro_isValidObject;
        // The answer is true for a blank value: whitespace, null and undefined. The number 0, the
        // text "0" and an empty dictionary count as present and give false.
        QVERIFY(kro_isValidObject(QJsonValue(" \r\n\t ")));
        QVERIFY(kro_isValidObject(QJsonValue()));
        QVERIFY(kro_isValidObject(QJsonValue(QJsonValue::Undefined)));
        QVERIFY(!kro_isValidObject(QJsonValue("0")));
        QVERIFY(!kro_isValidObject(QJsonValue(0)));
        QVERIFY(!kro_isValidObject(QJsonValue(QJsonObject())));

        // A list with one element answers true here, while the number 0 answers false.
        QVERIFY(KroGeneral::kro_isEmpty(QJsonValue(QJsonArray{1})));
        QVERIFY(!KroGeneral::kro_isEmpty(QJsonValue(0)));
        // Both ends are trimmed and the inner CR LF becomes a single LF. A value that is no text,
        // such as 5, gives an empty string.
        QCOMPARE(KroGeneral::kro_trim(QString(" a\r\nb \n")), QString("a\nb"));
        QCOMPARE(KroGeneral::kro_trim(QJsonValue(5)), QString());
        // Three characters give 2, which fits two Latin letters counting as much as one Han
        // character.
        QCOMPARE(KroGeneral::kro_unicodeLengthOfString("ab礼"), 2);

        const QJsonValue d = json(R"({"a":null,"b":" ","c":0,"d":{},"e":[],"f":"x"})");
        // Null and the blank text go; 0 and the empty containers stay. QJsonObject returns its
        // keys sorted, so the order is fixed.
        QCOMPARE(kro_deleteEmptyValue(d).keys(), (QStringList{"c", "d", "e", "f"}));
    }

    // Widths are given as the one-line advance of a piece of text, so each row says where its
    // lines break: the bounding width is that advance and half a point.
    void textSizesFollowFontBoundsAndMode_data()
    {
        using Mode = KroGeneral::LineBreakMode;
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fontSize"); // 0: no font given
        QTest::addColumn<QString>("boundPiece"); // "": unlimited width
        QTest::addColumn<double>("boundLines"); // bounding height in lines, 0: unlimited
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("widthPiece"); // "": the bounding width
        const QString words = "aaaa aaaa aaaa";
        QTest::newRow("short, no font") << "礼包" << 0 << "" << 0.0 << Mode::ByWordWrapping << 1 << "礼包";
        QTest::newRow("short, font 20") << "礼包" << 20 << "礼包礼包" << 0.0 << Mode::ByWordWrapping << 1 << "礼包";
        // The bound has room for one letter of the third word. Word wrapping moves that word down
        // whole, and the width excludes the blank at the break.
        QTest::newRow("long, no font, mode 0")
            << words << 0 << "aaaa aaaa a" << 0.0 << Mode::ByWordWrapping << 2 << "aaaa aaaa";
        QTest::newRow("long, font 12, mode 0")
            << words << 12 << "aaaa aaaa a" << 0.0 << Mode::ByWordWrapping << 2 << "aaaa aaaa";
        // With the same bound, the first line is filled up to that letter and "aaa" is left for
        // the second.
        QTest::newRow("long, char wrapping")
            << words << 12 << "aaaa aaaa a" << 0.0 << Mode::ByCharWrapping << 2 << "aaaa aaaa a";
        // Wrapping needs three lines, but 2.5 lines of height hold two whole ones, so the height
        // is 2 and not 2.5.
        QTest::newRow("long, lines past the height")
            << words << 12 << "aaaa" << 2.5 << Mode::ByWordWrapping << 2 << "aaaa";
        QTest::newRow("long, truncating tail") << words << 12 << "aaaa" << 0.0 << Mode::ByTruncatingTail << 1 << "";
        QTest::newRow("long, unlimited") << words << 16 << "" << 0.0 << Mode::ByWordWrapping << 1 << words;
    }
    void textSizesFollowFontBoundsAndMode()
    {
        QFETCH(QString, text);
        QFETCH(int, fontSize);
        QFETCH(QString, boundPiece);
        QFETCH(double, boundLines);
        QFETCH(KroGeneral::LineBreakMode, mode);
        QFETCH(int, lines);
        QFETCH(QString, widthPiece);
        const std::optional<QFont> given = fontSize ? std::optional(Font::systemFontOfSize(fontSize)) : std::nullopt;
        // Without a font the expectation is measured with the 12-point system font, so these rows
        // also pin that default.
        const QFontMetricsF metrics(given.value_or(Font::systemFontOfSize(12)));
        // The height of one laid-out line, as every view of the platform measures it.
        const double lineHeight = TextBlock::measure("a", given.value_or(Font::systemFontOfSize(12))).height()
                                  + qMax<qreal>(0, metrics.leading());
        // The extra half point lets the piece fit despite rounding and is too narrow for another
        // letter. A width of 0 stands for unlimited.
        const double boundWidth = boundPiece.isEmpty() ? 0 : metrics.horizontalAdvance(boundPiece) + 0.5;

        const QSizeF size = KroGeneral::kro_sizeForFont(text, given, QSizeF(boundWidth, boundLines * lineHeight), mode);
        const double width = widthPiece.isEmpty() ? boundWidth : metrics.horizontalAdvance(widthPiece);
        QVERIFY2(qAbs(size.width() - width) < 0.1, qPrintable(QString::number(size.width())));
        QVERIFY2(qAbs(size.height() - lines * lineHeight) < 0.1,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(size.height()).arg(metrics.height()).arg(metrics.leading())));

        // kro_heightForFont takes neither a height nor a mode, so it is comparable just in rows
        // with unlimited height and word wrapping.
        if (boundLines == 0 && mode == KroGeneral::LineBreakMode::ByWordWrapping)
            QCOMPARE(KroGeneral::kro_heightForFont(text, given, boundWidth), size.height());
        if (given) {
            // Whole points are expected, rounded up. Taking off 1e-6 first keeps floating point
            // noise such as 24.0000001 from becoming 25.
            const QSize oneLine(int(std::ceil(metrics.horizontalAdvance(text) - 1e-6)), int(std::ceil(lineHeight - 1e-6)));
            QCOMPARE(KroGeneral::sizeWithString(text, *given), oneLine);
        }
    }

    void methodsAreCalledByName()
    {
        using KroExend::performSelectorWithObjects;
        using KroExend::performSelectorWithParameters;
        Callee callee;
        LogCapture log;

        QCOMPARE(performSelectorWithObjects(&callee, "ping", {}), QVariant());
        QCOMPARE(callee.pings, 1);
        QCOMPARE(performSelectorWithObjects(&callee, "echo", {"礼包"}), QVariant("礼包"));
        // The text "3" is converted to the int parameter, giving 2 + 3 = 5, and the argument
        // beyond the two declared ones is dropped.
        QCOMPARE(performSelectorWithObjects(&callee, "add", {2, "3", "left out"}), QVariant(5));
        // The outer list is the argument list and has one element, itself a list, which must
        // arrive whole and not be spread over parameters.
        QCOMPARE(performSelectorWithObjects(&callee, "same", QVariantList{QVariant(QVariantList{1, "a"})}), QVariant(QVariantList{1, "a"}));
        QCOMPARE(performSelectorWithObjects(&callee, "store", {"ab", 2}), QVariant());
        QCOMPARE(callee.stored, QString("abab"));
        QCOMPARE(performSelectorWithParameters(&callee, "add", 4, 5), QVariant(9));
        QCOMPARE(performSelectorWithParameters(&callee, "echo", "first", "further"), QVariant("first"));
        QCOMPARE(performSelectorWithParameters(&callee, "ping", QVariant()), QVariant());
        QCOMPARE(callee.pings, 2);
        // Converting arguments and dropping surplus ones leaves no log line; the refusals below
        // do.
        QVERIFY(log.lines().isEmpty());

        // Nothing is called, nothing answered, and each says why in the log.
        const QList<QPair<const char *, QVariantList>> refused{
            {"missing", {}}, {"add", {1}}, {"add", {1, "x"}}};
        // An unknown name, too few arguments, and a text that cannot become an int.
        for (const auto &[selector, arguments] : refused) {
            const qsizetype before = log.lines().size();
            QCOMPARE(performSelectorWithObjects(&callee, selector, arguments), QVariant());
            QCOMPARE(log.lines().size(), before + 1);
        }
        // A null receiver gives an invalid QVariant as well; its logging is not checked here.
        QCOMPARE(performSelectorWithObjects(nullptr, "ping", {}), QVariant());
        // Still the values from the successful calls, so no refused call reached the object.
        QCOMPARE(callee.pings, 2);
        QVERIFY(callee.stored == "abab");
    }
};

// The moc include after this line is needed because classes with Q_OBJECT are defined in a source
// file and not in a header.
H5HOST_TEST(SafeAccessTest)
#include "tst_safeaccess.moc"
