#pragma once

#include "ImageView.h"

// The plate of a portrait tier browser (the privilege packs and the cumulative charge): its
// cream field holds the tier column and the right pane edge to edge, and its gold edge is drawn
// around it, a rim's width outside, so that the rows never lie on the edge. The rim follows the
// plate's frame and visibility.
class NVPorTierPlate : public ImageView
{
    Q_OBJECT
public:
    explicit NVPorTierPlate(QWidget *parent);

    ImageView *rim() const { return m_rim; }
    void setVisible(bool visible) override;

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeRim();

    ImageView *m_rim;
};
