#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

// One animation: a duration, a delay, a curve (or a spring) and the properties it moves,
// each from its value when the animation begins (after the delay) to the given one, with
// one completion. Built by chaining, then handed to the Animator with start():
//
//   Animation(2000).delay(300).alpha(box, 0).completion(box, [box](bool) { box->deleteLater(); }).start();
//
// A later animation of the same property of the same view takes it over when it begins;
// the earlier one then completes with finished = false once it has nothing left to move.
class Animation
{
public:
    using Completion = std::function<void(bool finished)>;
    using Id = quint64;

    explicit Animation(qint64 durationMs);

    Animation &delay(qint64 ms);
    // Shapes the progress; ease-in-out unless told otherwise.
    Animation &curve(const QEasingCurve &curve);
    // A damped spring that comes to rest by the end of the duration: damping ratio below 1
    // overshoots; the initial velocity is in whole distances per second.
    Animation &spring(double damping, double initialVelocity);

    // Properties of a kit view (alpha, translation, background colour) or of any widget
    // (frame, centre: its geometry).
    Animation &alpha(QWidget *view, double to);
    Animation &frame(QWidget *view, const QRectF &to);
    Animation &center(QWidget *view, const QPointF &to);
    // The translation part of the view's transform.
    Animation &translation(QWidget *view, const QPointF &to);
    Animation &backgroundColor(QWidget *view, const QColor &to);
    // A plain value handed to apply while context lives. With a key, a later value
    // animation of the same context and key takes it over.
    Animation &value(QObject *context, double from, double to, std::function<void(double)> apply,
                     const QString &key = {});

    // Runs once, when the animation ends (true) or is stopped, taken over or loses its
    // views (false). With a context, it is dropped when the context is gone by then.
    Animation &completion(Completion block);
    Animation &completion(QObject *context, Completion block);

    // Hands the animation to Animator::shared().
    Id start();

    qint64 durationMs() const { return m_durationMs; }
    qint64 delayMs() const { return m_delayMs; }
    // Where the animation stands elapsedMs after it began: 0 at the start, 1 from the end on
    // (a spring passes beyond 1 on the way).
    double positionAt(qint64 elapsedMs) const;

    // The platform's curves.
    static QEasingCurve easeInOut();
    static QEasingCurve easeIn();
    static QEasingCurve easeOut();
    static QEasingCurve linear();

private:
    friend class Animator;
    struct Track {
        QPointer<QObject> target;
        QString property;
        // Reads the starting value and answers the step that moves from it.
        std::function<std::function<void(double)>()> begin;
        std::function<void(double)> step;
        bool removed = false;
    };

    Animation &track(QObject *target, const QString &property, std::function<std::function<void(double)>()> begin);

    qint64 m_durationMs;
    qint64 m_delayMs = 0;
    QEasingCurve m_curve = easeInOut();
    bool m_spring = false;
    double m_damping = 1;
    double m_velocity = 0;
    std::vector<Track> m_tracks;
    Completion m_completion;
    QPointer<QObject> m_completionContext;
    bool m_hasCompletionContext = false;
};
