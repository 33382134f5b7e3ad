#pragma once

#include "TextRange.h"
#include "ZRTextBackedString.h"

#include <QString>
#include <optional>

class QTextDocument;

// Tagged runs in a text view's document: a run tagged with a ZRTextBackedString stands, in
// plain text, for the tag's string instead of its own characters. Ranges count UTF-16 code
// units; a paragraph break counts one and reads as "\n".
namespace NSAttributedStringZRAddition {

TextRange zr_rangeOfAll(const QTextDocument *document);
// Nothing for a range whose location or length is TextRange::NotFound; "" for an empty one.
// A range reaching past the end reads up to the end.
std::optional<QString> zr_plainTextForRange(const QTextDocument *document, TextRange range);
// Tags the range; no tag removes the tags from it. Each call makes a run of its own, so two
// tagged emoji side by side stay two runs.
void zr_setTextBackedString(QTextDocument *document, const std::optional<ZRTextBackedString> &tag, TextRange range);
// The tag at a position, if any.
std::optional<ZRTextBackedString> textBackedStringAt(const QTextDocument *document, int position);

} // namespace NSAttributedStringZRAddition
