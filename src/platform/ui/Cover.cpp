#include "Cover.h"

#include "Dispatch.h"
#include "Image.h"
#include "KeyFocus.h"

#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

namespace {
constexpr double BlurFactor = 12;
// After a resize settles, what lies below may still draw itself at the new size (a web page
// draws when its engine has a frame): what it draws this long after is taken again.
constexpr qint64 RedrawWatchMs = 1500;
// Draws that come together are taken once, this long after the last.
constexpr qint64 RedrawBatchMs = 60;

// Watches a view's parent and gives the view the parent's size after each of its resizes; a
// view moved to another parent follows the new one.
class ParentFill : public QObject
{
public:
    ParentFill(QWidget *view, std::function<QRect(const QRect &)> frameIn)
        : QObject(view)
        , m_view(view)
        , m_frameIn(std::move(frameIn))
    {
        setObjectName(QStringLiteral("h5host_parentFill"));
        view->installEventFilter(this);
        watch(view->parentWidget());
    }

    void fill(const QWidget *parent) { m_view->setGeometry(m_frameIn ? m_frameIn(parent->rect()) : parent->rect()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched == m_parent && watched == m_view->parentWidget())
            fill(static_cast<QWidget *>(watched));
        else if (event->type() == QEvent::ParentChange && watched == m_view)
            watch(m_view->parentWidget());
        return false;
    }

private:
    void watch(QWidget *parent)
    {
        if (m_parent)
            m_parent->removeEventFilter(this);
        m_parent = parent;
        if (!parent)
            return;
        parent->installEventFilter(this);
        fill(parent);
    }

    QWidget *m_view; // the filter's parent: gone with it
    QPointer<QWidget> m_parent;
    std::function<QRect(const QRect &)> m_frameIn;
};

// Whether a draw of view shows under cover: view is the cover's parent, or stands in a
// subview of it stacked below the cover.
bool liesBelow(const QWidget *view, const QWidget *cover)
{
    const QWidget *parent = cover->parentWidget();
    if (!parent || view == cover || cover->isAncestorOf(view))
        return false;
    if (view == parent)
        return true;
    const QWidget *top = view;
    while (top && top->parentWidget() != parent)
        top = top->parentWidget();
    if (!top)
        return false;
    const QObjectList &stack = parent->children();
    return stack.indexOf(top) < stack.indexOf(cover);
}

// Whether any of region, drawn by view below cover, shows through it: a draw wholly under the
// views stacked over the cover (a countdown ticking in a window on it draws its parent under
// the label too) changes nothing the blur shows.
bool showsThroughCover(const QWidget *view, const Cover *cover, const QRegion &region)
{
    const QWidget *parent = cover->parentWidget();
    QRegion shown = region.translated(view->mapTo(parent, QPoint()));
    const QObjectList &stack = parent->children();
    for (qsizetype i = stack.indexOf(cover) + 1; i < stack.size() && !shown.isEmpty(); ++i) {
        auto *over = qobject_cast<QWidget *>(stack.at(i));
        // Another cover over this one dims rather than hides.
        if (over && !over->isWindow() && over->isVisible() && !qobject_cast<const Cover *>(over))
            shown -= over->geometry();
    }
    return !shown.isEmpty();
}

// Set while a cover draws what lies below it: those draws are the cover's own.
bool g_taking = false;
} // namespace

void Cover::fillParent(QWidget *view, std::function<QRect(const QRect &)> frameIn)
{
    if (!view || !view->parentWidget())
        return;
    // Asked again, the view follows the latest frame only.
    delete view->findChild<QObject *>(QStringLiteral("h5host_parentFill"), Qt::FindDirectChildrenOnly);
    new ParentFill(view, std::move(frameIn));
    KeyFocus::cover(view);
}

Cover::Cover(QWidget *parent, double dimAlpha, BlurStyle blurStyle, double blurAlpha)
    : QWidget(parent)
    , m_dimAlpha(dimAlpha)
    , m_blurStyle(blurStyle)
    , m_blurAlpha(blurAlpha)
{
    if (parent) {
        fillParent(this);
        if (parent->isVisible())
            takeBackdrop();
    }
    watchBelow();
    show();
    raise();
}

void Cover::watchBelow()
{
    QWidget *parent = parentWidget();
    if (m_blurStyle == BlurStyle::None || parent == m_watchedParent)
        return;
    if (m_watchedParent) {
        m_watchedParent->removeEventFilter(this);
        for (QObject *child : m_watchedParent->children())
            child->removeEventFilter(this);
    }
    m_watchedParent = parent;
    if (!parent)
        return;
    parent->installEventFilter(this);
    for (QObject *child : parent->children()) {
        if (child != this && child->isWidgetType())
            child->installEventFilter(this);
    }
}

bool Cover::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        watchBelow();
    return QWidget::event(event);
}

void Cover::belowChanged()
{
    Dispatch::cancel(m_retake);
    m_retake = Dispatch::after(RedrawBatchMs, this, [this] {
        m_retake = 0;
        takeBackdrop();
    });
    // A screen sliding in or out, or a page drawing itself again where a screen was, draws later.
    watchRedraws();
}

Cover::~Cover()
{
    Dispatch::cancel(m_settling);
    Dispatch::cancel(m_watchEnd);
    Dispatch::cancel(m_retake);
}

QImage Cover::whatLiesBelow() const
{
    QWidget *parent = parentWidget();
    const qreal ratio = parent->devicePixelRatioF();
    QImage shot((QSizeF(parent->size()) * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(ratio);
    shot.fill(Qt::transparent);
    QPainter painter(&shot);
    parent->render(&painter, QPoint(), QRegion(parent->rect()), QWidget::DrawWindowBackground);
    for (QObject *child : parent->children()) {
        if (child == this)
            break;
        auto *view = qobject_cast<QWidget *>(child);
        if (view && !view->isWindow() && view->isVisible())
            view->render(&painter, view->pos(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    return shot;
}

void Cover::takeBackdrop()
{
    m_backdropStale = false;
    if (m_blurStyle == BlurStyle::None || !parentWidget())
        return;
    const bool nested = g_taking;
    g_taking = true;
    const QImage below = whatLiesBelow();
    g_taking = nested;
    QImage backdrop = Image::shrunk(below, BlurFactor);
    m_backdropSize = parentWidget()->size();
    // Drawing the cover draws what lies below under it too, and so does drawing anything over
    // it: taken again after such a draw, the same backdrop is not drawn again, or the cover
    // would keep taking and drawing itself for as long as it watches.
    if (backdrop == m_backdrop)
        return;
    m_backdrop = std::move(backdrop);
    m_look = QPixmap();
    update();
}

void Cover::takeSettledBackdrops(QWidget *top)
{
    // Parents before their subviews, siblings from the back to the front.
    for (Cover *cover : top->findChildren<Cover *>()) {
        if (cover->m_backdropStale)
            cover->takeBackdrop();
    }
}

void Cover::paintEvent(QPaintEvent *event)
{
    const qreal ratio = devicePixelRatioF();
    if (m_look.isNull() || m_look.size() != (QSizeF(size()) * ratio).toSize())
        m_look = composedLook();
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.drawPixmap(dirty, m_look, QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio));
}

QPixmap Cover::composedLook() const
{
    const qreal ratio = devicePixelRatioF();
    QPixmap look((QSizeF(size()) * ratio).toSize().expandedTo(QSize(1, 1)));
    look.setDevicePixelRatio(ratio);
    look.fill(Qt::transparent);
    QPainter painter(&look);
    painter.fillRect(rect(), QColor(0, 0, 0, int(m_dimAlpha * 255)));
    if (m_blurStyle == BlurStyle::None)
        return look;
    painter.setOpacity(m_blurAlpha);
    if (!m_backdrop.isNull()) {
        // Growing the shrunk copy smoothly is the blur.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), m_backdrop);
    }
    QColor tint;
    switch (m_blurStyle) {
    case BlurStyle::Dark:
        tint = QColor(16, 16, 16, 190);
        break;
    case BlurStyle::Light:
        tint = QColor(250, 250, 250, 150);
        break;
    default:
        tint = QColor(255, 255, 255, 200);
        break;
    }
    painter.fillRect(rect(), tint);
    return look;
}

void Cover::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_look = QPixmap();
    Dispatch::cancel(m_settling);
    m_settling = Dispatch::after(ResizeSettleMs, this, [this] {
        m_settling = 0;
        // A cover shown at the size its backdrop was taken at (its first resize comes as it
        // shows) has nothing to take again until something below draws.
        m_backdropStale = m_backdrop.isNull() || m_backdropSize != parentWidget()->size();
        watchRedraws();
        emit settled();
        // After every window that settled with it is drawn again at the new size.
        Dispatch::mainAsync([top = QPointer<QWidget>(window())] {
            if (top)
                takeSettledBackdrops(top);
        });
    });
    emit resized();
}

void Cover::watchRedraws()
{
    if (m_blurStyle == BlurStyle::None)
        return;
    if (!m_watchEnd)
        qApp->installEventFilter(this);
    Dispatch::cancel(m_watchEnd);
    m_watchEnd = Dispatch::after(RedrawWatchMs, this, [this] {
        m_watchEnd = 0;
        qApp->removeEventFilter(this);
    });
}

bool Cover::eventFilter(QObject *watched, QEvent *event)
{
    if (m_watchedParent && watched == m_watchedParent
        && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)) {
        // A view added comes in sight with its show; one taken away may have been in sight (a
        // view being deleted no longer says it is one).
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (event->type() == QEvent::ChildAdded && child->isWidgetType())
            child->installEventFilter(this);
        else if (event->type() == QEvent::ChildRemoved && child != this)
            belowChanged();
    } else if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && watched->isWidgetType()
               && watched != this && watched->parent() == m_watchedParent
               && liesBelow(static_cast<QWidget *>(watched), this)) {
        belowChanged();
    }
    if (event->type() == QEvent::Paint && m_watchEnd && !g_taking && watched->isWidgetType()
        && liesBelow(static_cast<QWidget *>(watched), this)
        && showsThroughCover(static_cast<QWidget *>(watched), this, static_cast<QPaintEvent *>(event)->region())) {
        Dispatch::cancel(m_retake);
        m_retake = Dispatch::after(RedrawBatchMs, this, [this] {
            m_retake = 0;
            takeBackdrop();
        });
    }
    return QWidget::eventFilter(watched, event);
}

void Cover::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void Cover::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (rect().contains(event->position().toPoint()))
        emit tapped();
}
