#pragma once

#include "AttributedText.h"

#include <QFont>
#include <QString>

class Button;

// The claim, buy and recharge buttons of the gift-side and welfare panes. A button is switched by whether
// it takes touches, not by its enabled flag: an active one shows the normal background and
// the outlined title, an inactive one the disabled background and the plain title.
namespace NVGiftButtonStyle {

QString normalBackground();   // "NVFUNSDK.bundle/gifts/time_btn_normal"
QString disabledBackground(); // "NVFUNSDK.bundle/gifts/time_btn_disabled"

// Dark brown text, as the grey art of a button that takes no touches needs.
AttributedText plainTitle(const QString &text, const QFont &font);
// White text outlined in brown.
AttributedText outlinedTitle(const QString &text, const QFont &font);

void setActive(Button *button, const QString &title, const QFont &font);
void setInactive(Button *button, const QString &title, const QFont &font);

} // namespace NVGiftButtonStyle
