#pragma once

#include <QLineEdit>
#include <QPointer>
#include <functional>

class Button;

// A one-line text field as the system's forms use one: a placeholder (also its accessible
// name), secure entry with an optional show/hide toggle, return moving on to the next
// field, a filter that may refuse each change, begin and end editing signals, and editing
// that ends when the player taps outside the field.
class TextField : public QLineEdit
{
    Q_OBJECT
public:
    // Asked before each change the player makes: the current text, the range it replaces
    // (UTF-16 units) and the replacement. False refuses the change. Text set in code is
    // not asked about.
    using ShouldChange = std::function<bool(const QString &text, int start, int length, const QString &replacement)>;

    explicit TextField(QWidget *parent = nullptr);

    // Text set in code: the filter is not asked.
    void setText(const QString &text);
    bool isSettingText() const { return m_settingText; }

    void setPlaceholder(const QString &placeholder);
    QString placeholder() const { return placeholderText(); }

    void setSecureTextEntry(bool secure);
    bool isSecureTextEntry() const { return echoMode() == QLineEdit::Password; }
    // An eye button beside the field: each tap flips its selected state, and the text shows
    // in clear while it is selected.
    void setSecureToggle(Button *toggle);

    // Return moves the focus to next; with none it ends editing and the screen takes it.
    void setNextField(TextField *next) { m_next = next; }
    TextField *nextField() const { return m_next; }

    void setShouldChange(ShouldChange filter);
    // Ready-made filters: only the digits 0 to 9; at most a number of UTF-16 units; both.
    static ShouldChange digitsOnly();
    static ShouldChange maxLength(int length);
    static ShouldChange all(QList<ShouldChange> filters);

    // On by default.
    void setEndsEditingOnTapOutside(bool ends) { m_endsOnTapOutside = ends; }

    bool becomeFirstResponder();
    void resignFirstResponder();
    bool isEditing() const { return m_editing; }
    // Ends editing of every field inside view (the forms' "end editing" on a tap).
    static void endEditing(QWidget *view);

signals:
    void didBeginEditing();
    void didEndEditing();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finishEditing();

    QPointer<TextField> m_next;
    bool m_editing = false;
    bool m_endsOnTapOutside = true;
    bool m_settingText = false;
    bool m_movedOn = false;
};
