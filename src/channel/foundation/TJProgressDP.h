#pragma once

#include "Dispatch.h"
#include "View.h"

#include <QPointer>

#include "Label.h"
#include "Timer.h"

// A busy indicator: nine grey dots round a circle, each shrinking from full size to nothing
// over DotDuration, the next one starting DotDuration / DotCount later, again and again.
// With a title, a label below the indicator cycles "T.", "T..", "T...".
class TJProgressDP : public View
{
    Q_OBJECT
public:
    static constexpr int DotCount = 9;
    static constexpr double DotSize = 13;
    static constexpr qint64 DotDurationMs = 700;
    static constexpr double TitleInterval = 0.2;

    explicit TJProgressDP(QWidget *parent = nullptr);
    explicit TJProgressDP(const QRectF &frame, QWidget *parent = nullptr);
    ~TJProgressDP() override;

    void show();
    // Shows the dots and the title label; a later title replaces the earlier label and timer.
    void showWithTitle(const QString &title);
    // Removes the dots and the label and stops the title timer.
    void dismiss();

    QString title() const { return m_title; }
    Label *label() const { return m_label; }
    Timer *timer() const { return m_timer; }
    bool isAnimating() const { return m_animating; }
    // The scale of dot instance (0 the first), from the animation time now.
    double dotScale(int instance) const;
    // Where dot instance's centre stands in the indicator's bounds.
    QPointF dotCenter(int instance) const;

    void changeLable();

protected:
    void paintContent(QPaintEvent *event) override;

private:
    void initLoadView();
    void removeLabel();

    QString m_title;
    QPointer<Label> m_label;
    QPointer<Timer> m_timer;
    // The dots stay in the indicator until dismissed.
    bool m_dotsShown = true;
    bool m_animating = false;
    qint64 m_startMs = 0;
    DispatchTimer m_frames;
};
