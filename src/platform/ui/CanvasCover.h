#pragma once

#include "Cover.h"

#include <functional>

// The cover beside a portrait canvas on a landscape window: the dim of the other covers, with
// the canvas lifted off it by a soft shadow along both its sides and a faint light rim, so the
// column reads as a sheet laid over the game rather than a strip cut out of it.
class CanvasCover : public Cover
{
    Q_OBJECT
public:
    // canvasIn gives the canvas's frame for the window's rectangle (the cover's own).
    CanvasCover(QWidget *window, double dimAlpha, std::function<QRect(const QRect &)> canvasIn);

    // The canvas's frame in the cover, as its shadow is drawn.
    QRect canvas() const;
    // How far the shadow reaches from the canvas's side, in pixels.
    int shadowReach() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<QRect(const QRect &)> m_canvasIn;
};
