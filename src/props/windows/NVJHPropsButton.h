#pragma once

#include "Button.h"
#include "Items.h"

class ImageView;
class Label;

// A prop tile: the item's icon on its frame art, the amount as a badge over the icon's
// lower edge and the name below. It has no action of its own; a caller that wants taps
// connects clicked(), a pop-up switches user interaction off.
class NVJHPropsButton : public Button
{
    Q_OBJECT
public:
    // Laid out in the scale of the form of the window it is in (landscape or portrait).
    NVJHPropsButton(QWidget *parent, bool landscape);

    // Shows the item, laid out in the tile's form.
    void setModel(const Items &model);
    // Shows the item with the portrait layout whatever the orientation.
    void bindModel(const Items &model);
    const Items &model() const { return m_model; }

    ImageView *iconBg() const { return m_iconBg; }
    ImageView *icon() const { return m_icon; }
    Label *num() const { return m_num; }
    Label *name() const { return m_name; }
    ImageView *maskingIcon() const { return m_maskingIcon; }

    // A tile without touches at frame in strip, showing item (the row of a reward pop-up).
    static NVJHPropsButton *makeStripTile(QWidget *strip, bool landscape, const QRectF &frame, const Items &item);

private:
    void drawIt();
    // landscape: the layout's scale; the name's x, width and measuring limit in design units.
    void show(const Items &model, bool landscape, double nameX, double nameWidth, double nameLimit);

    bool m_landscape;
    Items m_model;
    ImageView *m_iconBg;
    ImageView *m_icon;
    Label *m_num;
    Label *m_name;
    ImageView *m_maskingIcon;
};
