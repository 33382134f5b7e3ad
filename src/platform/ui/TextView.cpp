/*
 * Shows plain text in a browser widget that never follows its links itself. A new text passes
 * through setText, which adds word joiners, colours the document and then measures its lines, so
 * that the bottom viewport margin can hide a line that would be cut. Resizing measures again, and
 * scrolling moves the optional indicator. applyColour paints the whole document, so setLinkRange
 * belongs after both setText and setTextColor, or the link loses its own colour.
 */
#include "TextView.h"

#include "Accessibility.h"
#include "ScrollIndicator.h"
#include "WordBreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

namespace {
// An address that leads nowhere: it only tells a click on the marked range from a click on another
// anchor.
const QString kLinkMark = QStringLiteral("textview-link:");
}

TextView::TextView(QWidget *parent)
    : QTextBrowser(parent)
{
    setReadOnly(true);
    // With link opening off, a click only emits anchorClicked; otherwise the browser would try to
    // load the mark as a document and replace the text.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft);
    viewport()->setAutoFillBackground(false);
    Accessibility::install();
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        if (url.toString() == kLinkMark)
            emit linkTapped();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TextView::placeIndicator);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &TextView::placeIndicator);
    applyColour();
}

void TextView::setText(const QString &text)
{
    // Joined, so the document never ends a line inside a Chinese word.
    setPlainText(WordBreaks::joined(text));
    // Keeping the caret in sight scrolls a view still smaller than its first line past the
    // document's margin, and it stays scrolled once the view has its size.
    verticalScrollBar()->setValue(0);
    applyColour();
    Accessibility::setDefaultName(this, text);
    fitWholeLines();
}

void TextView::resizeEvent(QResizeEvent *event)
{
    QTextBrowser::resizeEvent(event);
    fitWholeLines();
    placeIndicator();
}

// The viewport ends under the last line it shows whole; the strip below it stays empty.
void TextView::fitWholeLines()
{
    // Taken from the widget's height, not the viewport's, which an earlier call may already have
    // shortened.
    const int area = height() - 2 * frameWidth();
    QTextDocument *text = document();
    text->setTextWidth(viewport()->width());
    QAbstractTextDocumentLayout *layout = text->documentLayout();
    qreal lastWhole = 0;
    bool cut = false;
    for (QTextBlock block = text->begin(); block.isValid() && !cut; block = block.next()) {
        const QTextLayout *lines = block.layout();
        // A line's rectangle is relative to its block, so the block's top is added to place it in
        // the document.
        const qreal top = layout->blockBoundingRect(block).top();
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const qreal bottom = top + lines->lineAt(i).rect().bottom();
            if (bottom > area) {
                cut = true;
                break;
            }
            lastWhole = bottom;
        }
    }
    // With an area of 100 and lines ending at 64, 84 and 104, lastWhole is 84 and 16 pixels stay
    // empty. Nothing is held back when all lines fit or when even the first is too tall.
    const int spare = m_wholeLinesOnly && cut && lastWhole > 0 ? area - int(std::ceil(lastWhole)) : 0;
    // New margins resize the viewport, which leads back to resizeEvent and here; writing only a
    // changed value lets that end.
    if (viewportMargins().bottom() != spare)
        setViewportMargins(0, 0, 0, spare);
}

void TextView::setShowsWholeLinesOnly(bool whole)
{
    m_wholeLinesOnly = whole;
    fitWholeLines();
}

void TextView::setTextColor(const QColor &color)
{
    m_textColor = color;
    applyColour();
}

void TextView::applyColour()
{
    // The style sheet colours the widget, the merged format the characters already there; merging
    // leaves their other properties alone.
    setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(m_textColor.name()));
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextCharFormat plain;
    plain.setForeground(m_textColor);
    all.mergeCharFormat(plain);
}

void TextView::setLinkRange(int position, int length, const QColor &color)
{
    const QString shown = toPlainText();
    const int size = int(WordBreaks::unjoined(shown).size());
    if (position < 0 || length <= 0 || position + length > size)
        return;
    // Positions of the text as given, counted past the word joiners the document holds.
    const auto documentPosition = [&shown](int at, bool after) {
        // Counts characters other than joiners. With joiners after A and B in "ABC", the range at
        // 1 of length 1 starts at 2, past the first joiner, and ends at 3, before the second, so
        // only B is underlined.
        int seen = 0;
        int p = 0;
        for (; p < shown.size(); ++p) {
            const bool joiner = shown.at(p) == QChar(0x2060);
            if (!joiner && seen == at)
                break;
            if (joiner && seen == at && !after)
                break;
            if (!joiner)
                ++seen;
        }
        return p;
    };
    QTextCursor link(document());
    link.setPosition(documentPosition(position, true));
    link.setPosition(documentPosition(position + length, false), QTextCursor::KeepAnchor);
    QTextCharFormat marked;
    marked.setAnchor(true);
    marked.setAnchorHref(kLinkMark);
    marked.setFontUnderline(true);
    marked.setForeground(color);
    link.mergeCharFormat(marked);
    // These flags replace the browser's own, so the text can no longer be selected with the mouse.
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
}

void TextView::setShowsScrollIndicator(bool shows)
{
    if (shows == showsScrollIndicator())
        return;
    delete m_indicator;
    m_indicator = shows ? new ScrollIndicator(this) : nullptr;
    placeIndicator();
}

void TextView::placeIndicator()
{
    if (!m_indicator)
        return;
    const QRect shown = viewport()->geometry();
    const QScrollBar *bar = verticalScrollBar();
    // The bar's maximum is the part out of sight: 150 plus a viewport 100 high gives content 250
    // high.
    m_indicator->place(shown, QSizeF(shown.width(), bar->maximum() + shown.height()), QPointF(0, bar->value()));
}

void TextView::setScrollEnabled(bool enabled)
{
    setVerticalScrollBarPolicy(enabled ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}
