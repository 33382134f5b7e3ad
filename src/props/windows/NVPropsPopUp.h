#pragma once

#include "Cover.h"
#include "View.h"

#include <QFont>
#include <QPointer>
#include <functional>

class Button;
class Window;

// What the props pop-ups share: the scale of the orientation they were made in, a clear
// cover with a dark blur under them that swallows every touch, and a dismissal queued on
// the main queue that removes the cover and the pop-up and may be repeated. When the window
// has settled at a new size, a pop-up is drawn again at the new scale in the form it opened in.
class NVPropsPopUp : public View
{
    Q_OBJECT
public:
    static constexpr qint64 PressGuardMs = 500;

    // For a pop-up that comes by itself: presses on it (and its cover) are dropped for
    // PressGuardMs from now, as they were aimed at what was there a moment before (and a
    // button clicks only on a release whose press it had).
    void guardPresses();

    ~NVPropsPopUp() override;

    bool isLandscape() const { return m_landscape; }
    Cover *coverView() const { return m_coverView; }
    // Queues the removal of the cover and the pop-up; nothing more happens on a second call.
    void dissmiss();
    // True from the dismissal on, while the removal is still queued.
    bool isDismissed() const { return m_dismissed; }

protected:
    NVPropsPopUp();
    // Lays every view out at the current scale, with what it shows: at construction and again
    // whenever the pop-up is drawn at a new scale (so connections belong in the constructor).
    virtual void drawIt() = 0;
    // The pop-up's size as drawIt() last laid it out at the current scale; empty when its
    // frame simply scales with the design scale.
    virtual QSizeF fittedSize() const { return {}; }
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Design units in the scale of the pop-up's orientation.
    double s(double x) const;
    QRectF designFrame(double x, double y, double width, double height) const;
    // A length given in points, and the named font at size points, both scaled like the
    // design units so the pop-up keeps its proportions at every window size.
    double points(double length) const;
    QFont font(const QString &name, double size) const;
    // Gives closeBtn the pop-ups' close art and name at the design point (x, y); Esc presses it. With a
    // frameArt, in portrait the button moves into it (at the same place).
    void dressCloseButton(Button *closeBtn, double x, double y, QWidget *frameArt = nullptr);
    // Puts the cover over window and the pop-up above it with frame (window coordinates).
    // The cover is clear under its blur unless dimAlpha darkens it. When the window changes
    // size, the pop-up keeps its size and, along the axes of centred, its offset from the
    // window's centre; along the others it stays where it is. Once the size has settled, the
    // pop-up is drawn again at the new scale: its frame and that offset scaled with it.
    void present(Window *window, const QRectF &frame, double dimAlpha = 0.0, Qt::Orientations centred = {});
    // Puts the cover and the pop-up, of size, centred on the key window (else the
    // application window).
    void presentCentred(const QSizeF &size, double dimAlpha = 0.0);
    // Dismisses, then runs block when set (the removal is queued, so the pop-up is still on
    // screen while block runs).
    void dismissThen(const std::function<void()> &block);

private:
    void drawAgainAtNewScale();

    bool m_landscape;
    double m_drawnScale; // one design unit in pixels when the views were laid out
    bool m_dismissed = false;
    QPointer<Cover> m_coverView;
    Qt::Orientations m_centred;
    QPointF m_centreOffset;
    qint64 m_pressesFromMs = 0;
};
