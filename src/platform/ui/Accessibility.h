#pragma once

#include <QString>

class QWidget;

// How the kit's views show themselves to screen readers and UI-test tools.
namespace Accessibility {

// Makes the kit's own roles known (an image view is a graphic, a busy cover a progress
// indicator). Every view of the kit calls it; the first call installs them.
void install();

// Names widget by what it shows (a label's text, a button's title, a field's placeholder)
// unless its owner gave it a name of its own with setAccessibleName.
void setDefaultName(QWidget *widget, const QString &name);

} // namespace Accessibility
