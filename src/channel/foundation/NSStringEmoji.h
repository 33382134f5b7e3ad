#pragma once

#include <QString>

// Emoji written as escaped text, as the emoji keyboard keeps them.
namespace NSStringEmoji {

// Every "\uXXXX" escape (four hexadecimal digits) becomes that UTF-16 code unit; a high
// and a low surrogate escape in a row make one character. An escape that is cut short,
// not hexadecimal, or half a surrogate pair stays as written, and so does everything else.
QString emojiImage(const QString &text);
// The reverse: every character outside ASCII becomes "\uxxxx" escapes of its UTF-16 code
// units, and so does a backslash, so that emojiImage() gives back exactly the text.
QString emojiText(const QString &text);

} // namespace NSStringEmoji
