#include "Screen.h"

#include "Font.h"
#include "KeyFocus.h"
#include "StatusToastView.h"
#include "TestHooks.h"
#include "UserDefaults.h"

#include <QCoreApplication>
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
            m_top->setGeometry(m_kept ? Screen::keptGeometryInside(m_top->geometry(), available, frame)
                                      : Screen::openingGeometry(available, frame));
        return false;
    }

public:
    // The window opened at a kept geometry: made to fit, not opened anew.
    bool m_kept = false;

private:
    QWidget *m_top;
};

// "x,y,width,height" as kept, or an empty rectangle.
QRect keptGeometry()
{
    const QStringList parts = UserDefaults::standard().string(Screen::KeptGeometryKey).split(QLatin1Char(','));
    if (parts.size() != 4)
        return QRect();
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return QRect();
    }
    const QRect kept(numbers[0], numbers[1], numbers[2], numbers[3]);
    return kept.width() > 0 && kept.height() > 0 ? kept : QRect();
}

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
    const QRect kept = keptGeometry();
    const QRect available = desktop->availableGeometry();
    top->setGeometry(kept.isEmpty() ? openingGeometry(available) : keptGeometryInside(kept, available));
    if (!top->findChild<QObject *>(QStringLiteral("h5host_frameFit"), Qt::FindDirectChildrenOnly))
        (new FrameFit(top))->m_kept = !kept.isEmpty();
    // Kept as the run ends, whichever way it ends (a window close, a quit signal, a restart).
    static bool keeping = false;
    if (!std::exchange(keeping, true)) {
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
            QWidget *window = Screen::main().m_widget;
            if (!window)
                return;
            const QRect g = window->geometry();
            UserDefaults::standard().setValue(KeptGeometryKey, QStringLiteral("%1,%2,%3,%4")
                                                                   .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
            UserDefaults::standard().synchronize();
        });
    }
}

QRect Screen::keptGeometryInside(const QRect &kept, const QRect &available, const QMargins &frame)
{
    const QRect room = available - frame;
    if (room.isEmpty())
        return kept;
    QRect inside(kept.topLeft(), kept.size().boundedTo(room.size()));
    inside.moveLeft(qBound(room.left(), inside.left(), room.right() - inside.width() + 1));
    inside.moveTop(qBound(room.top(), inside.top(), room.bottom() - inside.height() + 1));
    return inside;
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
