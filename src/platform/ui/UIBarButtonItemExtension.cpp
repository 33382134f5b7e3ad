/*
 * Builds a button without a parent, which the caller must place or delete; the images are set
 * before it is sized, because sizeToFit depends on them.
 */
#include "UIBarButtonItemExtension.h"

#include "Button.h"
#include "UIViewExtension.h"

namespace UIBarButtonItemExtension {

Button *itemWithTarget(QObject *target, std::function<void()> action, const QString &image,
                       const QString &highImage, const QSizeF &size)
{
    auto *button = new Button;
    button->setBackgroundImage(image, Button::Normal);
    button->setBackgroundImage(highImage, Button::Highlighted);
    if (size.width() == 0)
        button->sizeToFit();
    else
        UIViewExtension::setSize(button, size);
    // An empty action is not connected, since calling it would throw.
    if (action)
        QObject::connect(button, &Button::clicked, target ? target : button, std::move(action));
    return button;
}

} // namespace UIBarButtonItemExtension
