#pragma once

#include "View.h"

#include <QPointer>

#include "Timer.h"

// A page-load progress line across the top of a page: 2 points thick, orange, growing by
// plusWidth every TickInterval, slowly once past 0.8, standing still at 0.97 until the load
// finishes; then it fills, and hides and leaves its superview FinishDelayMs later.
class TJWebProgressLayer : public View
{
    Q_OBJECT
public:
    static constexpr double TickInterval = 0.03;
    static constexpr qint64 FinishDelayMs = 250;
    static constexpr double LineWidth = 2;

    explicit TJWebProgressLayer(QWidget *parent = nullptr);
    ~TJWebProgressLayer() override;
    static TJWebProgressLayer *layerWithFrame(const QRectF &frame, QWidget *parent = nullptr);

    // The line grows again, its first step TickInterval from now.
    void startLoad();
    void finishedLoad();
    void closeTimer();

    double strokeEnd() const { return m_strokeEnd; }
    double plusWidth() const { return m_plusWidth; }
    Timer *timer() const { return m_timer; }
    static QColor strokeColor();

    void pathChanged();

protected:
    void paintContent(QPaintEvent *event) override;

private:
    void initialize();

    QPointer<Timer> m_timer;
    double m_plusWidth = 0.01;
    double m_strokeEnd = 0;
    // The path runs across the main screen's width as it was when the line was made.
    double m_pathWidth = 0;
};
