#pragma once

#include "Button.h"
#include "Items.h"

#include <optional>

class ImageView;
class Label;

// One slot of a time-limited pack: a prop the pack gives, an optional prop picked for the
// slot, an empty optional slot or a masked prop, by the model's state (1, 2, 3, 4; any other
// state and a slot without model show as empty). Its owner connects clicked() and decides
// what a tap does.
class NVJHFixButton : public Button
{
    Q_OBJECT
public:
    // Laid out in the scale of the form of the window it is in (landscape or portrait).
    NVJHFixButton(QWidget *parent, bool landscape);

    // Shows the prop (or an empty slot for none), laid out in the slot's form.
    void setModel(const std::optional<Fixed_Gift> &model);
    // Lays a shown prop out again at the larger tile geometry in the portrait scale (the
    // chooser's grid in portrait); sets no text or icon of its own.
    void bindModel(const Fixed_Gift &model);
    const std::optional<Fixed_Gift> &model() const { return m_model; }
    // An optional slot's number in its pack (100, 101, ...); 0 for other tiles.
    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }

    ImageView *iconBg() const { return m_iconBg; }
    ImageView *icon() const { return m_icon; }
    ImageView *maskingIcon() const { return m_maskingIcon; }
    Label *name() const { return m_name; }
    Label *num() const { return m_num; }

private:
    void drawIt(bool landscape);
    void showState(qint64 state);
    // Sets the name's font, lines and frame at top, width wide, inside the tile.
    void placeName(bool landscape, double top, double width);
    // The amount badge's width for text, at most cap design units of scale.
    double badgeWidth(double (*scale)(double), double cap) const;

    bool m_landscape;
    std::optional<Fixed_Gift> m_model;
    qint64 m_tag = 0;
    ImageView *m_iconBg;
    ImageView *m_icon;
    Label *m_num;
    ImageView *m_maskingIcon;
    Label *m_name;
};
