#pragma once

#include <QSizeF>
#include <QString>
#include <functional>

class Button;
class QObject;

// Navigation bar items: a bar item is the view a NavigationItem shows on its left or right.
namespace UIBarButtonItemExtension {

// A button with the named images as its normal and highlighted backgrounds, calling action on
// a tap while target lives (without a target, while the button lives), sized to size or, when
// its width is 0, to the background image.
Button *itemWithTarget(QObject *target, std::function<void()> action, const QString &image,
                       const QString &highImage, const QSizeF &size);

} // namespace UIBarButtonItemExtension
