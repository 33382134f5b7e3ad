#include "Screen.h"

#include "Font.h"
#include "StatusToastView.h"
#include "TestHooks.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// Keeps every window the size of the screen.
class ScreenWidget : public QWidget
{
public:
    ScreenWidget()
    {
        setWindowTitle(QStringLiteral("h5host"));
        resize(Screen::DefaultSize);
        // Views that never set a font of their own write in the system's family too.
        QFont family;
        family.setFamilies(Font::systemFamilies());
        setFont(family);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        for (QObject *child : children()) {
            if (auto *w = qobject_cast<QWidget *>(child); w && w->property("h5host_window").toBool())
                w->setGeometry(rect());
        }
    }
};

} // namespace

Screen &Screen::main()
{
    static Screen *screen = [] {
        TestHooks::onReset([] { Screen::resetForTesting(); });
        return new Screen;
    }();
    return *screen;
}

QWidget *Screen::widget()
{
    if (!m_widget) {
        m_widget = new ScreenWidget;
        // The interface is up: status toasts are drawn from now on.
        StatusToastView::install();
    }
    return m_widget;
}

QRect Screen::bounds() const
{
    const QSize size = m_widget ? m_widget->size() : DefaultSize;
    return QRect(QPoint(0, 0), size);
}

InterfaceOrientation Screen::orientation() const
{
    const QRect b = bounds();
    return b.width() > b.height() ? InterfaceOrientation::LandscapeRight : InterfaceOrientation::Portrait;
}

bool Screen::isLandscape() const
{
    const auto o = orientation();
    return o == InterfaceOrientation::LandscapeLeft || o == InterfaceOrientation::LandscapeRight;
}

void Screen::setSize(const QSize &size)
{
    widget()->resize(size);
}

QSize Screen::openingSize(const QRect &available)
{
    if (available.isEmpty()
        || (available.width() >= DefaultSize.width() && available.height() >= DefaultSize.height()))
        return DefaultSize;
    const double scale = qMin(double(available.width()) / DefaultSize.width(),
                              double(available.height()) / DefaultSize.height());
    // Whole pixels inside the area, never an empty window.
    return QSize(qBound(1, qRound(DefaultSize.width() * scale), available.width()),
                 qBound(1, qRound(DefaultSize.height() * scale), available.height()));
}

void Screen::fitAvailableArea()
{
    QWidget *top = widget();
    const QScreen *desktop = top->screen() ? top->screen() : QGuiApplication::primaryScreen();
    if (!desktop)
        return;
    const QRect available = desktop->availableGeometry();
    QRect frame(QPoint(0, 0), openingSize(available));
    frame.moveCenter(available.center());
    top->setGeometry(frame);
}

void Screen::resetForTesting()
{
    Screen &screen = main();
    if (screen.m_widget) {
        const auto children = screen.m_widget->children();
        for (QObject *child : children) {
            if (child->isWidgetType())
                delete child;
        }
        screen.m_widget->resize(DefaultSize);
    }
}
