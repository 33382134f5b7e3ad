#pragma once

#include "NVOnlineTimeModel.h"
#include "NVPropsPaneEvent.h"
#include "TableViewCell.h"

class Button;
class Label;
class NVJHPropsButton;
class View;

// One online-time tier of the landscape grid: the tier's minutes on the left, one prop tile
// a recharge column (at most five) and the one-click claim of the tier's unlocked rewards.
// The row asks its block to claim (kind 3 with {"good_id": tid}).
class NVOWChildCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int ColumnCount = 5;

    NVOWChildCell();

    void binData(const OTMenu_InfoList &listmodel);
    const OTMenu_InfoList &listmodel() const { return m_listmodel; }
    void setEventHandlerBlock(NVPaneEventBlock block) { m_eventHandlerBlock = std::move(block); }

    View *contentBg() const { return m_contentBg; }
    View *titleBg() const { return m_titleBg; }
    Label *titleLabel() const { return m_titleLabel; }
    Button *getBtn() const { return m_getBtn; }
    const QList<NVJHPropsButton *> &listArray() const { return m_listArray; }
    const QList<View *> &marginArray() const { return m_marginArray; }
    // Whether the claim button offers a claim.
    bool canClaim() const;

    // Whether a tier has an unlocked reward it has not claimed yet.
    static bool hasClaimableReward(const OTMenu_InfoList &tier);

protected:
    // The row's geometry and art, per orientation.
    struct Layout {
        double width;
        double titleWidth;
        double columnStart;  // first separator's x
        double columnWidth;
        double tileStart;    // first tile's x
        double tileWidth;
        QRectF getBtn;
        QString title;
        QString normalArt;
        QString disabledArt;
        QColor disabledTitle;
    };
    NVOWChildCell(const QString &reuseIdentifier, bool landscape, const Layout &layout);

private:
    void drawIt();
    void getBtnClick();
    void clickFixedBtn(NVJHPropsButton *tile);
    QRect frame(double x, double y, double width, double height) const;

    bool m_landscape;
    Layout m_layout;
    OTMenu_InfoList m_listmodel;
    NVPaneEventBlock m_eventHandlerBlock;
    View *m_contentBg = nullptr;
    View *m_titleBg = nullptr;
    Label *m_titleLabel = nullptr;
    Button *m_getBtn = nullptr;
    QList<NVJHPropsButton *> m_listArray;
    QList<View *> m_marginArray;
};
