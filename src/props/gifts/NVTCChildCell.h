#pragma once

#include "NVPropsPaneEvent.h"
#include "NVTotalChargeModel.h"
#include "TableViewCell.h"

class Button;
class ImageView;
class Label;
class NVJHPropsButton;
class ScrollView;

// A reward row of the cumulative-charge panes, in either orientation: the tier and target
// as its title, a strip of prop tiles and the claim button. Laid out at creation, and bound,
// in the form of the window its list is in. The claim button sends kind 2 with
// {"good_id": full_id}; a tile shows its prop's tip.
class NVTCChildCell : public TableViewCell
{
    Q_OBJECT
public:
    // The tier's titled band above its tiles, in design units.
    static constexpr double HeadHeight = 30;
    explicit NVTCChildCell(bool landscape, const QString &reuseIdentifier = QStringLiteral("NVTCChildCell"));

    const TCSBList &listmodel() const { return m_listmodel; }
    ImageView *contentBg() const { return m_contentBg; }
    Label *titleLabel() const { return m_titleLabel; }
    ScrollView *scrollView() const { return m_scrollView; }
    Button *getBtn() const { return m_getBtn; }
    QList<NVJHPropsButton *> tiles() const;

    NVPaneEventBlock eventHandlerBlock() const { return m_eventHandlerBlock; }
    void setEventHandlerBlock(NVPaneEventBlock block) { m_eventHandlerBlock = std::move(block); }

    void binData(const TCSBList &model);
    // Shows the tile's prop in a tip: beside it in the landscape pane, over it in the open
    // portrait gift window (none without that window).
    void clickFixedBtn(NVJHPropsButton *tile);
    void getBtnClick();

private:
    void showGetBtn(const TCSBList &model, bool landscape);
    // Design units the first tile stands in from the strip's left edge, for count tiles.
    double tilesLeading(int count) const;

    bool m_landscape;
    TCSBList m_listmodel;
    ImageView *m_contentBg;
    Label *m_titleLabel;
    ScrollView *m_scrollView;
    Button *m_getBtn;
    NVPaneEventBlock m_eventHandlerBlock;
};
