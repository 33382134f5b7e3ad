#pragma once

#include "NVPropsPaneCell.h"

class ImageView;
class TableView;

// The landscape gift-side base pane (menus 2 to 10): top tip, ornamented title and rules.
class NVRightViewCell : public NVPropsPaneCell
{
    Q_OBJECT
public:
    explicit NVRightViewCell(const QString &reuseIdentifier = QStringLiteral("NVRightViewCell"));

    // Where the panel's open inside ends, in design units of the pane: the panel art's red
    // rim and the gold border inside it take the last 14 of the pane's 367. A pane's list
    // stops here, so its last row scrolls into view inside the border, not over it on the rim
    // or, where the panel meets the window's bottom edge, off the screen.
    static constexpr double InsideBottom = 367 - 14;
    // How far above InsideBottom such a list stops showing its rows: a row scrolled down out
    // of sight leaves a margin of the field under it instead of meeting the border.
    static constexpr double ListFootMargin = 10;

    Label *topTipLabel();
    ImageView *titleLeftLine();
    Label *titleLabel();
    ImageView *titleBottomLine();
    Label *ruleLabel();

protected:
    void drawIt() override;
    // Gives a list that reaches InsideBottom its foot margin, the last row scrolling up into it;
    // the heads of its rows (rowHead design units high) are not sliced there at its top.
    void keepRowsOffTheFoot(TableView *list, double rowHead = 0) const;
    void showRecordTexts(const NVMenuReplyModel &record) override;
    QRectF dayGiftOpenFrame() const override { return {483, 307, 62, 60}; }
    QRectF dayGiftClaimedFrame() const override { return {478, 305, 68, 55}; }
    QRectF nosetFrame() const override { return {150, 180, 480, 46}; }

private:
    Label *m_topTipLabel = nullptr;
    ImageView *m_titleLeftLine = nullptr;
    Label *m_titleLabel = nullptr;
    ImageView *m_titleBottomLine = nullptr;
    Label *m_ruleLabel = nullptr;
};
