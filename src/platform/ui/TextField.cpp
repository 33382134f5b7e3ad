#include "TextField.h"

#include "Accessibility.h"
#include "Button.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QTextEdit>
#include <QValidator>

namespace {

// Turns QLineEdit's whole-text validation into the platform's question about one change.
// The field already holds the proposed text when it asks, so the filter keeps the last
// accepted one to compare with.
class ChangeFilter : public QValidator
{
public:
    ChangeFilter(TextField *field, TextField::ShouldChange filter)
        : QValidator(field)
        , m_field(field)
        , m_accepted(field->text())
        , m_filter(std::move(filter))
    {
        connect(field, &QLineEdit::textChanged, this, [this](const QString &text) { m_accepted = text; });
    }

    State validate(QString &input, int &) const override
    {
        const QString &current = m_accepted;
        if (input == current || m_field->isSettingText())
            return Acceptable;
        const int oldSize = int(current.size());
        const int newSize = int(input.size());
        int prefix = 0;
        while (prefix < oldSize && prefix < newSize && current.at(prefix) == input.at(prefix))
            ++prefix;
        int suffix = 0;
        while (suffix < oldSize - prefix && suffix < newSize - prefix
               && current.at(oldSize - 1 - suffix) == input.at(newSize - 1 - suffix))
            ++suffix;
        const QString replacement = input.mid(prefix, newSize - suffix - prefix);
        return m_filter(current, prefix, oldSize - suffix - prefix, replacement) ? Acceptable : Invalid;
    }

private:
    const TextField *m_field;
    QString m_accepted;
    TextField::ShouldChange m_filter;
};

// The application's style with password dots the size of the field's letters: its own black
// circle comes out full width, as large as a Chinese character, from the CJK fonts.
class FieldStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return 0x2022;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle *fieldStyle()
{
    static QPointer<FieldStyle> style;
    if (!style) {
        style = new FieldStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

TextField::TextField(QWidget *parent)
    : QLineEdit(parent)
{
    Accessibility::install();
    setStyle(fieldStyle());
    setFrame(false);
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (m_next && m_next->isEnabled() && m_next->isVisible()) {
            m_next->becomeFirstResponder();
            m_movedOn = true;
        } else {
            resignFirstResponder();
        }
    });
}

// Return that moved on to the next field is used up; from the last field it goes on to the
// screen, whose default action (signing in, the alert's button) it runs.
void TextField::keyPressEvent(QKeyEvent *event)
{
    m_movedOn = false;
    QLineEdit::keyPressEvent(event);
    if (m_movedOn)
        event->accept();
}

void TextField::setPlaceholder(const QString &placeholder)
{
    setPlaceholderText(placeholder);
    Accessibility::setDefaultName(this, placeholder);
}

void TextField::setText(const QString &text)
{
    m_settingText = true;
    QLineEdit::setText(text);
    m_settingText = false;
}

void TextField::setSecureTextEntry(bool secure)
{
    setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setSecureToggle(Button *toggle)
{
    setSecureTextEntry(!toggle->isSelected());
    connect(toggle, &QAbstractButton::clicked, this, [this, toggle] {
        toggle->setSelected(!toggle->isSelected());
        setSecureTextEntry(!toggle->isSelected());
    });
}

void TextField::setShouldChange(ShouldChange filter)
{
    delete validator();
    setValidator(filter ? new ChangeFilter(this, std::move(filter)) : nullptr);
}

TextField::ShouldChange TextField::digitsOnly()
{
    return [](const QString &, int, int, const QString &replacement) {
        for (const QChar c : replacement) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        return true;
    };
}

TextField::ShouldChange TextField::maxLength(int length)
{
    return [length](const QString &text, int, int replaced, const QString &replacement) {
        // Deleting is always allowed, even from a text already over the cap.
        return replacement.isEmpty() || text.size() - replaced + replacement.size() <= length;
    };
}

TextField::ShouldChange TextField::all(QList<ShouldChange> filters)
{
    return [filters = std::move(filters)](const QString &text, int start, int length, const QString &replacement) {
        for (const ShouldChange &filter : filters) {
            if (!filter(text, start, length, replacement))
                return false;
        }
        return true;
    };
}

bool TextField::becomeFirstResponder()
{
    setFocus(Qt::OtherFocusReason);
    return hasFocus();
}

void TextField::resignFirstResponder()
{
    if (hasFocus())
        clearFocus();
    // Without an active window no focus event comes.
    finishEditing();
}

void TextField::endEditing(QWidget *view)
{
    if (!view)
        return;
    if (auto *field = qobject_cast<TextField *>(view))
        field->resignFirstResponder();
    for (TextField *field : view->findChildren<TextField *>())
        field->resignFirstResponder();
}

void TextField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (m_editing)
        return;
    m_editing = true;
    qApp->installEventFilter(this);
    emit didBeginEditing();
}

void TextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Another window or a pop-up taking the focus for a while does not end editing.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    finishEditing();
}

void TextField::finishEditing()
{
    if (!m_editing)
        return;
    m_editing = false;
    qApp->removeEventFilter(this);
    emit didEndEditing();
}

// A press on the background of the form ends editing; buttons and other text inputs do
// not (a button's action decides, and another field takes the focus itself).
bool TextField::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && m_endsOnTapOutside && watched->isWidgetType()) {
        auto *target = static_cast<QWidget *>(watched);
        const bool inside = target == this || isAncestorOf(target);
        if (!inside && !qobject_cast<QAbstractButton *>(target) && !qobject_cast<QLineEdit *>(target)
            && !qobject_cast<QTextEdit *>(target) && !qobject_cast<QTextEdit *>(target->parentWidget())) {
            resignFirstResponder();
        }
    }
    return QLineEdit::eventFilter(watched, event);
}
