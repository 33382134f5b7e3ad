#pragma once

#include <QString>

// Emoji written as escaped text, as the emoji keyboard keeps them.
namespace NSStringEmoji {

// Every "\uXXXX" escape (four hexadecimal digits) becomes that UTF-16 code unit; a high
// and a low surrogate escape in a row make one character. An escape that is cut short,
// not hexadecimal, or half a surrogate pair stays as written, and so does everything else.
QString emojiImage(const QString &text);

} // namespace NSStringEmoji
