#include "Screen.h"

#include "Font.h"
#include "KeyFocus.h"
#include "StatusToastView.h"
#include "TestHooks.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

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
    // Every Tab, Shift+Tab and hand-on of the keyboard from a hidden widget ends here: while
    // covers stand over the game the key router decides.
    bool focusNextPrevChild(bool next) override
    {
        return KeyFocus::shared().focusNextPrevChild(next) || QWidget::focusNextPrevChild(next);
    }

    void resizeEvent(QResizeEvent *) override
    {
        for (QObject *child : children()) {
            if (auto *w = qobject_cast<QWidget *>(child); w && w->property("h5host_window").toBool())
                w->setGeometry(rect());
        }
    }
};

// Watches the top-level widget until the window manager has framed it, then fits the framed
// window into the free area if it does not fit there.
class FrameFit : public QObject
{
public:
    explicit FrameFit(QWidget *top)
        : QObject(top)
        , m_top(top)
    {
        setObjectName(QStringLiteral("h5host_frameFit"));
        top->installEventFilter(this);
    }

protected:
    // The window is exposed once the window manager has framed and mapped it; a move or a
    // resize may come first.
    bool eventFilter(QObject *, QEvent *event) override
    {
        const auto type = event->type();
        QWindow *window = m_top->windowHandle();
        if (type == QEvent::Show && window)
            window->installEventFilter(this);
        if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Expose)
            return false;
        const QMargins frame = window && window->isExposed() ? window->frameMargins() : QMargins();
        if (frame.isNull())
            return false;
        m_top->removeEventFilter(this);
        window->removeEventFilter(this);
        deleteLater();
        const QScreen *desktop = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        const QRect available = desktop ? desktop->availableGeometry() : QRect();
        if (!available.isEmpty() && !available.contains(window->frameGeometry()))
            m_top->setGeometry(Screen::openingGeometry(available, frame));
        return false;
    }

private:
    QWidget *m_top;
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
    top->setGeometry(openingGeometry(desktop->availableGeometry()));
    if (!top->findChild<QObject *>(QStringLiteral("h5host_frameFit"), Qt::FindDirectChildrenOnly))
        new FrameFit(top);
}

QRect Screen::openingGeometry(const QRect &available, const QMargins &frame)
{
    QRect framed = QRect(QPoint(0, 0), openingSize(available - frame)) + frame;
    framed.moveCenter(available.center());
    return framed - frame;
}

void Screen::closeWindows()
{
    if (!m_widget)
        return;
    const auto children = m_widget->children();
    for (QObject *child : children) {
        if (child->isWidgetType())
            delete child;
    }
}

void Screen::resetForTesting()
{
    Screen &screen = main();
    screen.closeWindows();
    if (screen.m_widget)
        screen.m_widget->resize(DefaultSize);
}
