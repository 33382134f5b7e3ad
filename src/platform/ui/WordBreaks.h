#pragma once

#include <QList>
#include <QString>

// Where wrapped Chinese text may end a line without splitting a word. Chinese has no spaces,
// so the Unicode line-break rules let a line end between any two characters, "经" on one line
// and "验。" on the next; a dictionary of words (the platform's Unicode library) tells the
// places inside a word, which a line should not end at.
namespace WordBreaks {

// The positions p (0 < p < size) that fall inside a word of Chinese characters (the
// dictionary's, a few of the game's texts that it leaves in single characters, and the short
// items of an enumeration, which are names), and those before a middle dot, which never
// starts a line; empty for text without Chinese characters.
QList<int> insideWords(const QString &text);

// Whether a line may not start with c: the middle dot between a name's parts.
bool neverStartsLine(QChar c);

// The text with an invisible word joiner (U+2060) at each of those places, for layouts that
// follow the Unicode line-break rules but take no list of places (a text document).
QString joined(const QString &text);
// The text without the joiners joined() put in.
QString unjoined(const QString &text);

} // namespace WordBreaks
