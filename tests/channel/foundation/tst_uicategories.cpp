/*
 * Checks the small helpers behind the channel's user interface: colours and gradients, image
 * lookup, text checks and escapes, signatures, log texts, timers and device names. Most tests are
 * tables: a slot ending in _data lists inputs with their expected results, and its namesake runs
 * once for each row. Helpers that depend on time are run on a manual clock, so their results are
 * exact numbers. The resource root, the settings and the ShareVale instance are shared by the
 * whole process, so cleanup() puts them back after each test.
 */
#include "CollectionLog.h"
#include "DeveicePlatform.h"
#include "FakeService.h"
#include "NSStringEmoji.h"
#include "NSStringURLEncode.h"
#include "NSTimerTJAddition.h"
#include "Resources.h"
#include "Settings.h"
#include "ShareVale.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "UIColorPymExtention.h"
#include "UIImageTJColor.h"
#include "UIImageViewTJExtension.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

class UiCategoriesTest : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls this after each test function, and after each row of a table, even when a check
    // has failed. Without it a changed resource root or user name would leak into the next test.
    void cleanup()
    {
        Resources::setRootForTesting(QString());
        Settings::resetForTesting();
        ShareVale::distroyInstance();
    }

    void colourFromHexText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        const QColor clear(0, 0, 0, 0);
        // The surrounding white space goes before the prefix is looked at. Then 49, 88 and fd are
        // read as hexadecimal pairs: 73, 136 and 253.
        QTest::newRow("spaces and a line break around") << " #4988fd\n" << QColor(73, 136, 253);
        QTest::newRow("0X then #") << "0X#123456" << QColor(0x12, 0x34, 0x56);
        QTest::newRow("plain") << "123456" << QColor(0x12, 0x34, 0x56);
        // The text splits into 12, 34 and 5G. Reading the last pair stops at G, so blue is 5, not
        // 0x50, and the colour as a whole is not refused.
        QTest::newRow("a pair reads up to its first non-digit") << "#12345G" << QColor(0x12, 0x34, 5);
        QTest::newRow("a pair without a digit reads 0") << "#GG3456" << QColor(0, 0x34, 0x56);
        QTest::newRow("# lower case") << "#f0f0f0" << QColor(240, 240, 240);
        QTest::newRow("0x upper case") << "0xF0F0F0" << QColor(240, 240, 240);
        QTest::newRow("bare lower case") << "f0f0f0" << QColor(240, 240, 240);
        QTest::newRow("too short") << "#FFF" << clear;
        // The prefixes go only from a text longer than five characters, "0X" before "#".
        QTest::newRow("six with 0X leaves four") << "0X1234" << clear;
        // "0X" is looked for first, and this text starts with "#", so "#" alone is removed. Eight
        // characters remain instead of six, and the answer is the clear colour.
        QTest::newRow("# before 0X stays") << "#0XF0F0F0" << clear;
        QTest::newRow("only one # goes") << "##123456" << clear;
        QTest::newRow("too long") << "#1234567" << clear;
        QTest::newRow("empty") << "" << clear;
        QTest::newRow("null") << QString() << clear;
    }
    void colourFromHexText()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QCOMPARE(UIColorPymExtention::colorWithHexString(text), colour);
    }

    void coloursFromHexValues_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<double>("alpha"); // < 0: the form without an alpha argument
        QTest::addColumn<bool>("shortForm");
        QTest::addColumn<QColor>("colour");
        const auto rgba = [](int r, int g, int b, int a) { return QColor(r, g, b, a); };
        QTest::newRow("RRGGBB") << 0x4988fdu << -1.0 << false << rgba(73, 136, 253, 255);
        QTest::newRow("alpha bits") << 0x804988fdu << -1.0 << false << rgba(73, 136, 253, 128);
        QTest::newRow("alpha bits, black") << 0xff000000u << -1.0 << false << rgba(0, 0, 0, 255);
        // Zero in the top eight bits means that no alpha was given, so this form cannot express a
        // fully transparent colour.
        QTest::newRow("no alpha bits is opaque") << 0x00ffffffu << -1.0 << false << rgba(255, 255, 255, 255);
        // 0.2 of 255 is 51.
        QTest::newRow("given alpha") << 0x4988fdu << 0.2 << false << rgba(73, 136, 253, 51);
        QTest::newRow("given alpha wins over the bits") << 0x80123456u << 1.0 << false << rgba(0x12, 0x34, 0x56, 255);
        QTest::newRow("alpha past 1") << 0x123456u << 2.0 << false << rgba(0x12, 0x34, 0x56, 255);
        // Each of the three digits is doubled: f80 becomes ff, 88 and 00, that is 255, 136 and 0.
        QTest::newRow("RGB") << 0xf80u << -1.0 << true << rgba(255, 136, 0, 255);
        // The lowest three digits, 234, count: 22, 33 and 44 in hexadecimal are 34, 51 and 68.
        QTest::newRow("RGB, higher digits ignored") << 0x1234u << -1.0 << true << rgba(34, 51, 68, 255);
        QTest::newRow("RGB with alpha") << 0xabcu << 0.2 << true << rgba(170, 187, 204, 51);
    }
    void coloursFromHexValues()
    {
        QFETCH(quint32, value);
        QFETCH(double, alpha);
        QFETCH(bool, shortForm);
        QFETCH(QColor, colour);
        using namespace UIColorPymExtention;
        const QColor made = shortForm ? (alpha < 0 ? fromShortHexValue(value) : fromShortHexValue(value, alpha))
                                      : (alpha < 0 ? fromHexValue(value) : fromHexValue(value, alpha));
        // QColor's own comparison also looks at the colour spec and at 16-bit components. rgba()
        // reduces both sides to four 8-bit values, which is what the table states.
        QCOMPARE(made.rgba(), colour.rgba());
    }

    void gradientsRunTheirFourWays_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QPoint>("first");
        QTest::addColumn<QPoint>("last");
        // 100 x 50: each pair of pixels sits at the two ends of the gradient's line.
        QTest::newRow("top to bottom") << 0 << QPoint(50, 0) << QPoint(50, 49);
        QTest::newRow("left to right") << 1 << QPoint(0, 25) << QPoint(99, 25);
        QTest::newRow("top left to bottom right") << 2 << QPoint(0, 0) << QPoint(99, 49);
        QTest::newRow("top right to bottom left") << 3 << QPoint(99, 0) << QPoint(0, 49);
    }
    void gradientsRunTheirFourWays()
    {
        QFETCH(int, type);
        QFETCH(QPoint, first);
        QFETCH(QPoint, last);
        const Image image = UIImageTJColor::gradientColorImageFromColors({Qt::red, Qt::blue}, type, QSizeF(100, 50));
        QCOMPARE(image.size(), QSizeF(100, 50));
        QImage picture(100, 50, QImage::Format_ARGB32);
        // Starting from transparent lets the alpha check in near() catch a pixel that the gradient
        // did not cover.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        image.paint(painter, QRectF(0, 0, 100, 50));
        painter.end();
        // The end pixels are not quite pure, because a pixel's centre lies half a pixel inside the
        // edge. Over a height of 50 that is 1% of the way, about 3 of 255, so a difference of up
        // to 8 in a channel is allowed.
        const auto near = [](QColor a, QColor b) {
            return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8
                   && a.alpha() == 255;
        };
        QVERIFY2(near(picture.pixelColor(first), Qt::red), qPrintable(picture.pixelColor(first).name()));
        QVERIFY2(near(picture.pixelColor(last), Qt::blue), qPrintable(picture.pixelColor(last).name()));
    }

    void gradientsNeedColoursAreaAndAKnownType()
    {
        using UIImageTJColor::gradientColorImageFromColors;
        QVERIFY(gradientColorImageFromColors({}, 0, QSizeF(10, 10)).isNull());
        QVERIFY(gradientColorImageFromColors({Qt::red}, 0, QSizeF(0, 10)).isNull());
        // The known types are 0 to 3, so 4 is the first one past the end.
        QVERIFY(gradientColorImageFromColors({Qt::red}, 4, QSizeF(10, 10)).isNull());
        // One colour fills it; a clear one comes out opaque.
        QImage picture(4, 4, QImage::Format_ARGB32);
        QPainter painter(&picture);
        gradientColorImageFromColors({QColor(0, 255, 0, 0)}, 1, QSizeF(4, 4)).paint(painter, QRectF(0, 0, 4, 4));
        painter.end();
        QCOMPARE(picture.pixelColor(3, 3).alpha(), 255);
    }

    void sdkImagesAreNamedInsideTheBundleOnlyWhenItExists()
    {
        QTemporaryDir root;
        // The picture outside the bundle is 2 x 3 and the one inside is 4 x 5, so the size of a
        // loaded image tells which of the two files was found.
        QImage png(2, 3, QImage::Format_ARGB32);
        png.fill(Qt::red);
        QVERIFY(png.save(root.filePath("tj_icon.png")));
        Resources::setRootForTesting(root.path());
        QCOMPARE(NSStringURLEncode::getImagePath("tj_icon.png"), QString("tj_icon.png"));
        QCOMPARE(NSStringURLEncode::getBundlePath(), root.path());
        QCOMPARE(UIImageTJColor::sdkImageNamed("tj_icon.png").size(), QSizeF(2, 3));

        // From here the bundle folder exists under the same root, and the same calls must answer
        // with the path inside it. An answer remembered from the calls above would fail.
        QVERIFY(QDir(root.path()).mkpath("TJSDK.bundle"));
        QVERIFY(png.scaled(4, 5).save(root.filePath("TJSDK.bundle/tj_icon.png")));
        QCOMPARE(NSStringURLEncode::getImagePath("tj_icon.png"), QString("TJSDK.bundle/tj_icon.png"));
        QCOMPARE(NSStringURLEncode::getBundlePath(), root.filePath("TJSDK.bundle"));
        QCOMPARE(UIImageTJColor::sdkImageNamed("tj_icon.png").name(), QString("TJSDK.bundle/tj_icon.png"));
        QCOMPARE(UIImageTJColor::sdkImageNamed("tj_icon.png").size(), QSizeF(4, 5));

        // The application ships the bundle.
        Resources::setRootForTesting(QString());
        QCOMPARE(NSStringURLEncode::getImagePath("TJ_nav_back.png"), QString("TJSDK.bundle/TJ_nav_back.png"));
        QCOMPARE(UIImageTJColor::imageWithColor(QColor("#f0f0f0")).color(), QColor(240, 240, 240));
    }

    void textChecks()
    {
        using namespace NSStringURLEncode;
        const struct {
            QString text;
            bool number;
            bool url;
        } cases[] = {
            {"12.5", true, false},
            {"1..2", true, false},
            {"007", true, false},
            {"", false, false},
            {QString(), false, false},
            {"-1", false, false},
            {"1 2", false, false},
            {"１２", false, false},
            {"http://a.b/c?d=1", false, true},
            {"Qorvan://quickLogin&x", false, true},
            {"a_b://x", false, true},
            {"://x", false, false},
            {"http://a b", false, false},
            {"http://a\u3000b", false, false},
            {"1http://a", false, false},
            {"http://", false, true},
        };
        for (const auto &c : cases) {
            QVERIFY2(isNumber(c.text) == c.number, qPrintable(c.text));
            QVERIFY2(isURL(c.text) == c.url, qPrintable(c.text));
        }
    }

    void digestsAndSigns()
    {
        using namespace NSStringURLEncode;
        QCOMPARE(md5String(""), QString("d41d8cd98f00b204e9800998ecf8427e"));
        QCOMPARE(md5String("中文"), QString("a7bac2239fcdcb3a067903d8077c4a07"));
        // 0x00 and 0x0f show that each byte gives two digits; without the padding the text would
        // be shorter than "000fa0ff".
        const unsigned char bytes[] = {0x00, 0x0f, 0xa0, 0xff};
        QCOMPARE(stringFromBytes(bytes, 4), QString("000fa0ff"));
        QCOMPARE(stringFromBytes(bytes, 0), QString(""));
        QCOMPARE(stringFromBytes(bytes, -1), QString(""));
        // The signed text is the user name, the key and the login time, in this order and with
        // these field names. A time one second later must no longer match.
        const QString sign = md5String("username=u1&appkey=k&logintime=1700000000");
        QVERIFY(isSignWithUserName(sign, "u1", "k", "1700000000"));
        QVERIFY(!isSignWithUserName(sign, "u1", "k", "1700000001"));
    }

    void formatChecks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("telephone");
        QTest::addColumn<bool>("email");
        QTest::addColumn<bool>("weakPswd");
        // Mobile numbers: any range, then the carriers' own ones.
        QTest::newRow("mobile 138") << "13812345678" << true << false << false;
        QTest::newRow("mobile 153") << "15312345678" << true << false << false;
        QTest::newRow("mobile 1349") << "13491234567" << true << false << false;
        QTest::newRow("mobile 187") << "18712345678" << true << false << false;
        QTest::newRow("mobile 156") << "15612345678" << true << false << false;
        QTest::newRow("mobile 189") << "18912345678" << true << false << false;
        // Area code and local number make eleven digits together: three and eight here, four and
        // seven in the next row.
        QTest::newRow("fixed line 010") << "01012345678" << true << false << false;
        QTest::newRow("fixed line 0755") << "07551234567" << true << false << false;
        QTest::newRow("mobile one digit short") << "1381234567" << false << false << false;
        QTest::newRow("mobile one digit long") << "138123456789" << false << false << false;
        // Eleven digits starting with 1 are not enough; the first three must belong to an accepted
        // range.
        QTest::newRow("no such range 181") << "18112345678" << false << false << false;
        QTest::newRow("no such range 154") << "15412345678" << false << false << false;
        QTest::newRow("country code") << "+8613812345678" << false << false << false;
        // In a regular expression "$" also matches before a final line break, so a check built on
        // it alone would let this text through.
        QTest::newRow("line break after") << "13812345678\n" << false << false << false;
        QTest::newRow("full-width digits") << "１３８１２３４５６７８" << false << false << false;
        QTest::newRow("fixed line too short") << "021123456" << false << false << false;
        // E-mail addresses, in any case.
        QTest::newRow("address") << "a@b.co" << false << true << false;
        QTest::newRow("address in capitals with a tag") << "Player.One+tag@Example.COM" << false << true << false;
        QTest::newRow("quoted name") << "\"john..doe\"@example.com" << false << true << false;
        // The one e-mail address here that also meets the password rule: it has 18 characters,
        // with letters and digits among them.
        QTest::newRow("address literal") << "user@[192.168.0.1]" << false << true << true;
        QTest::newRow("no dot in the domain") << "a@b" << false << false << false;
        QTest::newRow("two @") << "a@@b.com" << false << false << false;
        QTest::newRow("space in the name") << "a b@c.com" << false << false << false;
        QTest::newRow("leading dot") << ".a@b.co" << false << false << false;
        QTest::newRow("address inside text") << "mail a@b.co" << false << false << false;
        QTest::newRow("address with a line break") << "a@b.co\n" << false << false << false;
        // Passwords: 6 to 20 characters with a digit and a letter.
        QTest::newRow("password of 5") << "abc12" << false << false << false;
        QTest::newRow("password of 6") << "abc123" << false << false << true;
        QTest::newRow("password of 20") << "a1234567890123456789" << false << false << true;
        QTest::newRow("password of 21") << "a12345678901234567890" << false << false << false;
        QTest::newRow("letters only") << "abcdefgh" << false << false << false;
        // The six characters meet the length and there are digits, but Chinese characters do not
        // count as letters. The next row passes because of its "ab".
        QTest::newRow("Chinese and digits, no letter") << "密码密码12" << false << false << false;
        QTest::newRow("any other characters count") << "密码 ab12" << false << false << true;
        QTest::newRow("empty") << "" << false << false << false;
    }
    void formatChecks()
    {
        QFETCH(QString, text);
        QFETCH(bool, telephone);
        QFETCH(bool, email);
        QFETCH(bool, weakPswd);
        // Each text goes through the three checks, so a row also shows that the other two do not
        // accept it by mistake.
        QCOMPARE(NSStringURLEncode::isTelephone(text), telephone);
        QCOMPARE(NSStringURLEncode::isEmail(text), email);
        QCOMPARE(NSStringURLEncode::isWeakPswd(text), weakPswd);
    }

    void userCentrePageArgumentsAreSigned()
    {
        TestSupport::ManualClockScope time;
        time.clock().setDateTime(QDateTime::fromMSecsSinceEpoch(1700000000600, Qt::UTC));
        Settings::setOverride("channel", "usercentre_key", "k3y");
        ShareVale *store = ShareVale::sharedInstance();
        store->setGameID("77");
        store->setSid("s-9");
        store->setUserName("玩家&1");
        // md5("username=玩家&1&appkey=k3y&logintime=1700000001"): the name is signed as it is
        // and escaped only in the address.
        QCOMPARE(NSStringURLEncode::getWebViewURLArgument(),
                 QString("?gid=77&gameid=77&sid=s-9&username=%E7%8E%A9%E5%AE%B6%261&logintime=1700000001"
                         "&sign=ffe7cde91f0d0bce3f0d3002b42f8f1b&device=ios"));
        // The same signature must pass the checking side, which is given the plain name and the
        // rounded time. Signing the escaped name would break this.
        QVERIFY(NSStringURLEncode::isSignWithUserName("ffe7cde91f0d0bce3f0d3002b42f8f1b", "玩家&1", "k3y", "1700000001"));
    }

    void timeTextsOnTheDispatchClock()
    {
        TestSupport::ManualClockScope time;
        time.clock().setDateTime(QDateTime::fromMSecsSinceEpoch(1700000000600, Qt::UTC));
        // Rounded, not cut: .6 s counts as the next second.
        QCOMPARE(NSStringURLEncode::getNowTimeTimestamp(), QString("1700000001"));
        // The text is the clock's milliseconds, 1700000000600, followed by a number made from the
        // argument: 1 + 1000 = 1001.
        QCOMPARE(NSStringURLEncode::getOrderNumber(1), QString("17000000006001001"));
        // No leading zeros, and the addition wraps at 2^32.
        QCOMPARE(NSStringURLEncode::getOrderNumber(9000), QString("17000000006000"));
        // The argument is 4294966796. Adding 1000 passes 2^32 and wraps to 500, which is appended
        // as it is. Arithmetic in 64 bits would give 4294967796 and a different ending.
        QCOMPARE(NSStringURLEncode::getOrderNumber(0xFFFFFFFFu - 499), QString("1700000000600500"));
        const QString drawn = NSStringURLEncode::getOrderNumber();
        QVERIFY(drawn.startsWith("1700000000600"));
        // Thirteen digits of milliseconds and a drawn part of one to four digits make 14 to 17
        // characters.
        QVERIFY(drawn.size() >= 14 && drawn.size() <= 17);
    }

    void textHeights()
    {
        using NSStringURLEncode::getHeightWithText;
        const double one = getHeightWithText("无", 300, 13);
        QVERIFY(one > 0);
        // An empty or null text still takes the height of one line, so a layout built on it does
        // not collapse.
        QCOMPARE(getHeightWithText("", 300, 13), one);
        QCOMPARE(getHeightWithText(QString(), 300, 13), one);
        // A font size of zero or below measures like 13.
        QCOMPARE(getHeightWithText("无", 300, 0), one);
        QCOMPARE(getHeightWithText("无", 300, -4), one);
        // The height is already a whole number; rounding it up again changes nothing.
        QCOMPARE(getHeightWithText("无", 300, 13), std::ceil(getHeightWithText("无", 300, 13)));
        QVERIFY(getHeightWithText("无", 300, 26) > one);
        const QString paragraph = QString("公告内容 ").repeated(40);
        QVERIFY(getHeightWithText(paragraph, 100, 13) > getHeightWithText(paragraph, 300, 13));
        QVERIFY(getHeightWithText(paragraph, 300, 13) > one);
        // No room at all still measures, a piece a line.
        QVERIFY(getHeightWithText(paragraph, -1, 13) >= getHeightWithText(paragraph, 100, 13));
        QCOMPARE(getHeightWithText(paragraph, -1, 13), getHeightWithText(paragraph, 0, 13));
    }

    void pricesSetTheFontOfTheFirstCharacterOnly()
    {
        QFont big;
        big.setPixelSize(20);
        const AttributedText price = NSStringURLEncode::getPriceAttribute("¥6.00", big);
        QCOMPARE(price.string(), QString("¥6.00"));
        QCOMPARE(price.attributesAt(0).font, std::optional<QFont>(big));
        QVERIFY(!price.attributesAt(1).font.has_value());
        QCOMPARE(price.ranges().size(), 1);

        // The emoji is a surrogate pair, two units in a QString, so the first character has a
        // range of length 2. A length of 1 would cut the pair in half.
        const AttributedText pair = NSStringURLEncode::getPriceAttribute(QString::fromUtf8("💰9"), big);
        QCOMPARE(pair.ranges().value(0).length, 2);
        QVERIFY(NSStringURLEncode::getPriceAttribute("", big).ranges().isEmpty());
    }

    void gameIconsLoadFromAddressesOnly()
    {
        FakeService service;
        service.route("/icon.png", 200, TestSupport::pngBytes(QSize(8, 6), Qt::red), "image/png");
        const QString address = service.url("/icon.png");
        ImageView view;

        UIImageViewTJExtension::setGameIconWithUrlStr(&view, address, "tj_gameIcon.png");
        QCOMPARE(view.imageName(), QString("TJSDK.bundle/tj_gameIcon.png"));
        // The picture arrives through the event loop, so this check is repeated until it holds.
        // Until then the placeholder stands in its place, as the line above shows.
        QTRY_VERIFY(view.isShowingRemoteImage());
        QCOMPARE(view.imageName(), address);
        QCOMPARE(view.image().size(), QSizeF(8, 6));

        // Not an address: the placeholder at once, or nothing changes without one.
        UIImageViewTJExtension::setGameIconWithUrlStr(&view, "icon.png", "");
        QCOMPARE(view.imageName(), address);
        UIImageViewTJExtension::setGameIconWithUrlStr(&view, "", "tj_gameIcon.png");
        QCOMPARE(view.imageName(), QString("TJSDK.bundle/tj_gameIcon.png"));
        // The placeholder has replaced the picture loaded earlier, and the view no longer counts
        // as showing a remote one.
        QVERIFY(!view.isShowingRemoteImage());

        // An address without a placeholder shows nothing until the picture is there.
        service.route("/slow.png", FakeReply::stalled());
        // The stalled reply keeps the request open, so the state before the picture's arrival can
        // be seen: the earlier placeholder is gone and the image is null.
        UIImageViewTJExtension::setGameIconWithUrlStr(&view, service.url("/slow.png"), "");
        QVERIFY(view.image().isNull());
        // One request in total: the calls with "icon.png" and with an empty address did not reach
        // the server.
        QCOMPARE(service.requestsTo("/icon.png").size(), 1);
    }

    void trimming_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("withNewlines");
        QTest::addColumn<QString>("spacesOnly");
        QTest::addColumn<bool>("emptyOrWhitespace");
        // The space trim takes the last space and stops at the line break before it, so "福利\n" is
        // left. The other trim removes both.
        QTest::newRow("both") << " \t福利\n " << "福利" << "福利\n" << false;
        QTest::newRow("line breaks stay for the space trim") << "\n a \n" << "a" << "\n a \n" << false;
        QTest::newRow("ideographic space") << "\u3000a\u3000" << "a" << "a" << false;
        QTest::newRow("blank") << " \t " << "" << "" << true;
        QTest::newRow("a line break is not white space") << "\n" << "" << "\n" << false;
        QTest::newRow("empty") << "" << "" << "" << true;
    }
    void trimming()
    {
        QFETCH(QString, text);
        QFETCH(QString, withNewlines);
        QFETCH(QString, spacesOnly);
        QFETCH(bool, emptyOrWhitespace);
        QCOMPARE(NSStringURLEncode::trimmedWhitespaceAndNewlineString(text), withNewlines);
        QCOMPARE(NSStringURLEncode::trimmedWhitespaceString(text), spacesOnly);
        QCOMPARE(NSStringURLEncode::isEmptyOrWhitespace(text), emptyOrWhitespace);
    }

    void urlEscapesInGb18030_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        // Besides letters and digits, just the hyphen, the dot and the underscore stay. The tilde
        // is escaped, as a later row shows.
        QTest::newRow("unreserved stay") << "aZ09-._" << "aZ09-._";
        QTest::newRow("reserved") << "!*'();:@&=+$,/?%#[]" << "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D";
        QTest::newRow("space and quotes") << "a b\"c'" << "a%20b%22c%27";
        QTest::newRow("brackets, bar, backslash, caret, tilde, backquote") << "<>{}|\\^~`"
                                                                          << "%3C%3E%7B%7D%7C%5C%5E%7E%60";
        QTest::newRow("Chinese in two bytes each") << "中文" << "%D6%D0%CE%C4";
        QTest::newRow("euro sign") << QString::fromUtf8("€") << "%A2%E3";
        // The bytes are 94 39 FC 36, and 39 and 36 are the codes of the digits 9 and 6. Escaping
        // byte by byte would leave those two bare, giving %949%FC6, so the sequence has to be
        // treated as a whole.
        QTest::newRow("four-byte sequence escaped whole") << QString::fromUtf8("😀") << "%94%39%FC%36";
        QTest::newRow("line break") << "a\nb" << "a%0Ab";
        QTest::newRow("empty") << "" << "";
    }
    void urlEscapesInGb18030()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(NSStringURLEncode::URLEncodedString(text), escaped);
    }

    void emojiEscapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // In a raw string the backslash is part of the text, so the helper receives the twelve
        // characters of two written escapes and must join them into one emoji.
        QTest::newRow("surrogate pair") << R"(\ud83d\ude00)" << QString::fromUtf8("😀");
        QTest::newRow("upper-case digits") << R"(\uD83D\uDE02)" << QString::fromUtf8("😂");
        QTest::newRow("one unit") << R"(\u263a)" << QString::fromUtf8("☺");
        QTest::newRow("among text") << R"(a\u0041b中)" << "aAb中";
        QTest::newRow("cut short") << R"(x\u26)" << R"(x\u26)";
        QTest::newRow("not hexadecimal") << R"(\u12G4)" << R"(\u12G4)";
        QTest::newRow("capital U is no escape") << R"(\U263a)" << R"(\U263a)";
        // Half a surrogate pair is no character, so its escape stays as written instead of putting
        // a broken unit into the text.
        QTest::newRow("lone high surrogate") << R"(\ud83dx)" << R"(\ud83dx)";
        QTest::newRow("lone low surrogate") << R"(\ude00)" << R"(\ude00)";
        // The high surrogate finds no partner and stays, but the escape after it is still read by
        // itself and becomes A.
        QTest::newRow("high then plain") << R"(\ud83d\u0041)" << R"(\ud83dA)";
        QTest::newRow("empty") << "" << "";
    }
    void emojiEscapes()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(NSStringEmoji::emojiImage(text), shown);
    }

    void emojiTextIsUndoneByEmojiImage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("emoji") << QString::fromUtf8("😀") << R"(\ud83d\ude00)";
        QTest::newRow("among text") << QString::fromUtf8("a☺b中") << R"(a\u263ab\u4e2d)";
        QTest::newRow("plain text") << "hello, 1 + 1" << "hello, 1 + 1";
        QTest::newRow("a written escape") << R"(\u0041)" << R"(\u005cu0041)";
        QTest::newRow("empty") << "" << "";
    }
    void emojiTextIsUndoneByEmojiImage()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(NSStringEmoji::emojiText(text), escaped);
        // The law behind the table: whatever emojiText escapes, emojiImage must restore exactly.
        QCOMPARE(NSStringEmoji::emojiImage(NSStringEmoji::emojiText(text)), text);
    }

    void logForms_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("log");
        QTest::newRow("empty array") << "[]" << "[\n]";
        QTest::newRow("array") << "[1,2]" << "[\n\t1,\n\t2\n]";
        QTest::newRow("commas inside elements stay") << R"(["a,b","中文"])" << "[\n\ta,b,\n\t中文\n]";
        // The inner description is inserted as it is, with a tab before its first line alone;
        // deeper levels get no further indentation.
        QTest::newRow("nested") << R"([[1],{"k":true}])" << "[\n\t[\n\t1\n],\n\t{\n\tk : 1\n}\n]";
        QTest::newRow("empty dictionary") << "{}" << "{\n}";
        // Strings appear without quotes and a JSON null as <null>, so the result is for reading
        // and cannot be parsed back.
        QTest::newRow("dictionary") << R"({"a":"x","b":null})" << "{\n\ta : x,\n\tb : <null>\n}";
    }
    void logForms()
    {
        QFETCH(QString, json);
        QFETCH(QString, log);
        const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
        QCOMPARE(doc.isArray() ? NSArrayLog::description(doc.array()) : NSDictionaryLog::description(doc.object()),
                 log);
    }

    void pausedTimersStandStillUntilResumed()
    {
        TestSupport::ManualClockScope time;
        QObject owner;
        QList<qint64> fires;
        // The interval is in seconds, so 0.03 is 30 ms on the manual clock. The timer is paused
        // before the clock moves, and the fires missed in the next 1000 ms are not made up for
        // later.
        QPointer<Timer> timer = NSTimerTJAddition::hb_scheduledTimerWithTimeInterval(
            0.03, true, [&](Timer *) { fires << time.clock().nowMs(); }, &owner);
        NSTimerTJAddition::pause(timer);
        time.advance(1000);
        QVERIFY(fires.isEmpty());

        NSTimerTJAddition::resume(timer);
        // Resuming makes the timer due at once. Advancing by 0 runs what is due without moving the
        // clock, so the first fire carries the time 1000.
        time.advance(0);
        QCOMPARE(fires, QList<qint64>{1000});
        time.advance(60);
        QCOMPARE(fires, (QList<qint64>{1000, 1030, 1060}));

        NSTimerTJAddition::resumeWithTimeInterval(timer, 0.1);
        // The new interval counts for the next fire alone: 1060 + 100 = 1160. After that the timer
        // returns to its own 30 ms, with fires at 1190, 1220 and 1250; the clock stops at 1260.
        time.advance(200);
        QCOMPARE(fires, (QList<qint64>{1000, 1030, 1060, 1160, 1190, 1220, 1250}));

        timer->invalidate();
        // Resuming an invalidated timer must not bring it back: the count stays at 1 + 2 + 4 = 7.
        // The object goes away later through the event loop, hence the repeated check below.
        NSTimerTJAddition::resume(timer);
        time.advance(100);
        QCOMPARE(fires.size(), 7);
        QTRY_VERIFY(timer.isNull());
    }

    void timersEndWithTheirOwnerOrTheirOnlyFire()
    {
        TestSupport::ManualClockScope time;
        int fires = 0;
        auto *owner = new QObject;
        QPointer<Timer> owned = NSTimerTJAddition::hb_scheduledTimerWithTimeInterval(
            1, true, [&](Timer *) { ++fires; }, owner);
        delete owner;
        // The timer is gone as soon as its owner is, with no turn of the event loop between. The
        // QPointer turns null by itself, so the check does not touch a deleted object.
        QVERIFY(owned.isNull());
        time.advance(5000);
        QCOMPARE(fires, 0);

        Timer *fired = nullptr;
        QPointer<Timer> once = NSTimerTJAddition::hb_scheduledTimerWithTimeInterval(
            0.5, false, [&](Timer *t) { fired = t; ++fires; });
        time.advance(499);
        QCOMPARE(fires, 0);
        time.advance(1);
        QCOMPARE(fires, 1);
        QCOMPARE(fired, once.data());
        QVERIFY(!once->isValid());
        // The single fire has already invalidated the timer, so resuming it has no effect. The
        // object is still there at this point, since its deletion waits for the event loop.
        NSTimerTJAddition::resume(once);
        time.advance(1000);
        QCOMPARE(fires, 1);
        QTRY_VERIFY(once.isNull());
    }

    void deviceNames_data()
    {
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("name");
        // This model is matched by its beginning, so the number after the comma does not matter. A
        // machine that matches nothing comes back unchanged, as the last row shows.
        QTest::newRow("prefix iPhone3") << "iPhone3,3" << "iPhone 4";
        QTest::newRow("iPhone5,4") << "iPhone5,4" << "iPhone 5C";
        QTest::newRow("prefix iPhone6") << "iPhone6,2" << "iPhone 5S";
        QTest::newRow("iPhone7,1") << "iPhone7,1" << "iPhone 6 Plus";
        QTest::newRow("x86_64") << "x86_64" << "Simulator";
        QTest::newRow("unknown") << "aarch64" << "aarch64";
    }
    void deviceNames()
    {
        QFETCH(QString, machine);
        QFETCH(QString, name);
        QCOMPARE(DeveicePlatform::platformOfMachine(machine), name);
    }
};

// The moc output included below must carry this file's name, because the class with Q_OBJECT is
// declared here and not in a header.
H5HOST_TEST(UiCategoriesTest)

#include "tst_uicategories.moc"
