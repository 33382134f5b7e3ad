#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

class Button;
class QWidget;

// What the phone-binding and unbinding forms share: the close button, and their confirm
// call, whose reply's "b" is toasted over the form unless "a" is 1.
namespace TJSuPhoneForm {

Button *closeButton(QWidget *form);
// Posts path with the fields; accepted runs on "a" = 1, a refusal or no reply is toasted over form.
void confirm(QWidget *form, const char *path, const QVariantMap &fields, std::function<void()> accepted);

} // namespace TJSuPhoneForm
