#pragma once

#include "ImageView.h"

class Label;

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
    // Sets the pane's rule text, above the plate, from the top of its frame: centred in it,
    // two lines would reach down onto the rim.
    static void hangRuleText(Label *rule);
    void setVisible(bool visible) override;

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeRim();

    ImageView *m_rim;
};
