#pragma once

#include "AttributedText.h"

#include <QFont>
#include <QString>

// Text helpers of the channel SDK: digests, the SDK bundle's paths, order numbers and
// timestamps, format checks, text measures and trimming.
namespace NSStringURLEncode {

// 32 lower-case hexadecimal digits of the MD5 digest of the text's UTF-8 bytes.
QString md5String(const QString &text);
// Two lower-case hexadecimal digits a byte; "" when length is 0 or less.
QString stringFromBytes(const unsigned char *bytes, int length);
// True when text is md5String of "username=<userName>&appkey=<appkey>&logintime=<sinceTime>".
bool isSignWithUserName(const QString &text, const QString &userName, const QString &appkey,
                        const QString &sinceTime);
// The arguments of a signed user-centre page address: "?gid=…&gameid=…&sid=…&username=…
// &logintime=…&sign=…&device=ios" from the store's game id, session id and user name, the
// seconds since 1970 on the dispatch clock, and a sign as isSignWithUserName() checks it with
// the user centre's key. The values are percent-escaped, so a "&" in a name stays in it.
QString getWebViewURLArgument();

// The SDK resource bundle's folder when it exists, else the folder the resource bundles
// sit in (where a plain image name is looked up).
QString getBundlePath();
// The image name inside the SDK bundle ("TJSDK.bundle/<name>") when the bundle exists,
// else the name itself.
QString getImagePath(const QString &name);

// An order number of the cashier: the milliseconds since 1970 on the dispatch clock, then
// (random + 1000) mod 10000 without leading zeros, the addition wrapping at 2^32.
QString getOrderNumber();
QString getOrderNumber(quint32 random);
// The seconds since 1970 on the dispatch clock, rounded to whole seconds.
QString getNowTimeTimestamp();

// Not null, not empty and only "0123456789." (several points pass).
bool isNumber(const QString &text);
// A positive amount of money in yuan as a player types it, to the jiao (a tenth of a yuan,
// one platform coin): digits, then optionally a point and one digit ("12", "12.3", "0.5");
// "12.34", "1..2", ".", "12." and "0" are not.
bool isAmount(const QString &text);
// The whole text is letters (and the six signs between "Z" and "a"), "://" and no white space.
bool isURL(const QString &text);

// The height, rounded up, of text wrapped at width (0 when less) in the system font of
// fontSize points (13 when 0 or less). A null or empty text is measured as "无".
double getHeightWithText(const QString &text, double width, double fontSize);

// A price: the text with the font on its first character ("¥" of "¥6") and nothing else
// set; an empty text stays empty.
AttributedText getPriceAttribute(const QString &text, const QFont &firstFont);

// The text percent-escaped from its GB 18030 bytes: only letters, digits, "-", "." and "_"
// stay; every other byte (reserved characters, space, quotes, "~", Chinese...) is %XX.
QString URLEncodedString(const QString &text);

// Leading and trailing white space and line breaks removed.
QString trimmedWhitespaceAndNewlineString(const QString &text);
// Leading and trailing spaces and tabs removed; line breaks stay.
QString trimmedWhitespaceString(const QString &text);
// Empty, or nothing but spaces and tabs.
bool isEmptyOrWhitespace(const QString &text);

// A mainland mobile number of one of the carriers' ranges, or a fixed-line number with its
// area code ("010", "02x", or any three digits after "0") and seven or eight digits.
bool isTelephone(const QString &text);
// An e-mail address, in any case, by the general RFC 5322 expression; the whole text must be one.
bool isEmail(const QString &text);
// 6 to 20 characters with at least one ASCII digit and one ASCII letter.
bool isWeakPswd(const QString &text);

} // namespace NSStringURLEncode
