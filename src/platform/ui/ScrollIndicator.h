#pragma once

#include <QWidget>

// The thin thumb a scrolling view draws over its content while what it shows is longer than
// the view: along the right edge when the content is higher than the view, else along the
// foot when it is only wider. It says that the view scrolls and how far along it is; it
// takes no touches.
class ScrollIndicator : public QWidget
{
public:
    explicit ScrollIndicator(QWidget *parent);

    // Places the thumb in an area of its parent (the view's shown part) for content of this
    // size scrolled to offset, and hides it when the content fits. The thumb runs along lane
    // (the area when none is given): the area moved in from edges the view's card lies inside.
    void place(const QRect &area, const QSizeF &content, const QPointF &offset, const QRect &lane = {});
    // How deep the thumb stands in from its lane's edge, its own width included, in pixels.
    static int edgeDepth();

protected:
    void paintEvent(QPaintEvent *event) override;
};
