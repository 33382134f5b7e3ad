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

enum class Kind { None, Graphic, Cell, List, Progress };

Kind kindOf(const QString &className)
{
    if (className == QLatin1String("ImageView"))
        return Kind::Graphic;
    if (className == QLatin1String("ReusableCell"))
        return Kind::Cell;
    if (className == QLatin1String("CollectionView") || className == QLatin1String("TableView"))
        return Kind::List;
    if (className == QLatin1String("ModalActivityIndicator"))
        return Kind::Progress;
    return Kind::None;
}

// Views whose Qt base gives them a role that says nothing of what they are. Qt asks for
// every object it reports, including ones that are going or gone (the web engine's focus
// handling names such objects): the class name Qt passes is checked first, so only an
// object of one of our classes is touched at all, and it is cast only when it is a widget.
QAccessibleInterface *kitFactory(const QString &className, QObject *object)
{
    const Kind kind = kindOf(className);
    if (kind == Kind::None || !object || !object->isWidgetType()
        || !object->metaObject()->inherits(&QWidget::staticMetaObject))
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    switch (kind) {
    case Kind::Graphic:
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    case Kind::Cell:
        return new CellAccessible(widget);
    case Kind::List:
        return new QAccessibleWidget(widget, QAccessible::List);
    case Kind::Progress:
        return new QAccessibleWidget(widget, QAccessible::ProgressBar);
    case Kind::None:
        break;
    }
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
