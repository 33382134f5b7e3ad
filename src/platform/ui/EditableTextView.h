#pragma once

#include "DelegateRef.h"
#include "TextRange.h"

#include <QPointer>
#include <QTextEdit>

class EditableTextView;

// What an editable text view asks and tells its owner. A delegate that is also a QObject is
// checked for being alive before every call.
class EditableTextViewDelegate
{
public:
    virtual ~EditableTextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(EditableTextView *textView)
    {
        (void)textView;
        return true;
    }
    // Asked before each change the player makes (typing, return, paste); false refuses it.
    virtual bool textViewShouldChangeTextInRange(EditableTextView *textView, TextRange range, const QString &replacement)
    {
        (void)textView;
        (void)range;
        (void)replacement;
        return true;
    }
    virtual void textViewDidBeginEditing(EditableTextView *textView) { (void)textView; }
    virtual void textViewDidEndEditing(EditableTextView *textView) { (void)textView; }
    // The player changed the text; changes made in code are not told.
    virtual void textViewDidChange(EditableTextView *textView) { (void)textView; }
};

// A text view the player types into. Becoming first responder begins editing and brings up
// the keyboard (Keyboard): the system panel or, when set, the view's own input view; resigning
// ends editing and takes the keyboard down. Pasting inserts plain text only.
class EditableTextView : public QTextEdit
{
    Q_OBJECT
public:
    explicit EditableTextView(QWidget *parent = nullptr);

    void setDelegate(EditableTextViewDelegate *delegate) { m_delegate.reset(delegate); }
    EditableTextViewDelegate *delegate() const { return m_delegate.get(); }

    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const { return m_firstResponder; }

    // Shown in place of the system keyboard; it takes effect when the view becomes first
    // responder or reloads its input views.
    void setInputView(QWidget *view) { m_inputView = view; }
    QWidget *inputView() const { return m_inputView; }
    void reloadInputViews();

    TextRange selectedRange() const;
    // Clamped to the text.
    void setSelectedRange(TextRange range);
    int textLength() const;
    // The input method holds text the player has not committed yet.
    bool hasMarkedText() const { return m_marked; }
    void scrollRangeToVisible(TextRange range);

protected:
    // The player changed the text (after the delegate heard of it).
    virtual void textDidChange() {}

    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    bool askToChange(const QString &replacement);
    // Runs a change the player makes and tells of it when the text changed.
    template <typename Edit>
    void userEdit(Edit edit);

    DelegateRef<EditableTextViewDelegate> m_delegate;
    QPointer<QWidget> m_inputView;
    bool m_firstResponder = false;
    bool m_marked = false;
    bool m_changed = false;
};
