/*
 * Gathers the SDK's text helpers. Most work on their arguments alone, but the page arguments also
 * read the ShareVale store, the path helpers look for the resource bundle, and order numbers and
 * timestamps take the time from Clock. Signing and checking share loginSign, so the two cannot
 * drift apart. The format checks match the whole text, never a part of it.
 */
#include "NSStringURLEncode.h"

#include "Clock.h"
#include "Font.h"
#include "Resources.h"
#include "ShareVale.h"
#include "TJEndpoints.h"
#include "TextBlock.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QUrl>

namespace NSStringURLEncode {

namespace {
const QString kSdkBundle = QStringLiteral("TJSDK.bundle");

// The space category takes in the no-break space and the ideographic space U+3000 too, but no line
// breaks.
bool isSpaceOrTab(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString loginSign(const QString &userName, const QString &appkey, const QString &sinceTime)
{
    // One arg() call fills all places in a single pass, so a "%2" inside a user name is not taken
    // for a placeholder.
    return md5String(QStringLiteral("username=%1&appkey=%2&logintime=%3").arg(userName, appkey, sinceTime));
}

// "$" of a pattern also matches before a last line break; the whole text must match.
QRegularExpression wholeText(const QString &pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

QString queryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
} // namespace

QString md5String(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString stringFromBytes(const unsigned char *bytes, int length)
{
    // The result is empty but not null.
    if (!bytes || length <= 0)
        return QString(QLatin1String(""));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes), length).toHex());
}

// The comparison is case-sensitive, so a sign in upper-case digits does not match.
bool isSignWithUserName(const QString &text, const QString &userName, const QString &appkey,
                        const QString &sinceTime)
{
    return text == loginSign(userName, appkey, sinceTime);
}

// The time is read once, so that logintime and the sign agree. The sign is made from the raw user
// name and only the address carries the escaped one; a receiver must unescape before checking. The
// single arg() call also matters here, since escaped values such as "%26" contain percent signs
// and digits.
QString getWebViewURLArgument()
{
    ShareVale *store = ShareVale::sharedInstance();
    const QString userName = store->userName();
    const QString time = getNowTimeTimestamp();
    return QStringLiteral("?gid=%1&gameid=%1&sid=%2&username=%3&logintime=%4&sign=%5&device=ios")
        .arg(queryValue(store->gameID()), queryValue(store->sid()), queryValue(userName), time,
             loginSign(userName, TJEndpoints::userCentreKey(), time));
}

QString getBundlePath()
{
    const QString bundle = Resources::bundlePath(kSdkBundle);
    return bundle.isEmpty() ? Resources::root() : bundle;
}

// Follows the same bundle test as getBundlePath(), so a name and its folder are chosen alike.
QString getImagePath(const QString &name)
{
    return Resources::bundlePath(kSdkBundle).isEmpty() ? name : kSdkBundle + QLatin1Char('/') + name;
}

QString getOrderNumber()
{
    return getOrderNumber(QRandomGenerator::global()->generate());
}

QString getOrderNumber(quint32 random)
{
    // The suffix has one to four digits: 9500 gives 500, and 4294967295 wraps to 999.
    const quint32 suffix = (random + 1000u) % 10000u;
    return QString::number(Clock::current().currentDateTime().toMSecsSinceEpoch()) + QString::number(suffix);
}

QString getNowTimeTimestamp()
{
    // Rounding can put the result up to half a second ahead of the clock: 1700 milliseconds give
    // "2".
    return QString::asprintf("%0.f", double(Clock::current().currentDateTime().toMSecsSinceEpoch()) / 1000.0);
}

// Looks at characters only, so "." passes and a sign or a full-width digit does not; use
// isAmount() where a real value is needed.
bool isNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
    });
}

bool isAmount(const QString &text)
{
    static const QRegularExpression amount(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+(\\.[0-9])?")));
    // The pattern admits "0" and "0.0"; the comparison with zero removes them.
    return amount.match(text).hasMatch() && text.toDouble() > 0;
}

// The Unicode option makes \s cover white space beyond ASCII, so an ideographic space also ends
// the match and fails the text.
bool isURL(const QString &text)
{
    // "A-z" is kept as the SDK writes it: it also admits [ \ ] ^ _ and `.
    static const QRegularExpression url(QRegularExpression::anchoredPattern(QStringLiteral("[a-zA-z]+://[^\\s]*")),
                                        QRegularExpression::UseUnicodePropertiesOption);
    return !text.isEmpty() && url.match(text).hasMatch();
}

double getHeightWithText(const QString &text, double width, double fontSize)
{
    // An empty text thus still gets the height of a line instead of none.
    const QString measured = text.isEmpty() ? QStringLiteral("无") : text;
    const QFont font = Font::systemFontOfSize(fontSize <= 0 ? 13 : fontSize);
    return TextBlock::measure(measured, font, std::max(0.0, width)).height();
}

AttributedText getPriceAttribute(const QString &text, const QFont &firstFont)
{
    AttributedText price(text);
    if (!text.isEmpty()) {
        // The first character, whole when it takes two code units.
        const int first = text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate() ? 2 : 1;
        price.addAttributes(TextAttributes{.font = firstFont}, 0, first);
    }
    return price;
}

QString URLEncodedString(const QString &text)
{
    QStringEncoder gb18030("GB18030");
    QString escaped;
    escaped.reserve(text.size() * 3);
    // A character is escaped whole: the ASCII digits inside a four-byte GB 18030 sequence
    // are escaped with the rest of it.
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        // The ASCII limit is needed because isLetterOrNumber() also accepts Chinese characters,
        // which must be escaped.
        if (c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'-' || c == u'.' || c == u'_')) {
            escaped += c;
            ++i;
            continue;
        }
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QByteArray bytes = gb18030.encode(QStringView(text).mid(i, length));
        // Only "%1" is replaced, which leaves the first percent sign in place: "中" has the bytes
        // D6 D0 and becomes "%D6%D0".
        for (const char byte : bytes)
            escaped += QStringLiteral("%%1").arg(uchar(byte), 2, 16, QLatin1Char('0')).toUpper();
        i += length;
    }
    return escaped;
}

QString trimmedWhitespaceAndNewlineString(const QString &text)
{
    return text.trimmed();
}

QString trimmedWhitespaceString(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isSpaceOrTab(text[start]))
        ++start;
    // Stopping at start keeps the length from going negative; a text of blanks only ends with both
    // equal and gives "".
    while (end > start && isSpaceOrTab(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

bool isEmptyOrWhitespace(const QString &text)
{
    return trimmedWhitespaceString(text).isEmpty();
}

// One matching pattern is enough. The number must be bare digits: spaces, hyphens or a leading
// "+86" fail them all.
bool isTelephone(const QString &text)
{
    // Any mobile range, each carrier's own ranges, then fixed lines; \d is ASCII only.
    static const QRegularExpression patterns[] = {
        wholeText(QStringLiteral(R"(^1(3[0-9]|5[0-35-9]|8[025-9])\d{8}$)")),
        wholeText(QStringLiteral(R"(^1(34[0-8]|(3[5-9]|5[017-9]|8[278])\d)\d{7}$)")),
        wholeText(QStringLiteral(R"(^1(3[0-2]|5[256]|8[56])\d{8}$)")),
        wholeText(QStringLiteral(R"(^1((33|53|8[09])[0-9]|349)\d{7}$)")),
        wholeText(QStringLiteral(R"(^0(10|2[0-5789]|\d{3})\d{7,8}$)")),
    };
    return std::any_of(std::begin(patterns), std::end(patterns),
                       [&text](const QRegularExpression &pattern) { return pattern.match(text).hasMatch(); });
}

bool isEmail(const QString &text)
{
    static const QRegularExpression email = wholeText(QStringLiteral(
        R"re((?:[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*|"(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21\x23-\x5b\x5d-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])*")@(?:(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?|\[(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?|[a-z0-9-]*[a-z0-9]:(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21-\x5a\x53-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])+)\]))re"));
    // The pattern lists lower-case letters only, so the text is lowered for the match.
    return email.match(text.toLower()).hasMatch();
}

// True means the text keeps the password rule, whatever the name suggests. The two lookaheads
// consume nothing, so the length is counted over the whole text: "abc123" passes, "abcdef" lacks a
// digit and "abc12" is too short.
bool isWeakPswd(const QString &text)
{
    static const QRegularExpression password = wholeText(QStringLiteral(R"(^(?=.*\d.*)(?=.*[a-zA-Z].*).{6,20}$)"));
    return password.match(text).hasMatch();
}

} // namespace NSStringURLEncode
