#pragma once

#include <QImage>

class QWidget;

// What a window (or any view) shows, as the player sees it.
namespace Screenshot {

// Renders view into an opaque image of its size at scale (0: the scale of its screen); the
// image's device pixel ratio is that scale. Only view and what lies inside it are drawn.
QImage capture(QWidget *view, qreal scale = 0);

} // namespace Screenshot
