#pragma once

class QWidget;

// Views whose look changed in one pass of the event loop and that lie close together (the
// countdowns of a list ticking in the same second) are repainted as one rectangle of their
// window. Qt's raster engine paints a region of many small rectangles span by span and hands
// each batch of spans to its worker threads, waking them for a few pixels each: for a grid of
// labels that costs more than painting the few pixels between them.
namespace RepaintBatch {

// Marks view for repainting, as QWidget::update() does, and joins it to this pass's batch.
void update(QWidget *view);

} // namespace RepaintBatch
