#pragma once

class QTextDocument;

// Chinese text set on a grid of whole characters: the document's side margins take what is
// left over when the column holds a whole number of the font's full-width characters, shared
// evenly, so every full line of Chinese ends on one right margin without any line being
// stretched (as justification stretches a line broken before a long word or a "「" run).
namespace TextGrid {

// For a document laid out `width` pixels wide (the margins included): left and right margins
// of at least `least` pixels, the right one `extraRight` more (room kept for a scroll cue),
// the rest of the width a whole number of characters. The top and bottom margins stay.
void fit(QTextDocument *document, double width, double least, double extraRight = 0);

// After the document is laid out at its width: a paragraph whose lines (its last aside) each
// fall short of the column by a character at most is justified, so its right edge is even
// with spacing that still reads as set; any other paragraph keeps its lines at the start
// (a line broken early before a long word or a run of Latin would be stretched visibly).
void evenParagraphs(QTextDocument *document);

} // namespace TextGrid
