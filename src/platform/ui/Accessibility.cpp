#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char DefaultNameProperty[] = "h5host_defaultAccessibleName";

// Views whose Qt base gives them a role that says nothing of what they are.
QAccessibleInterface *kitFactory(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("ImageView"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("ModalActivityIndicator"))
        return new QAccessibleWidget(widget, QAccessible::ProgressBar);
    return nullptr;
}

} // namespace

namespace Accessibility {

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(kitFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void setDefaultName(QWidget *widget, const QString &name)
{
    const QString previous = widget->property(DefaultNameProperty).toString();
    const QString current = widget->accessibleName();
    widget->setProperty(DefaultNameProperty, name);
    if ((current.isEmpty() || current == previous) && current != name)
        widget->setAccessibleName(name);
}

} // namespace Accessibility
