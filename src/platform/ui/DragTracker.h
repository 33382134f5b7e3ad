#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

// Follows one touch (press, moves, release) that lands on a view or any of its subviews,
// and tells a tap from a drag: a drag begins once a move passes the test (by default, the
// pointer has gone the threshold from where it was pressed). The widget under the finger
// still gets the press; with setCancelsPress(true) a drag takes the touch from it (a
// pressed button is released without clicking) and keeps the rest of the touch to itself.
// Positions are read in any widget's coordinates; velocity is measured on the dispatch Clock.
class DragTracker : public QObject
{
    Q_OBJECT
public:
    explicit DragTracker(QWidget *view);
    ~DragTracker() override;

    void setThreshold(double pixels) { m_threshold = pixels; }
    double threshold() const { return m_threshold; }
    // Replaces the threshold test: given the move since the press, does a drag begin?
    void setShouldBegin(std::function<bool(const QPointF &translation)> test) { m_shouldBegin = std::move(test); }
    void setCancelsPress(bool cancels) { m_cancelsPress = cancels; }
    // From a pressed() handler: the whole touch is the tracker's, the widget under the finger
    // never sees it. Trackers of the views around this one still follow it until this one drags.
    void claimTouch() { m_claimed = true; }

    bool isTracking() const { return m_tracking; }
    bool isDragging() const { return m_dragging; }
    // Moves seen in this touch, the first one included.
    int moveCount() const { return m_moves; }
    // From the press to the latest position.
    QPointF translation() const { return m_last - m_press; }
    QPointF locationIn(const QWidget *widget) const;
    QPointF pressLocationIn(const QWidget *widget) const;
    // Pixels per millisecond over the last moves.
    QPointF velocity() const;
    // The widget that took the press (the deepest one that accepted it).
    QWidget *pressReceiver() const { return m_pressReceiver; }

signals:
    void pressed();
    void dragBegan();
    void dragMoved();
    // The touch ended: after a drag, or as a tap.
    void released(bool dragged);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sample();
    void cancelPress();
    bool keepFromContent(QObject *watched, QEvent *event);

    QPointer<QWidget> m_view;
    QPointer<QWidget> m_pressReceiver;
    double m_threshold;
    std::function<bool(const QPointF &)> m_shouldBegin;
    bool m_cancelsPress = false;
    bool m_tracking = false;
    bool m_dragging = false;
    bool m_cancelling = false;
    bool m_claimed = false;
    int m_moves = 0;
    quint64 m_pressTimestamp = 0;
    quint64 m_moveTimestamp = 0;
    QPointF m_press;
    QPointF m_last;
    struct Sample {
        qint64 ms;
        QPointF position;
    };
    std::vector<Sample> m_samples;
};
