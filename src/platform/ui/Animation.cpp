/*
 * Builds animations and works out how far along they are; it moves nothing by itself. Each
 * property method adds a track whose outer function reads the starting value and returns a step
 * that sets the property for a given position. Animator calls the outer function when the
 * animation begins, then feeds the step with results of positionAt. Start values are therefore
 * read after the delay, and after any earlier animation of the property has been taken over.
 */
#include "Animation.h"

#include "Animator.h"
#include "Log.h"
#include "ViewLayer.h"

#include <QWidget>
#include <cmath>

namespace {
double lerp(double from, double to, double t)
{
    // The position is not clamped, so a spring's overshoot carries past the target: from 0 to 10
    // at 1.1 gives 11.
    return from + (to - from) * t;
}

QPointF lerp(const QPointF &from, const QPointF &to, double t)
{
    return from + (to - from) * t;
}

ViewLayer *layerOf(QWidget *view, const char *property)
{
    // Null makes the calling builder return without adding a track, so the rest of the chain still
    // works.
    ViewLayer *layer = ViewLayer::of(view);
    if (!layer)
        qCWarning(lcPlatform) << "cannot animate" << property << "of a widget outside the kit:" << view;
    return layer;
}

// A cubic Bézier timing curve from (0, 0) to (1, 1), as the platform defines its curves.
QEasingCurve bezier(const QPointF &c1, const QPointF &c2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}

QPointF translationOf(const QTransform &t)
{
    return QPointF(t.dx(), t.dy());
}

QTransform withTranslation(const QTransform &t, const QPointF &d)
{
    // Only the two translation entries change; scale, rotation and projection are carried over.
    return QTransform(t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), d.x(), d.y(), t.m33());
}
} // namespace

Animation::Animation(qint64 durationMs)
    : m_durationMs(qMax<qint64>(0, durationMs))
{
}

Animation &Animation::delay(qint64 ms)
{
    m_delayMs = qMax<qint64>(0, ms);
    return *this;
}

Animation &Animation::curve(const QEasingCurve &curve)
{
    m_curve = curve;
    // The last call of curve or spring decides which of them shapes the progress.
    m_spring = false;
    return *this;
}

Animation &Animation::spring(double damping, double initialVelocity)
{
    m_spring = true;
    // The floor keeps the division by the damping in positionAt finite.
    m_damping = qMax(0.01, damping);
    m_velocity = initialVelocity;
    return *this;
}

Animation &Animation::track(QObject *target, const QString &property,
                            std::function<std::function<void(double)>()> begin)
{
    if (target)
        m_tracks.push_back(Track{target, property, std::move(begin), {}, false});
    return *this;
}

Animation &Animation::alpha(QWidget *view, double to)
{
    ViewLayer *layer = layerOf(view, "alpha");
    if (!layer)
        return *this;
    return track(view, QStringLiteral("alpha"), [layer, to] {
        const double from = layer->alpha();
        return [layer, from, to](double t) { layer->setAlpha(lerp(from, to, t)); };
    });
}

Animation &Animation::frame(QWidget *view, const QRectF &to)
{
    return track(view, QStringLiteral("frame"), [view, to]() -> std::function<void(double)> {
        // The layer is looked up when the animation begins. With one, the interpolated frame goes
        // to it as it is; a plain widget gets its geometry through ViewLayer::snapped.
        if (ViewLayer *layer = ViewLayer::of(view)) {
            const QRectF from = layer->frame();
            return [layer, from, to](double t) {
                layer->setFrame(QRectF(lerp(from.topLeft(), to.topLeft(), t),
                                       QSizeF(lerp(from.width(), to.width(), t), lerp(from.height(), to.height(), t))));
            };
        }
        const QRectF from(view->geometry());
        return [view, from, to](double t) {
            view->setGeometry(ViewLayer::snapped(QRectF(lerp(from.topLeft(), to.topLeft(), t),
                                                        QSizeF(lerp(from.width(), to.width(), t),
                                                               lerp(from.height(), to.height(), t)))));
        };
    });
}

Animation &Animation::center(QWidget *view, const QPointF &to)
{
    return track(view, QStringLiteral("center"), [view, to]() -> std::function<void(double)> {
        if (ViewLayer *layer = ViewLayer::of(view)) {
            const QPointF from = layer->center();
            return [layer, from, to](double t) { layer->setCenter(lerp(from, to, t)); };
        }
        const QPointF from = QRectF(view->geometry()).center();
        return [view, from, to](double t) {
            // The geometry is read anew at each step, so a size changed during the move is kept
            // and only the centre is driven.
            QRectF frame(view->geometry());
            frame.moveCenter(lerp(from, to, t));
            view->setGeometry(ViewLayer::snapped(frame));
        };
    });
}

Animation &Animation::translation(QWidget *view, const QPointF &to)
{
    ViewLayer *layer = layerOf(view, "translation");
    if (!layer)
        return *this;
    return track(view, QStringLiteral("translation"), [layer, to] {
        const QPointF from = translationOf(layer->transform());
        return [layer, from, to](double t) {
            // Starts from the transform as it is now, not as it was at the beginning, so a scale
            // or rotation set meanwhile survives.
            layer->setTransform(withTranslation(layer->transform(), lerp(from, to, t)));
        };
    });
}

Animation &Animation::backgroundColor(QWidget *view, const QColor &to)
{
    ViewLayer *layer = layerOf(view, "backgroundColor");
    if (!layer)
        return *this;
    return track(view, QStringLiteral("backgroundColor"), [layer, to] {
        const QColor from = layer->backgroundColor().toRgb();
        const QColor target = to.toRgb();
        return [layer, from, target](double t) {
            // A spring may pass beyond the target, so a channel going from 0 to 1 could reach 1.1;
            // it is held at 1.
            const auto channel = [t](double a, double b) { return qBound(0.0, lerp(a, b, t), 1.0); };
            layer->setBackgroundColor(QColor::fromRgbF(float(channel(from.redF(), target.redF())),
                                                       float(channel(from.greenF(), target.greenF())),
                                                       float(channel(from.blueF(), target.blueF())),
                                                       float(channel(from.alphaF(), target.alphaF()))));
        };
    });
}

Animation &Animation::value(QObject *context, double from, double to, std::function<void(double)> apply,
                            const QString &key)
{
    // The prefix keeps a caller's key such as "alpha" apart from the view property of that name.
    // Without a key the property is empty, and Animator then looks for no earlier animation to
    // take over.
    return track(context, key.isEmpty() ? QString() : QStringLiteral("value:") + key, [from, to, apply] {
        return [from, to, apply](double t) { apply(lerp(from, to, t)); };
    });
}

Animation &Animation::completion(Completion block)
{
    m_completion = std::move(block);
    m_completionContext = nullptr;
    m_hasCompletionContext = false;
    return *this;
}

Animation &Animation::completion(QObject *context, Completion block)
{
    m_completion = std::move(block);
    m_completionContext = context;
    // The pointer is null both when no context was given and when the context has died; this flag
    // tells the two apart, and only the second drops the completion.
    m_hasCompletionContext = true;
    return *this;
}

Animation::Id Animation::start()
{
    // Animator keeps its own copy, so a chained temporary may go away right after this call.
    return Animator::shared().start(*this);
}

double Animation::positionAt(qint64 elapsedMs) const
{
    // From the end on, the answer is exactly 1, whatever remainder the spring formula would leave.
    // This also keeps a duration of 0 out of the division below.
    if (m_durationMs <= 0 || elapsedMs >= m_durationMs)
        return 1;
    const double t = qMax<qint64>(0, elapsedMs) / double(m_durationMs);
    if (!m_spring)
        return m_curve.valueForProgress(t);
    // Chosen so the swing has died down to a thousandth by the end.
    const double v0 = m_velocity * m_durationMs / 1000.0;
    // Velocity is turned from distances per second into distances per duration: 2 per second over
    // 500 ms gives v0 = 1, the slope of the result at t = 0. A damping above 1 moves just as 1
    // does.
    if (m_damping >= 1) {
        const double w = std::log(1000.0);
        return 1 - std::exp(-w * t) * (1 + (w - v0) * t);
    }
    // Dividing by the damping keeps the decay exponent at ln 1000, about 6.91, for any ratio. With
    // damping 0.5 and no initial velocity, w is about 13.8 and wd about 12.0, so the position
    // peaks near 1.16 at about t = 0.26 before settling. A ratio of 1 would make wd zero, hence
    // the separate branch above.
    const double w = std::log(1000.0) / m_damping;
    const double wd = w * std::sqrt(1 - m_damping * m_damping);
    return 1 - std::exp(-m_damping * w * t) * (std::cos(wd * t) + (m_damping * w - v0) / wd * std::sin(wd * t));
}

QEasingCurve Animation::easeInOut()
{
    return bezier(QPointF(0.42, 0), QPointF(0.58, 1));
}

QEasingCurve Animation::easeIn()
{
    return bezier(QPointF(0.42, 0), QPointF(1, 1));
}

QEasingCurve Animation::easeOut()
{
    return bezier(QPointF(0, 0), QPointF(0.58, 1));
}

QEasingCurve Animation::linear()
{
    return QEasingCurve(QEasingCurve::Linear);
}
