#pragma once

#include "Clock.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

// A cover over a whole view or window: black at a dimming alpha with a blur of what
// lies below. It takes every touch that reaches it, so nothing below can be tapped. It
// fills its parent again on every resize of the parent (the desktop window may grow at any
// time), and says so, so whatever stands on it can be placed again; once the size has held
// for ResizeSettleMs it says that too and takes what lies below it again for its blur, and
// again whenever what lies below draws itself anew in the moments after (a page drawing at
// its new size once its engine has the frame). It takes it again, the same way, when a screen
// beneath it opens or closes (a view stacked below it shown, hidden or taken away). Moved to
// another parent, it fills that one.
class Cover : public QWidget
{
    Q_OBJECT
public:
    enum class BlurStyle { None, ExtraLight, Light, Dark };
    // A window edge dragged across the desktop resizes many times a second; a size that has
    // held this long is the one to draw at.
    static constexpr qint64 ResizeSettleMs = 200;

    // Keeps view at its parent's full size: fills it now and again on every resize of the
    // parent, and fills its new parent when it is moved to another. Everything that must
    // cover what lies below it uses this. With frameIn, view takes the frame it gives for the
    // parent's rectangle instead.
    static void fillParent(QWidget *view, std::function<QRect(const QRect &)> frameIn = {});

    // Fills parent and shows itself at once.
    explicit Cover(QWidget *parent, double dimAlpha = 0.3, BlurStyle blurStyle = BlurStyle::Dark,
                   double blurAlpha = 0.5);
    ~Cover() override;

    double dimAlpha() const { return m_dimAlpha; }
    BlurStyle blurStyle() const { return m_blurStyle; }
    double blurAlpha() const { return m_blurAlpha; }
    // What lay below the cover when it was last taken, shrunk (empty without a blur).
    const QImage &backdrop() const { return m_backdrop; }

signals:
    void tapped();
    // The cover has taken a new size (its parent's).
    void resized();
    // The size has held for ResizeSettleMs since the last resize.
    void settled();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The parent's own background and the visible siblings stacked below the cover, as the
    // player sees them under it.
    QImage whatLiesBelow() const;
    void takeBackdrop();
    // Takes the backdrop of every cover in top whose size settled, from the back to the
    // front, so that a cover above another blurs the other's new look.
    static void takeSettledBackdrops(QWidget *top);

    // The dim, the blur and its tint drawn once at the cover's size: a repaint of any part of
    // the cover (text changing on a window above it) only copies that part.
    QPixmap composedLook() const;

    double m_dimAlpha;
    BlurStyle m_blurStyle;
    double m_blurAlpha;
    QImage m_backdrop; // what lay below, shrunk; drawn grown back, it is the blur
    QSize m_backdropSize; // the parent's size when it was taken
    QPixmap m_look;
    // Takes the backdrop again on each draw below it for a while after a resize settled.
    void watchRedraws();
    // Watches the parent and the views beside the cover for screens opening and closing below it.
    void watchBelow();
    // A screen below opened or closed: takes the backdrop once it has drawn, and its later draws.
    void belowChanged();
    QPointer<QWidget> m_watchedParent;

    Clock::TimerId m_settling = 0;
    Clock::TimerId m_watchEnd = 0;
    Clock::TimerId m_retake = 0;
    bool m_backdropStale = false;
};
