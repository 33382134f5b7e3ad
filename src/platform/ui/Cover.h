#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <functional>

// A cover over a whole view or window: black at a dimming alpha with a blur of what
// lies below. It takes every touch that reaches it, so nothing below can be tapped. It
// fills its parent again on every resize of the parent (the desktop window may grow at any
// time), and says so, so whatever stands on it can be placed again.
class Cover : public QWidget
{
    Q_OBJECT
public:
    enum class BlurStyle { None, ExtraLight, Light, Dark };

    // Keeps view at its parent's full size: fills it now and again on every resize of the
    // parent. Everything that must cover what lies below it uses this. With frameIn, view
    // takes the frame it gives for the parent's rectangle instead.
    static void fillParent(QWidget *view, std::function<QRect(const QRect &)> frameIn = {});

    // Fills parent and shows itself at once.
    explicit Cover(QWidget *parent, double dimAlpha = 0.3, BlurStyle blurStyle = BlurStyle::Dark,
                   double blurAlpha = 0.5);

    double dimAlpha() const { return m_dimAlpha; }
    BlurStyle blurStyle() const { return m_blurStyle; }
    double blurAlpha() const { return m_blurAlpha; }

signals:
    void tapped();
    // The cover has taken a new size (its parent's).
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The dim, the blur and its tint drawn once at the cover's size: a repaint of any part of
    // the cover (text changing on a window above it) only copies that part.
    QPixmap composedLook() const;

    double m_dimAlpha;
    BlurStyle m_blurStyle;
    double m_blurAlpha;
    QImage m_backdrop; // what lay below, shrunk; drawn grown back, it is the blur
    QPixmap m_look;
};
