/*
 * Tests the blank checks, game ID lookup, hashing, model names, JSON, URL and image helpers of the
 * two data format classes, and the log text of Value::describe. The slots build their own input
 * and compare it with fixed results, so they do not depend on each other's order. Two reach
 * outside their own data: the game ID test points H5HOST_RESOURCES at a temporary directory and
 * unsets it at its end, and the timestamp check replaces the clock for its scope. The image tests
 * go through real files, with EXIF bytes assembled by hand so that the orientation tag alone
 * differs between rows.
 */
#include "ManualClock.h"
#include "NVJHDataFormat.h"
#include "NVJHFunDataFormat.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "Value.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Keeps the low 16 bits, high byte first: 0x0112 becomes the bytes 01 12. The explicit length of 2
// matters because small values start with a zero byte, at which a plain C string would end.
QByteArray bigEndian16(int value)
{
    const char bytes[2] = {char((value >> 8) & 0xff), char(value & 0xff)};
    return QByteArray(bytes, 2);
}

// A JPEG of size with an EXIF APP1 block right after the start marker whose first directory
// holds only the orientation tag (none for orientation 0).
QByteArray jpegWithOrientation(const QSize &size, int orientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // The image is encoded straight into jpeg through the buffer, so from here on jpeg holds a
    // complete file that begins with the two-byte start marker.
    image.save(&buffer, "JPG");
    if (orientation == 0)
        return jpeg;
    // The length is given because the literal contains zero bytes; without it the array would end
    // after "MM".
    QByteArray tiff("MM\0\x2a\0\0\0\x08", 8);              // big-endian header, directory at 8
    tiff += bigEndian16(1);                                   // one entry
    tiff += bigEndian16(0x0112) + bigEndian16(3);             // orientation, a 16-bit value
    tiff += QByteArray("\0\0\0\x01", 4);                     // one of them
    tiff += bigEndian16(orientation) + bigEndian16(0);        // the value, padded to four bytes
    tiff += QByteArray(4, '\0');                              // no next directory
    // Offsets in the TIFF part count from its own first byte, so putting the six-byte Exif prefix
    // in front leaves the directory offset of 8 correct.
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    // The segment length includes its own two bytes but not the marker. Here tiff is 26 bytes and
    // exif 32, so the length field holds 34; a wrong value would make a reader look for the next
    // marker in the wrong place.
    const QByteArray app1 = QByteArray("\xff\xe1", 2) + bigEndian16(int(exif.size()) + 2) + exif;
    return jpeg.left(2) + app1 + jpeg.mid(2);
}
} // namespace

class NVJHDataFormatTest : public QObject
{
    Q_OBJECT
private slots:
    void blankTest()
    {
        // The comparison is exact and case-sensitive: "NULL" and "(null)" are blank, while "null"
        // and "<null>" are ordinary text. Whitespace alone is blank, but whitespace around a
        // letter is not, and the number 0 counts as a value.
        const QList<QPair<QJsonValue, bool>> cases{
            {QJsonValue(QJsonValue::Undefined), true}, {QJsonValue(QJsonValue::Null), true},
            {"", true}, {"NULL", true}, {"(null)", true}, {" \t\r\n ", true},
            {"null", false}, {"<null>", false}, {"nil", false}, {"0", false}, {" a ", false}, {0, false},
        };
        for (const auto &[value, blank] : cases) {
            QCOMPARE(NVJHFunDataFormat::isBlankString(value), blank);
            // Only text rows go to the QString version. toString() turns the number 0 into a null
            // string, which is blank and would contradict that row's expected false.
            if (value.isString())
                QCOMPARE(NVJHDataFormat::isBlankString(value.toString()), blank);
        }
        QVERIFY(NVJHDataFormat::isBlankString(QString()));

        QVERIFY(NVJHDataFormat::isBlankDictionary(QJsonObject()));
        // A value of the wrong type counts as blank even when it has content, here an array with
        // one element; isBlankArr treats a filled object the same way below.
        QVERIFY(NVJHDataFormat::isBlankDictionary(QJsonArray{1}));
        QVERIFY(NVJHDataFormat::isBlankDictionary("text"));
        QVERIFY(!NVJHDataFormat::isBlankDictionary(QJsonObject{{"a", 1}}));
        QVERIFY(NVJHDataFormat::isBlankArr(QJsonArray()));
        QVERIFY(NVJHDataFormat::isBlankArr(QJsonObject{{"a", 1}}));
        // The element count decides, not the element's value, so an array holding just 0 is not
        // blank.
        QVERIFY(!NVJHDataFormat::isBlankArr(QJsonArray{0}));
    }

    void gameIdFromTheBundleOrEmpty()
    {
        // Must run before H5HOST_RESOURCES is redirected below, as 1001 comes from the resources
        // the test starts with.
        QCOMPARE(NVJHFunDataFormat::NVJHGetGameID(), QString("1001"));

        QTemporaryDir bundle;
        QDir(bundle.path()).mkpath("app");
        const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>";
        // Four ways of having no usable ID: no file, no game_id key, a whitespace value and the
        // text "(null)". They must all give the same empty result.
        const QList<QByteArray> plists{
            QByteArray(), // no file
            head + "<key>age</key><string>12</string></dict></plist>",
            head + "<key>game_id</key><string> </string></dict></plist>",
            head + "<key>game_id</key><string>(null)</string></dict></plist>",
        };
        qputenv("H5HOST_RESOURCES", bundle.path().toUtf8());
        for (const QByteArray &plist : plists) {
            QFile file(bundle.path() + "/app/NVJHPLIST.plist");
            // Removing the file gives the first pass its missing plist and lets every later pass
            // start from nothing.
            file.remove();
            if (!plist.isEmpty()) {
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(plist);
                file.close();
            }
            const QString gameId = NVJHDataFormat::NVJHGetGameID();
            QCOMPARE(gameId, QString(""));
            // Checked separately because QString's equality treats a null string and an empty one
            // as equal, so the comparison above would accept either.
            QVERIFY(!gameId.isNull());
        }
        QFile file(bundle.path() + "/app/NVJHPLIST.plist");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(head + "<key>game_id</key><integer>77</integer></dict></plist>");
        file.close();
        // An integer entry is returned as text. The path is the one used in the loop, so an empty
        // result remembered from there would fail here.
        QCOMPARE(NVJHDataFormat::NVJHGetGameID(), QString("77"));
        qunsetenv("H5HOST_RESOURCES");
    }

    void randomTextHasFiveDigits()
    {
        for (int i = 0; i < 2000; ++i) {
            const QString text = NVJHDataFormat::NVJHMD5GetRandomStr();
            QCOMPARE(text.size(), 5);
            // toInt() gives 0 for text that is not a number, so the lower bound also rejects five
            // characters that are not all digits.
            const int n = text.toInt();
            QVERIFY(n >= 10000 && n <= 99999);
        }
    }

    void md5Text()
    {
        QCOMPARE(NVJHDataFormat::NVJHMD5WithNSString("abc"), QString("900150983cd24fb0d6963f7d28e17f72"));
        QCOMPARE(NVJHDataFormat::NVJHMD5WithNSString(""), QString("d41d8cd98f00b204e9800998ecf8427e"));
        // The explicit length keeps the zero byte in the input. The expected digest equals that of
        // "abc", so hashing has to stop at the first zero byte.
        QCOMPARE(NVJHDataFormat::NVJHMD5WithNSString(QString::fromUtf8("abc\0def", 7)),
                 QString("900150983cd24fb0d6963f7d28e17f72"));
        QCOMPARE(NVJHDataFormat::NVJHMD5WithNSString("中文"), QString("a7bac2239fcdcb3a067903d8077c4a07"));
    }

    void modelNames()
    {
        // Identifiers without an entry come back unchanged, as "iPhone15,2" does. The lookup is
        // case-sensitive, so "iphone10,4" is unknown too, and the trailing space in "iPad Pro
        // (11-inch) " belongs to the expected name.
        const QList<QPair<QString, QString>> table{
            {"iPhone10,4", "iPhone_8"},          {"iPhone10,5", "iPhone_8_Plus"},
            {"iPad8,1", "iPad Pro (11-inch) "},   {"iPad2,6", "iPad Mini"},
            {"iPad11,1", "iPad mini 5"},          {"iPad13,11", "iPad Pro (12.9-inch) 5th"},
            {"AppleTV5,3", "Apple TV 4"},         {"x86_64", "Simulator"},
            {"iPhone14,3", "iPhone 13 Pro Max"},  {"iPhone15,2", "iPhone15,2"},
            {"iphone10,4", "iphone10,4"},         {"", ""},
        };
        for (const auto &[machine, name] : table)
            QCOMPARE(NVJHDataFormat::modelNameForMachine(machine), name);
    }

    void deviceFacts()
    {
        // The answer depends on the machine running the test, so only membership in the set can be
        // checked.
        const QSet<QString> families{"x86_64", "x86", "arm64", "arm", "unkown"};
        QVERIFY(families.contains(NVJHDataFormat::deviceCPUType()));
        QVERIFY(!NVJHDataFormat::isBangsScreen());

        TestSupport::ManualClockScope time;
        // 999 milliseconds past the second shows that the fraction is cut off: rounding would give
        // 1700000001.
        time.clock().setDateTime(QDateTime::fromMSecsSinceEpoch(1700000000999, Qt::UTC));
        QCOMPARE(NVJHDataFormat::getNowTimeTimestamp(), QString("1700000000"));
    }

    void jsonAndTextHelpers()
    {
        // Undefined marks text that cannot be decoded, which keeps it apart from a decoded JSON
        // null.
        QVERIFY(NVJHDataFormat::dictionaryWithJsonString("not json").isUndefined());
        QVERIFY(NVJHDataFormat::dictionaryWithJsonString(QString()).isUndefined());
        // Neither helper insists on the type in its name: the dictionary one returns an array
        // here, and the array one returns an object below.
        QCOMPARE(NVJHDataFormat::dictionaryWithJsonString(R"([1,"a"])"), QJsonValue(QJsonArray{1, "a"}));
        QCOMPARE(NVJHDataFormat::arrayWithJsonString(R"({"a":"中"})"), QJsonValue(QJsonObject{{"a", "中"}}));

        // Reserved ASCII characters and the space are percent-encoded, while 中 passes through as
        // it is.
        QCOMPARE(NVJHDataFormat::urlEncodeStr("a b?c=中/d"), QString("a%20b%3Fc%3D中%2Fd"));
        QCOMPARE(NVJHDataFormat::urlEncodeStr("?!@#$^&%*+,:;='\"`<>()[]{}/\\| -._~"),
                 QString("%3F%21%40%23%24%5E%26%25%2A%2B%2C%3A%3B%3D%27%22%60%3C%3E%28%29%5B%5D%7B%7D%2F%5C%7C%20-._~"));

        QVERIFY(NVJHDataFormat::isHasChineseChar("abc中"));
        QVERIFY(!NVJHDataFormat::isHasChineseChar("abcé"));      // two UTF-8 bytes
        QVERIFY(!NVJHDataFormat::isHasChineseChar("😀"));        // a surrogate pair, each unit alone is invalid
        // The euro sign takes three UTF-8 bytes, as 中 does, and is expected to count although it
        // is not Chinese.
        QVERIFY(NVJHDataFormat::isHasChineseChar("€"));

        const auto rule = NVJHDataFormat::attContentText("规则");
        QCOMPARE(rule.text, QString("规则"));
        QCOMPARE(rule.lineSpacing, 2.0);
        QCOMPARE(rule.firstLineHeadIndent, 15.0);
        QCOMPARE(rule.alignment, Qt::Alignment(Qt::AlignLeft));
    }

    // A 30 x 20 JPEG whose EXIF block carries the orientation tag: the pixels stay as stored and
    // the tag says how to turn them, so only the tag can make the size turn.
    void imageSizeFollowsExifOrientation_data()
    {
        QTest::addColumn<int>("orientation"); // 0: no EXIF block
        QTest::addColumn<QSize>("size");
        QTest::newRow("no tag") << 0 << QSize(30, 20);
        QTest::newRow("1 upright") << 1 << QSize(30, 20);
        QTest::newRow("2 mirrored") << 2 << QSize(30, 20);
        QTest::newRow("3 upside down") << 3 << QSize(30, 20);
        QTest::newRow("4 flipped") << 4 << QSize(30, 20);
        // Orientations 5 to 8 include a quarter turn, so width and height swap; 1 to 4 only mirror
        // or turn by half and keep 30 x 20.
        QTest::newRow("5 transposed") << 5 << QSize(20, 30);
        QTest::newRow("6 turned right") << 6 << QSize(20, 30);
        QTest::newRow("7 transversed") << 7 << QSize(20, 30);
        QTest::newRow("8 turned left") << 8 << QSize(20, 30);
    }
    void imageSizeFollowsExifOrientation()
    {
        QFETCH(int, orientation);
        QTemporaryDir dir;
        const QString path = dir.filePath("photo.jpg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(jpegWithOrientation(QSize(30, 20), orientation));
        // Closing flushes the data to disk before the size is read back through the path.
        file.close();
        QTEST(NVJHDataFormat::getImageSizeWithURL(QUrl::fromLocalFile(path)), "size");
        QTEST(NVJHDataFormat::getImageSizeWithURL(path), "size");
    }

    void imageSizeOfPlainMissingAndNoImage()
    {
        QTemporaryDir dir;
        const QString plain = dir.filePath("plain.png");
        QVERIFY(QImage(30, 20, QImage::Format_RGB32).save(plain));
        QCOMPARE(NVJHDataFormat::getImageSizeWithURL(plain), QSize(30, 20));
        // The failure value is an explicit 0 x 0. A default QSize is -1 x -1 and would not compare
        // equal.
        QCOMPARE(NVJHDataFormat::getImageSizeWithURL(QString()), QSize(0, 0));
        QCOMPARE(NVJHDataFormat::getImageSizeWithURL(dir.filePath("missing.png")), QSize(0, 0));
    }

    void logForms()
    {
        // An object's text ends with a newline after the brace, an array's does not. Elements sit
        // on lines of their own behind a tab, and non-ASCII text appears unescaped.
        QCOMPARE(Value::describe(QJsonArray()), QString("(\n)"));
        QCOMPARE(Value::describe(QJsonObject()), QString("{\n}\n"));
        QCOMPARE(Value::describe(QJsonArray{"中", 1}), QString("(\n\t中,\n\t1,\n)"));
        QCOMPARE(Value::describe(QJsonObject{{"k", "值"}}), QString("{\n\tk = 值;\n}\n"));
    }
};

H5HOST_TEST(NVJHDataFormatTest)

#include "tst_dataformat.moc"
