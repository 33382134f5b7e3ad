#pragma once

#include <QByteArray>
#include <QFont>
#include <QJsonValue>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

// Text utilities of the safe-access helpers.
namespace KroGeneral {

// Empty: missing, null, neither a text nor a number, or a text empty after kro_trim.
// A number is never empty.
bool kro_isEmpty(const QJsonValue &value);
bool kro_isEmpty(const QString &text);
bool kro_isNotEmpty(const QJsonValue &value);
bool kro_isNotEmpty(const QString &text);

// Carriage return + line feed pairs become line feeds, then white space and line breaks
// go at both ends. "" for a value that is not a text.
QString kro_trim(const QString &text);
QString kro_trim(const QJsonValue &value);

bool kro_isBeginsWith(const QString &text, const QString &prefix);
bool kro_isEndsWith(const QString &text, const QString &suffix);
QString kro_replaceCharcter(const QString &text, const QString &from, const QString &to);
QString kro_deleteSpecialCharacters(const QString &text, const QStringList &characters);
QString kro_getSubstringFrom(const QString &text, int from, int to);
QString kro_appendString(const QString &text, const QString &tail);
QString kro_removeSubString(const QString &text, const QString &part);
bool kro_isValidEmail(const QString &text);
bool kro_isValidUrl(const QString &text);
QByteArray kro_convertToData(const QString &text);
QString kro_getStringFromData(const QByteArray &data);
// Half the sum of 1 per UTF-16 unit up to 127 and 2 per other unit, rounded up.
int kro_unicodeLengthOfString(const QString &text);

// The platform's line-break modes, with their values.
enum class LineBreakMode {
    ByWordWrapping = 0,
    ByCharWrapping = 1,
    ByClipping = 2,
    ByTruncatingHead = 3,
    ByTruncatingTail = 4,
    ByTruncatingMiddle = 5,
};

// The size of text drawn with font (the system font of size 12 when none is given) inside
// size: lines from the top, each with the font's leading. The wrapping modes break lines
// within size's width; the others keep one line, cut at that width. Only the lines that
// fit in size's height count (the first always does). A width or height of 0 or less is
// unlimited.
QSizeF kro_sizeForFont(const QString &text, const std::optional<QFont> &font, const QSizeF &size,
                       LineBreakMode mode = LineBreakMode::ByWordWrapping);
// The height of that size for width and an unlimited height.
qreal kro_heightForFont(const QString &text, const std::optional<QFont> &font, qreal width);
// The one-line size of text in font, each side rounded up to a whole point.
QSize sizeWithString(const QString &text, const QFont &font);

} // namespace KroGeneral
