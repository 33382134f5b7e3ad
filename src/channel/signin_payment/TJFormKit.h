#pragma once

#include "AlertLook.h"

#include <QRectF>
#include <QString>
#include <initializer_list>
#include <utility>

class Button;
class CountDownButton;
class Label;
class QWidget;
class TextField;

// The parts every sign-in form is built from, so the forms look and behave alike: fields,
// the main button, the agreement tick and link, the eye of a password field, the code
// button and its request, the first-failed-check toast, and closing a form.
namespace TJFormKit {

// The corners of every card and form of the channel's screens.
inline constexpr double CornerRadius = 8;
// The column a sign-in form's fields and main button fill, inset so far from either side of
// the 300-point form; what stands above or beside them keeps to it.
inline constexpr double FieldInset = 25;

// Whose screens a form stands on: the sign-in window's orange or the user centre's purple
// marks its buttons and links.
enum class Look { SignIn, UserCentre };

// A white form of the given size, its corners rounded, in the look of its screens. Build
// the form's parts after this call.
void styleForm(QWidget *form, const QSizeF &size, Look look = Look::SignIn);
Label *title(QWidget *form, const QString &text, double y = 15);
TextField *field(QWidget *form, const QRectF &frame, const QString &placeholder);
// The full-width action of a form; Enter presses it.
Button *mainButton(QWidget *form, const QRectF &frame, const QString &title);
// A text link ("《用户协议》", "忘记密码?").
Button *linkButton(QWidget *form, const QRectF &frame, const QString &title);

// The colours of an alert over a sign-in card: the card's white under the forms' orange band,
// grey text, the main button's orange filled, the other actions outlined in grey as the
// real-name form's "关闭", no inner rule, the fields as light as the forms' lines.
AlertLook alertLook();

// The agreement row at (x, y): the tick (selected = ticked, starts ticked off), the words
// before the link, and the link "《用户协议》".
struct Agreement {
    Button *tick = nullptr;
    Button *link = nullptr;
};
Agreement agreement(QWidget *form, double x, double y);

// An eye button inside the right end of a secure field; it does nothing on its own.
Button *eyeButton(TextField *field);
// Shows the field's text in clear while eye is selected; flips eye first.
void toggleEye(Button *eye, TextField *field);

// The code button beside a code field: "获取验证码".
CountDownButton *codeButton(QWidget *form, const QRectF &frame);
// Asks the server to text a code (purpose "8" sign-in, "5" reset, "4" bind, "7" unbind) to
// phone, or to the phone of the account name. Accepted: the reply's text over the form and
// the button counts 30 s ("剩余%d秒", then "重新获取"). Refused: the message over the form
// and the button enabled as "获取验证码".
void requestCode(QWidget *form, CountDownButton *button, const QString &phone, const QString &purpose,
                 const QString &name = QString());

// Checks in order: the message of the first that fails is toasted over form.
bool passes(QWidget *form, std::initializer_list<std::pair<bool, QString>> checks);

// Shows a panel (a form, the picker, a page) on top of what it stands over inside card, which
// stays underneath: the keys go to the panel alone, so Tab never lands on a field it covers.
void showOver(QWidget *card, QWidget *panel);

// Takes a form off the screen: hidden, still owned by its superview, which may show it again.
void removeFromSuperview(QWidget *form);
// With onCover, the superview (the owner's cover under the form) leaves the screen with the
// form; the owner keeps both for the next opening, so a code countdown runs on meanwhile.
void close(QWidget *form, bool onCover);

} // namespace TJFormKit
