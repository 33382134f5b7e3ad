/*
 * Adds a placeholder, optional vertical centring and plain-text cut and copy to the editable text
 * view. The placeholder is a label inside the viewport, made on first need, shown while the
 * document is empty and placed beside the caret's starting position. Setters, text changes and
 * resizes bring its visibility up to date, and layoutSubviews also recomputes its frame. Cut, copy
 * and Qt's own selection export share selectedPlainText, so they yield the same text.
 */
#include "TJStickerTextView.h"

#include "Label.h"
#include "NSAttributedStringZRAddition.h"
#include "NSStringZRAddition.h"
#include "Pasteboard.h"
#include "UIScrollViewZRAddition.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

using namespace NSAttributedStringZRAddition;

TJStickerTextView::TJStickerTextView(QWidget *parent)
    : EditableTextView(parent)
{
}

void TJStickerTextView::setFont(const QFont &font)
{
    EditableTextView::setFont(font);
    // The document and the label hold fonts of their own; without these lines, measuring and the
    // placeholder would keep the old font.
    document()->setDefaultFont(font);
    placeholderLabel()->setFont(font);
}

void TJStickerTextView::setText(const QString &text)
{
    setPlainText(text);
    showPlaceholderIfNeeded();
}

Label *TJStickerTextView::placeholderLabel()
{
    if (!m_placeholderLabel) {
        m_placeholderLabel = new Label(viewport());
        m_placeholderLabel->setFont(font());
        // Lets clicks on the placeholder through to the text view beneath, so they still place the
        // caret.
        m_placeholderLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_placeholderLabel->setWordWrap(true);
        m_placeholderLabel->hide();
    }
    return m_placeholderLabel;
}

void TJStickerTextView::setPlaceholder(const QString &placeholder)
{
    placeholderLabel()->setText(placeholder);
    setAccessibleName(placeholder);
    // The frame is measured from the text, so new text needs a new layout.
    layoutSubviews();
}

QString TJStickerTextView::placeholder() const
{
    // Reads the member directly, because the const getters must not create the label.
    return m_placeholderLabel ? m_placeholderLabel->text() : QString();
}

void TJStickerTextView::setPlaceholderColor(const QColor &color)
{
    placeholderLabel()->setTextColor(color);
}

QColor TJStickerTextView::placeholderColor() const
{
    return m_placeholderLabel ? m_placeholderLabel->textColor() : QColor();
}

bool TJStickerTextView::shouldShowPlaceholder() const
{
    return document()->isEmpty() && !placeholder().isEmpty();
}

bool TJStickerTextView::isPlaceholderShown() const
{
    // Asks whether the label itself was hidden; isVisible() would also be false while a parent is
    // not on screen.
    return m_placeholderLabel && !m_placeholderLabel->isHidden();
}

void TJStickerTextView::showPlaceholderIfNeeded()
{
    placeholderLabel()->setVisible(shouldShowPlaceholder());
}

QRectF TJStickerTextView::placeholderFrame()
{
    const EdgeInsets insets = retainedContentInsets();
    const double available = qMax(0.0, width() - insets.left - insets.right);
    // The height limit of 1e6 is in effect unlimited, so the text wraps by width alone.
    const QSizeF size = NSStringZRAddition::zr_sizeWithFont(placeholder(), placeholderLabel()->font(), QSizeF(available, 1e6),
                                                            NSStringZRAddition::LineBreakMode::CharWrapping);
    // A cursor at the document's start, independent of where the user's caret is.
    QTextCursor start(document());
    const QRect caret = cursorRect(start);
    // When centred, a 20-high text in a view of 100 starts at 40; a text taller than the view
    // starts at 0.
    const double y = m_verticalCenter ? qMax(0.0, (height() - size.height()) / 2) : caret.y();
    // A pixel clear of the caret drawn there, which would otherwise run through the first stroke.
    return QRectF(caret.x() + caret.width() + 1, y, size.width(), size.height());
}

void TJStickerTextView::resizeEvent(QResizeEvent *event)
{
    EditableTextView::resizeEvent(event);
    layoutSubviews();
}

void TJStickerTextView::layoutSubviews()
{
    showPlaceholderIfNeeded();
    placeholderLabel()->setFrame(placeholderFrame());
    // Puts the label below its siblings in the viewport.
    placeholderLabel()->lower();
    if (m_verticalCenter)
        verticalCenterContent();
}

void TJStickerTextView::verticalCenterContent()
{
    const double used = document()->documentLayout()->documentSize().height();
    // Half the spare height becomes the top margin, cut to whole pixels: 25 used out of 100 gives
    // 37.
    if (used <= height())
        setViewportMargins(0, int((height() - used) / 2), 0, 0);
}

void TJStickerTextView::textDidChange()
{
    showPlaceholderIfNeeded();
    // Keeps the caret in sight while the text grows past the view.
    const QRect caret = cursorRect();
    // cursorRect is in viewport coordinates, so a bottom beyond the viewport's height means the
    // caret has slipped below the visible part.
    if (caret.bottom() > viewport()->height()) {
        const QPointF most = UIScrollViewZRAddition::zr_maximumContentOffset(this);
        verticalScrollBar()->setValue(int(most.y()));
    }
}

QString TJStickerTextView::selectedPlainText() const
{
    return zr_plainTextForRange(document(), selectedRange()).value_or(QString());
}

void TJStickerTextView::cut()
{
    // The text and the range are both read before the removal, which changes the selection. An
    // empty result leaves the pasteboard and the document untouched.
    const QString plain = selectedPlainText();
    if (plain.isEmpty())
        return;
    Pasteboard::generalPasteboard().setString(plain);
    const TextRange range = selectedRange();
    QTextCursor cursor = textCursor();
    cursor.removeSelectedText();
    setTextCursor(cursor);
    // Leaves an empty selection where the cut text began.
    setSelectedRange({range.location, 0});
    showPlaceholderIfNeeded();
    if (EditableTextViewDelegate *delegate = this->delegate())
        delegate->textViewDidChange(this);
}

void TJStickerTextView::copy()
{
    const QString plain = selectedPlainText();
    if (!plain.isEmpty())
        Pasteboard::generalPasteboard().setString(plain);
}

void TJStickerTextView::keyPressEvent(QKeyEvent *event)
{
    // Both shortcuts are caught before the base class sees the key, so the versions here run. Cut
    // also requires the field to be first responder, while copy works without it.
    if (isFirstResponder() && event->matches(QKeySequence::Cut)) {
        cut();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copy();
        event->accept();
        return;
    }
    EditableTextView::keyPressEvent(event);
}

QMimeData *TJStickerTextView::createMimeDataFromSelection() const
{
    // Qt calls this when it exports a selection itself, such as for a drag, and takes ownership of
    // the returned object.
    auto *data = new QMimeData;
    data->setText(selectedPlainText());
    return data;
}
