/*
 * Turns a QTextEdit into a plain-text field whose editing begins and ends on request and whose
 * delegate can refuse input. m_firstResponder gates the rest: keys are dropped until
 * becomeFirstResponder() has succeeded, which a click or a Tab into the view attempts. Typed
 * characters, Return, committed input-method text and pastes go through askToChange() first and
 * then userEdit(), which runs the edit and reports it if the document really changed. Delegate
 * calls may destroy the view, so code that touches members after one needs a QPointer check.
 */
#include "EditableTextView.h"

#include "Accessibility.h"
#include "Keyboard.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

EditableTextView::EditableTextView(QWidget *parent)
    : QTextEdit(parent)
{
    Accessibility::install();
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // Tab moves the focus on instead of inserting a tab character; focusInEvent() then begins
    // editing in a view reached that way.
    setTabChangesFocus(true);
    // The signal fires for changes made in code too, so the flag means something only inside
    // userEdit(), which clears it before the edit.
    connect(document(), &QTextDocument::contentsChanged, this, [this] { m_changed = true; });
}

bool EditableTextView::becomeFirstResponder()
{
    if (m_firstResponder)
        return true;
    if (EditableTextViewDelegate *delegate = m_delegate.get()) {
        QPointer<EditableTextView> self(this);
        const bool begin = delegate->textViewShouldBeginEditing(this);
        // self is tested first: if the delegate destroyed the view while answering, no member may
        // be touched.
        if (!self || !begin)
            return false;
    }
    // Set before the focus, keyboard and delegate calls, so a nested call made from one of them
    // returns true at once instead of beginning twice.
    m_firstResponder = true;
    setFocus(Qt::OtherFocusReason);
    Keyboard::shared().show(this, m_inputView);
    if (EditableTextViewDelegate *delegate = m_delegate.get())
        delegate->textViewDidBeginEditing(this);
    return true;
}

bool EditableTextView::resignFirstResponder()
{
    if (!m_firstResponder)
        return true;
    // Cleared first for the same reason: a resign that comes back in from the calls below finds
    // nothing left to do.
    m_firstResponder = false;
    if (hasFocus())
        clearFocus();
    Keyboard::shared().hide(this);
    if (EditableTextViewDelegate *delegate = m_delegate.get())
        delegate->textViewDidEndEditing(this);
    return true;
}

void EditableTextView::reloadInputViews()
{
    if (m_firstResponder)
        Keyboard::shared().show(this, m_inputView);
}

TextRange EditableTextView::selectedRange() const
{
    const QTextCursor cursor = textCursor();
    // selectionStart() is the lower end whichever way the selection was dragged, so the length is
    // not negative: from 7 back to 3 gives {3, 4}.
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

int EditableTextView::textLength() const
{
    // The document ends with one paragraph separator of its own.
    return qMax(0, document()->characterCount() - 1);
}

void EditableTextView::setSelectedRange(TextRange range)
{
    const int length = textLength();
    const int start = qBound(0, range.location, length);
    // The length is capped before it is added, so a huge one cannot overflow the sum. With 5
    // characters, {3, 10} gives start 3 and end min(3 + 5, 5) = 5; a negative length leaves a bare
    // cursor at start.
    const int end = qBound(start, start + qMax(0, qMin(range.length, length)), length);
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void EditableTextView::scrollRangeToVisible(TextRange range)
{
    Q_UNUSED(range);
    ensureCursorVisible();
}

bool EditableTextView::askToChange(const QString &replacement)
{
    EditableTextViewDelegate *delegate = m_delegate.get();
    return !delegate || delegate->textViewShouldChangeTextInRange(this, selectedRange(), replacement);
}

template <typename Edit>
void EditableTextView::userEdit(Edit edit)
{
    m_changed = false;
    QPointer<EditableTextView> self(this);
    edit();
    if (!self || !m_changed)
        return;
    // Cleared before the delegate hears of it, because calls nest: a paste by shortcut runs
    // insertFromMimeData() inside keyPressEvent()'s own userEdit(), and the outer one should not
    // report the same change again.
    m_changed = false;
    if (EditableTextViewDelegate *delegate = m_delegate.get())
        delegate->textViewDidChange(this);
    if (self)
        textDidChange();
}

void EditableTextView::keyPressEvent(QKeyEvent *event)
{
    if (!m_firstResponder) {
        event->ignore();
        return;
    }
    // Taken before the typing test because Return's own text is a control character, which
    // isPrint() rejects, so the delegate would not be asked.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (askToChange(QStringLiteral("\n")))
            userEdit([this] { textCursor().insertText(QStringLiteral("\n")); });
        return;
    }
    const QString text = event->text();
    // Shortcuts are not typing: Ctrl+V passes to QTextEdit, and the paste it causes asks the
    // delegate in insertFromMimeData() with the real text.
    const bool typing = !text.isEmpty() && text.at(0).isPrint()
                        && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier));
    if (typing && !askToChange(text)) {
        event->accept();
        return;
    }
    userEdit([this, event] { QTextEdit::keyPressEvent(event); });
}

void EditableTextView::inputMethodEvent(QInputMethodEvent *event)
{
    // Only committed text is put to the delegate; text still being composed passes through without
    // a question.
    if (!event->commitString().isEmpty() && !askToChange(event->commitString())) {
        event->accept();
        return;
    }
    userEdit([this, event] { QTextEdit::inputMethodEvent(event); });
    m_marked = !event->preeditString().isEmpty();
}

bool EditableTextView::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText();
}

void EditableTextView::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return;
    const QString text = source->text();
    if (!askToChange(text))
        return;
    userEdit([this, &text] { textCursor().insertText(text); });
}

void EditableTextView::mousePressEvent(QMouseEvent *event)
{
    // When the delegate refuses to begin, the click stops here, so neither the cursor nor the
    // selection moves.
    if (!m_firstResponder && !becomeFirstResponder())
        return;
    QTextEdit::mousePressEvent(event);
}

void EditableTextView::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    // becomeFirstResponder() sets the focus with OtherFocusReason, so its own focus change does
    // not lead back into it from here.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        becomeFirstResponder();
}
