#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// Fonts as the system asks for them: sizes in points, which are the kit's logical pixels.
namespace Font {

// Every text of the system is in one family, Latin and Chinese alike, with the colour emoji
// family after it for the emoji it lacks (so a typed or received emoji comes out as the
// emoji keyboard shows it, not as some other installed font's outline).
QFont systemFontOfSize(double size, QFont::Weight weight = QFont::Normal);
// The families of the system font, in the order they are tried.
QStringList systemFamilies();

// For text that is emoji alone (an emoji key): the colour emoji family first when one is
// installed, so emoji never come out as another font's outline glyphs.
QFont emojiFontOfSize(double size);
inline constexpr char EmojiFamily[] = "Noto Color Emoji";

// The CJK family that stands in for the system's own fonts.
inline constexpr char FallbackFamily[] = "Noto Sans CJK SC";

// A font by the system's name ("PingFangSC-Semibold", "Helvetica-Bold",
// "FZLanTingHeiS-H-GB"): the family of that name when one is installed or bundled, else the
// fallback family at the weight the name's style part asks for (regular when it names none).
QFont named(const QString &name, double size);

// The weight a font name's style part asks for: "-Semibold", "-Medium", or the type
// foundries' letters ("-B-", "-H-"); QFont::Normal when it names none.
QFont::Weight weightOfName(const QString &name);

} // namespace Font
