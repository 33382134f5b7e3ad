/*
 * Sets a document's side margins so its lines hold a whole number of full-width characters, then
 * justifies the paragraphs whose lines nearly fill that column. Both functions take the width of
 * U+4E00 in the default font as their unit. The second reads the margins and text width already on
 * the document, so it has to run after the first.
 */
#include "TextGrid.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextFrame>
#include <QtMath>

namespace TextGrid {

void fit(QTextDocument *document, double width, double least, double extraRight)
{
    if (!document)
        return;
    const double advance = QFontMetricsF(document->defaultFont()).horizontalAdvance(QChar(0x4E00));
    const double room = width - 2 * least - extraRight;
    if (advance <= 0 || room <= advance)
        return;
    // A hair over the whole characters, so rounding in the layout never drops the last one.
    const double column = qFloor(room / advance) * advance + 0.5;
    // Width 200, least 10, no extraRight and advance 16 give room 180, column 176.5 and margins of
    // 11.75 each.
    const double spare = qMax(0.0, room - column) / 2;
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    const double left = least + spare;
    const double right = least + spare + extraRight;
    // Set only when it changes: a new margin changes the document, which may lay out again.
    if (qAbs(frame.leftMargin() - left) < 0.01 && qAbs(frame.rightMargin() - right) < 0.01)
        return;
    frame.setLeftMargin(left);
    frame.setRightMargin(right);
    document->rootFrame()->setFrameFormat(frame);
}

void evenParagraphs(QTextDocument *document)
{
    if (!document)
        return;
    const double advance = QFontMetricsF(document->defaultFont()).horizontalAdvance(QChar(0x4E00));
    const QTextFrameFormat frame = document->rootFrame()->frameFormat();
    // With no text width set Qt reports -1, so the column is negative and nothing changes.
    const double column = document->textWidth() - frame.leftMargin() - frame.rightMargin();
    if (advance <= 0 || column <= 0)
        return;
    document->size(); // lays the text out at its width
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        bool even = layout && layout->lineCount() > 1;
        // The last line is not tested, as it may end anywhere; one earlier line over 1.05
        // characters short keeps the whole paragraph left-aligned.
        for (int i = 0; even && i + 1 < layout->lineCount(); ++i)
            even = column - layout->lineAt(i).naturalTextWidth() <= advance * 1.05;
        const Qt::Alignment wanted = even ? Qt::AlignJustify : Qt::AlignLeft;
        if (block.blockFormat().alignment() == wanted)
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.setAlignment(wanted);
        QTextCursor(block).setBlockFormat(format);
    }
}

} // namespace TextGrid
