#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

class Button;
class QWidget;
class TextField;

// What the phone-binding and unbinding forms share: the close button, and their confirm
// call, whose reply's "b" is toasted over the form unless "a" is 1, and their layout in a
// canvas narrower than they are.
namespace TJSuPhoneForm {

Button *closeButton(QWidget *form);
// Posts path with the fields; accepted runs on "a" = 1, a refusal or no reply is toasted over form.
void confirm(QWidget *form, const char *path, const QVariantMap &fields, std::function<void()> accepted);

// The forms' own width, which they keep where the cover they stand on leaves room for it.
inline constexpr double Width = 300;
// Narrows the form to what a cover of the given width leaves at its sides; the form lays out
// again at its new width.
void fitWidth(QWidget *form, double coverWidth);
// Lays out what every such form has at its top (the close button, the corners) in points at
// the window's point scale, with the form's fonts; answers the form's width in points.
double layoutTop(QWidget *form);
// The room each side of the form's fields at its width, in points.
double sideMargin(const QWidget *form);
// Places the code field and its button from y, side by side where the field keeps room for
// its placeholder, else the button under the field; answers the y under the row (in points).
double layoutCodeRow(QWidget *form, TextField *codeF, Button *codeBtn, double y);

} // namespace TJSuPhoneForm
