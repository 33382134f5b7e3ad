#pragma once

#include "CollectionViewCell.h"
#include "NVHolidayGiftModel.h"
#include "NVPropsPaneEvent.h"

class Button;
class ImageView;
class Label;
class NVJHPropsButton;
class ScrollView;

// One pack of the holiday grid, in both orientations (laid out in the scale of the form of
// the window its grid is in): its name down the left, its recharge threshold, its reward
// tiles two a row and its claim button, which asks the block to claim (kind 5, "1").
class NVHolidayChildCell : public CollectionViewCell
{
    Q_OBJECT
public:
    explicit NVHolidayChildCell(bool landscape);

    void binData(const HGProp_List &model);
    const HGProp_List &model() const { return m_model; }
    void setEventHandlerBlock(NVPaneEventBlock block) { m_eventHandlerBlock = std::move(block); }

    ImageView *contentBg() const { return m_contentBg; }
    ImageView *iconBg() const { return m_iconBg; }
    ImageView *ruleBg() const { return m_ruleBg; }
    ImageView *titleBg() const { return m_titleBg; }
    Label *titleLabel() const { return m_titleLabel; }
    Label *ruleLabel() const { return m_ruleLabel; }
    Button *getBtn() const { return m_getBtn; }
    ScrollView *scrollView() const { return m_scrollView; }
    // The reward tiles of the pack shown, in order.
    QList<NVJHPropsButton *> tiles() const;
    bool canClaim() const;

    // The text a character a line: a line break after every character but the last.
    static QString setVerticalText(const QString &text);
    // A pack's height in design units: in landscape a row of packs stands whole inside the
    // grid, which ends at the panel's frame.
    // Landscape: lower than the grid inside the plate's border, leaving a band at the grid's
    // foot for the chevron that tells of packs below, clear of the cards and of the border.
    // Portrait: as tight round its one row of tiles as the landscape pack, a little taller so
    // that the grid's foot passes the second row between its threshold line and its tiles.
    static double designHeight(bool landscape) { return landscape ? 190 : 204; }
    // The tiles' box, from under the plate down to the dashed line above the button: in
    // landscape one row of tiles whole, their names a margin above the line.
    static double boxHeight(bool landscape) { return landscape ? 65 : designHeight(landscape) - 130; }

private:
    void setupChilds();
    // The title down the ribbon, fitted into it.
    void setVerticalTitle(const QString &title);
    void getBtnClick();
    void clickFixedBtn(NVJHPropsButton *tile);
    QRect frame(double x, double y, double width, double height) const;

    bool m_landscape;
    HGProp_List m_model;
    NVPaneEventBlock m_eventHandlerBlock;
    ImageView *m_contentBg = nullptr;
    ImageView *m_iconBg = nullptr;
    ImageView *m_titleBg = nullptr;
    Label *m_titleLabel = nullptr;
    ImageView *m_ruleBg = nullptr;
    Label *m_ruleLabel = nullptr;
    Button *m_getBtn = nullptr;
    ScrollView *m_scrollView = nullptr;
};
