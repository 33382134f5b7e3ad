#pragma once

#include <QJsonValue>
#include <QSize>
#include <QString>
#include <QUrl>
#include <Qt>

// Data helpers of the props SDK: the blank test, the game id, the values that sign
// requests, device facts for headers and crash reports, JSON text helpers.
// NVJHFunDataFormat is the aggregation core's name for the same helpers.
class NVJHDataFormat
{
public:
    // A text with one paragraph style over its whole length.
    struct AttributedText {
        QString text;
        Qt::Alignment alignment = Qt::AlignLeft;
        qreal lineSpacing = 2;
        qreal firstLineHeadIndent = 15;
    };

    // Missing, null, "", "NULL", "(null)" or only white space and line breaks (exact case).
    static bool isBlankString(const QJsonValue &value);
    static bool isBlankString(const QString &text);
    // Blank unless an object with at least one member / an array with at least one element.
    static bool isBlankDictionary(const QJsonValue &value);
    static bool isBlankArr(const QJsonValue &value);
    // No screen of this platform has a cut-out with a bottom safe area.
    static bool isBangsScreen();

    // The parsed JSON value of the text (of any kind), or undefined when it is not JSON.
    static QJsonValue dictionaryWithJsonString(const QString &text);
    static QJsonValue arrayWithJsonString(const QString &text);

    // Percent-encodes exactly "?!@#$^&%*+,:;='\"`<>()[]{}/\\| " and leaves the rest as it is.
    static QString urlEncodeStr(const QString &text);
    // True when a single UTF-16 unit of the text encodes to three UTF-8 bytes.
    static bool isHasChineseChar(const QString &text);

    // "%@" of game_id in NVJHPLIST.plist, read afresh; "" when blank or missing.
    static QString NVJHGetGameID();
    // A decimal text of a uniformly drawn number from 10000 to 99999.
    static QString NVJHMD5GetRandomStr();
    // 32 lower-case hexadecimal digits of the MD5 of the UTF-8 bytes up to the first zero byte.
    static QString NVJHMD5WithNSString(const QString &text);

    // Pixel size of a local image, with width and height exchanged when the image is
    // stored rotated by a quarter turn; a zero size when it cannot be read.
    static QSize getImageSizeWithURL(const QUrl &url);
    static QSize getImageSizeWithURL(const QString &urlText);
    // Rule texts: left aligned, line spacing 2, first-line head indent 15.
    static AttributedText attContentText(const QString &text);

    // Whole seconds since 1970 on the current clock.
    static QString getNowTimeTimestamp();
    // The model name of the device's machine identifier, or the identifier itself.
    static QString getCurrentDeviceModel();
    static QString modelNameForMachine(const QString &machine);
    static QString getDeviceSystemVersion();
    // "x86_64", "x86", "arm64", "arm" or "unkown".
    static QString deviceCPUType();
};
