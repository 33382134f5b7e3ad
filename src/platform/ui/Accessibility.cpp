#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char DefaultNameProperty[] = "h5host_defaultAccessibleName";

// A row of a table or an item of a collection: a selectable list item named, unless its
// owner names it, by the texts of the labels it shows.
class CellAccessible : public QAccessibleWidget
{
public:
    explicit CellAccessible(QWidget *cell)
        : QAccessibleWidget(cell, QAccessible::ListItem)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        QStringList texts;
        for (const QLabel *label : widget()->findChildren<QLabel *>()) {
            if (label->isVisibleTo(widget()) && !label->text().isEmpty())
                texts << label->text();
        }
        return texts.join(QLatin1Char(' '));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = widget()->property("selected").toBool();
        return s;
    }
};

// Views whose Qt base gives them a role that says nothing of what they are.
QAccessibleInterface *kitFactory(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("ImageView"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("ReusableCell"))
        return new CellAccessible(widget);
    if (className == QLatin1String("CollectionView") || className == QLatin1String("TableView"))
        return new QAccessibleWidget(widget, QAccessible::List);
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
