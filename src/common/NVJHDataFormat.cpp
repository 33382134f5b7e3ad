/*
 * Gathers static helpers that keep no state between calls apart from constants built on first use.
 * Blank tests are delegated to Value, device facts to DeviceInfo and JSON to one shared parser.
 * Failures come back as ordinary values, such as an undefined JSON value, an empty game id, a zero
 * size or the unchanged machine identifier, so callers have to test the result.
 */
#include "NVJHDataFormat.h"

#include "Clock.h"
#include "DeviceInfo.h"
#include "Json.h"
#include "PropertyList.h"
#include "RasterPicture.h"
#include "Value.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QImageIOHandler>
#include <QImageReader>
#include <QRandomGenerator>

namespace {

// Turns the readable rows, one model with its machine identifiers, into a hash from identifier to
// model name. The static is filled by the first call and then shared, so the returned reference
// stays valid between calls.
const QHash<QString, QString> &modelTable()
{
    static const QHash<QString, QString> table = [] {
        struct Row {
            const char *name;
            // At most four identifiers fit in a row; places left out are null pointers, which the
            // loop below skips.
            const char *machines[4];
        };
        // The names are returned to callers exactly as written here, underscores included. Keep
        // each identifier in a single row, because a repeated one takes the name of the later row.
        const Row rows[] = {
            {"iPhone 4", {"iPhone3,1", "iPhone3,2", "iPhone3,3"}},
            {"iPhone 4S", {"iPhone4,1"}},
            {"iPhone 5", {"iPhone5,1"}},
            {"iPhone 5 (GSM+CDMA)", {"iPhone5,2"}},
            {"iPhone 5c (GSM)", {"iPhone5,3"}},
            {"iPhone 5c (GSM+CDMA)", {"iPhone5,4"}},
            {"iPhone 5s (GSM)", {"iPhone6,1"}},
            {"iPhone 5s (GSM+CDMA)", {"iPhone6,2"}},
            {"iPhone 6 Plus", {"iPhone7,1"}},
            {"iPhone 6", {"iPhone7,2"}},
            {"iPhone 6s", {"iPhone8,1"}},
            {"iPhone 6s Plus", {"iPhone8,2"}},
            {"iPhone SE", {"iPhone8,4"}},
            {"iPhone 7", {"iPhone9,1", "iPhone9,3"}},
            {"iPhone 7 Plus", {"iPhone9,2", "iPhone9,4"}},
            {"iPhone_8", {"iPhone10,1", "iPhone10,4"}},
            {"iPhone_8_Plus", {"iPhone10,2", "iPhone10,5"}},
            {"iPhone X", {"iPhone10,3", "iPhone10,6"}},
            {"iPhone XR", {"iPhone11,8"}},
            {"iPhone XS", {"iPhone11,2"}},
            {"iPhone XS Max", {"iPhone11,4", "iPhone11,6"}},
            {"iPhone 11", {"iPhone12,1"}},
            {"iPhone 11 Pro", {"iPhone12,3"}},
            {"iPhone 11 Pro Max", {"iPhone12,5"}},
            {"iPhone SE2", {"iPhone12,8"}},
            {"iPhone 12 mini", {"iPhone13,1"}},
            {"iPhone 12", {"iPhone13,2"}},
            {"iPhone 12 Pro", {"iPhone13,3"}},
            {"iPhone 12 Pro Max", {"iPhone13,4"}},
            {"iPhone 13 mini", {"iPhone14,4"}},
            {"iPhone 13", {"iPhone14,5"}},
            {"iPhone 13 Pro", {"iPhone14,2"}},
            {"iPhone 13 Pro Max", {"iPhone14,3"}},
            {"iPod Touch 1G", {"iPod1,1"}},
            {"iPod Touch 2G", {"iPod2,1"}},
            {"iPod Touch 3G", {"iPod3,1"}},
            {"iPod Touch 4G", {"iPod4,1"}},
            {"iPod Touch (5 Gen)", {"iPod5,1"}},
            {"iPad", {"iPad1,1"}},
            {"iPad 3G", {"iPad1,2"}},
            {"iPad 2 (WiFi)", {"iPad2,1"}},
            {"iPad 2", {"iPad2,2", "iPad2,4"}},
            {"iPad 2 (CDMA)", {"iPad2,3"}},
            {"iPad Mini (WiFi)", {"iPad2,5"}},
            {"iPad Mini", {"iPad2,6"}},
            {"iPad Mini (GSM+CDMA)", {"iPad2,7"}},
            {"iPad 3 (WiFi)", {"iPad3,1"}},
            {"iPad 3 (GSM+CDMA)", {"iPad3,2"}},
            {"iPad 3", {"iPad3,3"}},
            {"iPad 4 (WiFi)", {"iPad3,4"}},
            {"iPad 4", {"iPad3,5"}},
            {"iPad 4 (GSM+CDMA)", {"iPad3,6"}},
            {"iPad Air (WiFi)", {"iPad4,1"}},
            {"iPad Air (Cellular)", {"iPad4,2"}},
            {"iPad Mini 2 (WiFi)", {"iPad4,4"}},
            {"iPad Mini 2 (Cellular)", {"iPad4,5"}},
            {"iPad Mini 2", {"iPad4,6"}},
            {"iPad Mini 3", {"iPad4,7", "iPad4,8", "iPad4,9"}},
            {"iPad Mini 4 (WiFi)", {"iPad5,1"}},
            {"iPad Mini 4 (LTE)", {"iPad5,2"}},
            {"iPad Air 2", {"iPad5,3", "iPad5,4"}},
            {"iPad Pro 9.7", {"iPad6,3", "iPad6,4"}},
            {"iPad Pro 12.9", {"iPad6,7", "iPad6,8"}},
            {"iPad 5", {"iPad6,11", "iPad6,12"}},
            {"iPad Pro (12.9-inch) 2nd", {"iPad7,1", "iPad7,2"}},
            {"iPad Pro (10.5-inch)", {"iPad7,3", "iPad7,4"}},
            {"iPad 6", {"iPad7,5", "iPad7,6"}},
            {"iPad 7", {"iPad7,11", "iPad7,12"}},
            {"iPad Pro (11-inch) ", {"iPad8,1", "iPad8,2", "iPad8,3", "iPad8,4"}},
            {"iPad Pro (12.9-inch) 3rd", {"iPad8,5", "iPad8,6", "iPad8,7", "iPad8,8"}},
            {"iPad Pro (11-inch) 2nd", {"iPad8,9", "iPad8,10"}},
            {"iPad Pro (12.9-inch) 4th", {"iPad8,11", "iPad8,12"}},
            {"iPad mini 5", {"iPad11,1", "iPad11,2"}},
            {"iPad Air 3", {"iPad11,3", "iPad11,4"}},
            {"iPad 8", {"iPad11,6", "iPad11,7"}},
            {"iPad Air 4", {"iPad13,1", "iPad13,2"}},
            {"iPad Pro (11-inch) 3rd", {"iPad13,4", "iPad13,5", "iPad13,6", "iPad13,7"}},
            {"iPad Pro (12.9-inch) 5th", {"iPad13,8", "iPad13,9", "iPad13,10", "iPad13,11"}},
            {"iPad mini 6", {"iPad14,1", "iPad14,2"}},
            {"Apple TV 2", {"AppleTV2,1"}},
            {"Apple TV 3", {"AppleTV3,1", "AppleTV3,2"}},
            {"Apple TV 4", {"AppleTV5,3"}},
            {"Simulator", {"i386", "x86_64"}},
        };
        QHash<QString, QString> byMachine;
        for (const auto &row : rows) {
            for (const char *machine : row.machines) {
                if (machine)
                    byMachine.insert(QString::fromLatin1(machine), QString::fromLatin1(row.name));
            }
        }
        return byMachine;
    }();
    return table;
}

// Null text and text that fails to parse give the same undefined value, so a caller cannot tell
// them apart.
QJsonValue parseJsonText(const QString &text)
{
    if (text.isNull())
        return QJsonValue(QJsonValue::Undefined);
    const auto parsed = Json::parse(text.toUtf8());
    return parsed ? *parsed : QJsonValue(QJsonValue::Undefined);
}

} // namespace

bool NVJHDataFormat::isBlankString(const QJsonValue &value)
{
    return Value::isBlank(value);
}

bool NVJHDataFormat::isBlankString(const QString &text)
{
    return Value::isBlank(text);
}

bool NVJHDataFormat::isBlankDictionary(const QJsonValue &value)
{
    return !value.isObject() || value.toObject().isEmpty();
}

bool NVJHDataFormat::isBlankArr(const QJsonValue &value)
{
    return !value.isArray() || value.toArray().isEmpty();
}

bool NVJHDataFormat::isBangsScreen()
{
    return false;
}

QJsonValue NVJHDataFormat::dictionaryWithJsonString(const QString &text)
{
    return parseJsonText(text);
}

// Shares the parser with dictionaryWithJsonString and neither checks the kind: "{}" gives an
// object here too, so callers need to test isArray() or isObject() themselves.
QJsonValue NVJHDataFormat::arrayWithJsonString(const QString &text)
{
    return parseJsonText(text);
}

QString NVJHDataFormat::urlEncodeStr(const QString &text)
{
    // The percent sign is in the set, so a text must be encoded only once: "a b" becomes "a%20b",
    // and a second pass would make it "a%2520b".
    static const QString encoded = QStringLiteral("?!@#$^&%*+,:;='\"`<>()[]{}/\\| ");
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // The code of the character is written in hexadecimal: "/" is 0x2F and becomes "%2F".
        // Characters outside the set, Chinese ones included, pass through unencoded.
        if (encoded.contains(c))
            result += QLatin1Char('%') + QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}

bool NVJHDataFormat::isHasChineseChar(const QString &text)
{
    for (const QChar c : text) {
        // Units from 0x800 up take three bytes in UTF-8, so the test is wider than Chinese: "中"
        // (0x4E2D) passes, but so does "€" (0x20AC). Surrogates are left out, so an emoji stored
        // as a pair does not count, nor does "é" (0xE9).
        if (c.unicode() >= 0x800 && !c.isSurrogate())
            return true;
    }
    return false;
}

QString NVJHDataFormat::NVJHGetGameID()
{
    const auto plist = Bundle::plistResource(QStringLiteral("NVJHPLIST"));
    // A missing plist yields the text "(null)", which the blank test below recognises, so it ends
    // as an empty id just like a blank entry.
    const QString gameId = plist ? Value::text(plist->value(QStringLiteral("game_id"))) : QStringLiteral("(null)");
    return isBlankString(gameId) ? QString(QLatin1String("")) : gameId;
}

QString NVJHDataFormat::NVJHMD5GetRandomStr()
{
    // The remainder runs from 0 to 89999, so the sum runs from 10000 to 99999 and the text has
    // five digits every time.
    return QString::number(QRandomGenerator::global()->generate() % 90000 + 10000);
}

QString NVJHDataFormat::NVJHMD5WithNSString(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // Cuts the bytes where a C string would end: "ab", a zero byte and "cd" hash like "ab" alone.
    // A change here would alter the digests of such texts.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QSize NVJHDataFormat::getImageSizeWithURL(const QUrl &url)
{
    if (!url.isLocalFile())
        return QSize(0, 0);
    // Pictures of the raster formats only, as every picture from outside: an SVG names other files.
    QFile file(url.toLocalFile());
    // Declared after the file so that it is destroyed first, since the reader works on that open
    // file.
    QImageReader reader;
    if (!file.open(QIODevice::ReadOnly) || !RasterPicture::prepare(reader, &file))
        return QSize(0, 0);
    const QSize size = reader.size();
    if (!size.isValid())
        return QSize(0, 0);
    // Rotate270 contains the Rotate90 bit, so both quarter turns and their mirrored forms match,
    // while a half turn does not. A picture stored as 4000 by 3000 with a quarter turn answers
    // 3000 by 4000.
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90) ? size.transposed() : size;
}

QSize NVJHDataFormat::getImageSizeWithURL(const QString &urlText)
{
    if (urlText.isEmpty())
        return QSize(0, 0);
    const QUrl url(urlText);
    // Text without a scheme is taken as a file path, so "/tmp/a.png" works like its file URL.
    return getImageSizeWithURL(url.scheme().isEmpty() ? QUrl::fromLocalFile(urlText) : url);
}

NVJHDataFormat::AttributedText NVJHDataFormat::attContentText(const QString &text)
{
    AttributedText attributed;
    attributed.text = text;
    return attributed;
}

QString NVJHDataFormat::getNowTimeTimestamp()
{
    return QString::number(Clock::current().currentDateTime().toSecsSinceEpoch());
}

QString NVJHDataFormat::getCurrentDeviceModel()
{
    return modelNameForMachine(DeviceInfo::machine());
}

QString NVJHDataFormat::modelNameForMachine(const QString &machine)
{
    // The second argument is the fallback: "iPhone10,1" gives "iPhone_8", while an identifier
    // absent from the table comes back unchanged.
    return modelTable().value(machine, machine);
}

QString NVJHDataFormat::getDeviceSystemVersion()
{
    return DeviceInfo::systemVersion();
}

QString NVJHDataFormat::deviceCPUType()
{
    return DeviceInfo::cpuType();
}
