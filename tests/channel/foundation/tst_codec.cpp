/*
 * Tests the two directions of the channel body codec against each other and against bodies built
 * by hand. Encoding takes a parameter map through compact JSON and Base64, adds to each
 * character's code the code of the key entry at its position, joins the decimal numbers with
 * underscores between an x and a y, and gzips the text; decoding undoes this and yields nothing
 * when a step fails. The helpers build the same format independently, so an error shared by
 * encoder and decoder still shows. The key comes from a settings override that is set again before
 * each test.
 */
#include "DecodeGzipBase64.h"
#include "Settings.h"
#include "TestRegistry.h"
#include "tamDWEGzipUtillity.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTest>
#include <cmath>

namespace {

// A position picks its entry modulo 64 and adds that entry's code: position 0 adds '0' (48),
// position 10 adds 'a' (97), and position 64 starts again at 48.
const QString kTestAlphabet = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+/");

QByteArray gzip(const QByteArray &text)
{
    // value() throws when nothing was produced, and gzipData gives nothing for empty input, so
    // pass text here.
    return tamDWEGzipUtillity::gzipData(text).value();
}

QByteArray gunzip(const QByteArray &body)
{
    return tamDWEGzipUtillity::uncompressZippedData(body).value();
}

// A reply as some servers send it: the Base64 text on one line.
QByteArray oneLineReply(const QByteArray &json)
{
    // toBase64 inserts no line breaks, so positions here count Base64 characters alone. In the
    // encoder's own output the CR and LF take positions 64 and 65, and the next character is at
    // 66.
    const QByteArray base64 = json.toBase64();
    QStringList numbers;
    for (qsizetype i = 0; i < base64.size(); ++i)
        numbers << QString::number(int(base64.at(i)) + kTestAlphabet.at(i % 64).unicode());
    return gzip("x" + numbers.join('_').toUtf8() + "y");
}

QByteArray scrambleUnit(char16_t unit, int position)
{
    return QByteArray::number(int(unit) + kTestAlphabet.at(position % 64).unicode());
}

} // namespace

class ChannelCodecTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and data row, so a test that replaces the alphabet cannot
    // affect the next one.
    void init() { Settings::setOverride("channel", "key_alphabet", kTestAlphabet); }

    void encodesAKnownVectorStepByStep()
    {
        // {"a":"1"} -> eyJhIjoiMSJ9 -> each character plus the alphabet entry of its position.
        const auto body = DecodeGzipBase64::codingJSON({{"a", "1"}});
        QVERIFY(body);
        // The first number is 'e' (101) + '0' (48) = 149, the second 'y' (121) + '1' (49) = 170.
        QCOMPARE(gunzip(*body), QByteArray("x149_170_124_155_125_159_165_160_133_140_171_155y"));
        QCOMPARE(body->left(2), QByteArray("\x1f\x8b")); // a gzip wrapper
    }

    void scramblesLineBreaksLikeAnyOtherCharacter()
    {
        // The JSON is 71 bytes, which makes 96 Base64 characters: enough for one line break and so
        // 98 numbers.
        const QVariantMap parameters{{"long", QString(60, 'q')}};
        const QList<QByteArray> numbers = gunzip(*DecodeGzipBase64::codingJSON(parameters)).chopped(1).mid(1).split('_');
        const QByteArray base64 = QJsonDocument(QJsonObject::fromVariantMap(parameters)).toJson(QJsonDocument::Compact).toBase64();
        QCOMPARE(numbers.size(), base64.size() + 2);
        QCOMPARE(numbers.at(63), scrambleUnit(char16_t(base64.at(63)), 63));
        QCOMPARE(numbers.at(64), scrambleUnit(u'\r', 64));
        QCOMPARE(numbers.at(65), scrambleUnit(u'\n', 65));
        QCOMPARE(numbers.at(66), scrambleUnit(char16_t(base64.at(64)), 66));
    }

    void roundTripsBodies_data()
    {
        QTest::addColumn<QVariantMap>("parameters");
        QTest::newRow("short") << QVariantMap{{"z", "13800000000"}, {"c", "3"}};
        QTest::newRow("numbers and nesting") << QVariantMap{{"n", 42}, {"f", 1.5}, {"b", true},
                                                            {"list", QVariantList{1, "two", QVariantMap{{"k", "v"}}}}};
        QTest::newRow("chinese and emoji") << QVariantMap{{"x", "服务器错误"}, {"e", "游戏😀🎮"}};
        QString longText;
        for (int i = 0; i < 3000; ++i)
            longText += QStringLiteral("第%1行 line 🙂 ").arg(i);
        QTest::newRow("long, many lines") << QVariantMap{{"text", longText}};
        // An empty map still encodes, since its JSON text is {} and not an empty string, which
        // gzipData would refuse.
        QTest::newRow("empty") << QVariantMap{};
    }

    void roundTripsBodies()
    {
        QFETCH(QVariantMap, parameters);
        // The encoded body is dereferenced unchecked, so each row must hold values that JSON can
        // represent.
        const auto decoded = DecodeGzipBase64::decodingJSON(*DecodeGzipBase64::codingJSON(parameters));
        QVERIFY(decoded);
        QCOMPARE(decoded->toObject(), QJsonObject::fromVariantMap(parameters));
    }

    void decodesRepliesOnOneLine()
    {
        // The reply comes to 2014 bytes of JSON, or 2688 Base64 characters, so the key starts over
        // many times with no line break to shift it.
        QString text;
        for (int i = 0; i < 200; ++i)
            text += QStringLiteral("一行😀");
        const QJsonObject reply{{"z", 1}, {"b", text}};
        const auto decoded = DecodeGzipBase64::decodingJSON(oneLineReply(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
        QVERIFY(decoded);
        QCOMPARE(decoded->toObject(), reply);
    }

    void malformedRepliesYieldNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty body") << QByteArray();
        QTest::newRow("not gzip") << QByteArray("x149_170y");
        // A gzip stream ends in an eight-byte trailer. Cutting six bytes leaves the compressed
        // data whole and the trailer short, which must still count as a failure.
        QTest::newRow("truncated gzip") << oneLineReply("{\"z\":1}").chopped(6);
        QTest::newRow("compressed nothing") << qCompress(QByteArray()).mid(4);
        QTest::newRow("one character") << gzip("x");
        QTest::newRow("only the frame") << gzip("xy");
        QTest::newRow("no frame, not numbers") << gzip("hello world");
        QTest::newRow("a bad number") << gzip("x149_17a0_124_155_125_159_165_160_133_140_171_155y");
        // The empty element reads as 0, and taking away '1' (49) at position 1 leaves no Base64
        // character.
        QTest::newRow("empty element") << gzip("x149__124_155y");
        // '*' (42) is outside Base64: 42 + '0' (48) = 90 at position 0.
        QTest::newRow("non-Base64 character") << gzip("x90_170_124_155_125_159_165_160_133_140_171_155y");
        QTest::newRow("Base64, not JSON") << oneLineReply("not json at all");
        QTest::newRow("bare JSON value") << oneLineReply("\"text\"");
    }

    void malformedRepliesYieldNothing()
    {
        QFETCH(QByteArray, body);
        QVERIFY(!DecodeGzipBase64::decodingJSON(body));
    }

    void emptyElementsDecodeWithinTheirBuffer()
    {
        // Keys high in the BMP make an empty element (read as 0) a Base64 character, so a
        // reply of separators alone is all characters and no digits.
        const QByteArray base64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        QString alphabet;
        // Subtraction wraps at 16 bits: for 'A' (65) the key is 0xFFBF, and 0 - 0xFFBF gives 65
        // again.
        for (const char c : base64)
            alphabet += QChar(char16_t(0x10000 - c));
        QCOMPARE(alphabet.front().unicode(), 0xFFBF);
        for (const int elements : {64, 256, 4096}) {
            // Separators stand between elements, so 63 of them make 64 characters: the output is
            // longer than the text inside the frame. Element counts must be multiples of 64 to
            // match the repeated Base64 below.
            const QByteArray text = "x" + QByteArray(elements - 1, '_') + "y";
            QCOMPARE(DecodeGzipBase64::unscrambledJSON(text, alphabet),
                     std::optional<QByteArray>(QByteArray::fromBase64(base64.repeated(elements / 64))));
        }
    }

    void bodiesThatInflatePastTheLimitDecodeToNothing()
    {
        const qsizetype limit = tamDWEGzipUtillity::kMaxInflatedSize;
        const QByteArray bomb = gzip(QByteArray(limit + 1, '0'));
        // Shows that the compressed body is small, so its refusal must come from the inflated
        // size.
        QVERIFY2(bomb.size() < 64 * 1024, QByteArray::number(bomb.size()));
        QVERIFY(!tamDWEGzipUtillity::uncompressZippedData(bomb));
        QVERIFY(!DecodeGzipBase64::decodingJSON(bomb));
        // A zlib stream is held to the same limit; the limit itself still inflates.
        QVERIFY(!tamDWEGzipUtillity::uncompressZippedData(qCompress(QByteArray(limit + 1, '0')).mid(4)));
        QCOMPARE(gunzip(gzip(QByteArray(limit, '0'))).size(), limit);
    }

    void parametersThatAreNotJson()
    {
        QString error;
        QVERIFY(!DecodeGzipBase64::codingJSON({{"ok", "1"}, {"when", QDateTime::currentDateTime()}}, &error));
        QVERIFY2(error.contains("when"), qPrintable(error));
        // Cleared so that the next check cannot pass on text left from the first failure.
        error.clear();
        QVERIFY(!DecodeGzipBase64::codingJSON({{"list", QVariantList{1, std::nan("")}}}, &error));
        QVERIFY2(error.contains("list[1]"), qPrintable(error));

        // Absent values are left out, not sent as null or "".
        const auto decoded = DecodeGzipBase64::decodingJSON(
            *DecodeGzipBase64::codingJSON({{"a", QVariant()}, {"b", QString()}, {"c", ""}}));
        // An invalid QVariant and a null QString count as absent, while "" is empty but not null
        // and stays. The outer parentheses keep the macro from splitting its arguments at the
        // commas inside the braces.
        QCOMPARE(decoded->toObject(), (QJsonObject{{"c", ""}}));
    }

    void keyAlphabetMustHold64Characters()
    {
        Settings::setOverride("channel", "key_alphabet", kTestAlphabet.left(63));
        QVERIFY(DecodeGzipBase64::getArray().isEmpty());
        QVERIFY(!DecodeGzipBase64::codingJSON({{"a", "1"}}));
        Settings::setOverride("channel", "key_alphabet", kTestAlphabet);
        QCOMPARE(DecodeGzipBase64::getArray().size(), 64);
        // The split is by UTF-16 unit, so a character outside the BMP gives two entries, its
        // surrogates.
        QCOMPARE(DecodeGzipBase64::getArrayFromStr("a😀"), (QStringList{"a", QString(QChar(0xD83D)), QString(QChar(0xDE00))}));
    }

    void gzipEdges()
    {
        // The two directions differ on empty input: compressing it fails, while inflating it
        // succeeds with an empty result.
        QVERIFY(!tamDWEGzipUtillity::gzipData(QByteArray()));
        QCOMPARE(tamDWEGzipUtillity::uncompressZippedData(QByteArray()), std::optional<QByteArray>(QByteArray()));

        // Incompressible input needs more room than the input; highly compressible input
        // inflates to many times the buffer first guessed.
        QByteArray noise(256 * 1024, Qt::Uninitialized);
        // The fixed seed gives the same noise in each run. fillRange counts 32-bit words, and
        // 262144 bytes are exactly 65536 of them, so no byte stays uninitialized.
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        const QByteArray zeros(4 * 1024 * 1024, '\0');
        for (const QByteArray &input : {noise, zeros, QByteArray("a")})
            QCOMPARE(gunzip(gzip(input)), input);

        // A zlib stream (not gzip) inflates too.
        QCOMPARE(gunzip(qCompress(QByteArray("zlib body")).mid(4)), QByteArray("zlib body"));
    }
};

H5HOST_TEST(ChannelCodecTest)
#include "tst_codec.moc"
