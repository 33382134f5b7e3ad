#pragma once

#include "NVPropsPaneCell.h"

// The portrait gift-side base pane (menus 2 to 10): title, rules and a bottom tip. A pane
// with an inner tier menu reports the chosen tier through selectBlock.
class NVPorContentGiftCell : public NVPropsPaneCell
{
    Q_OBJECT
public:
    explicit NVPorContentGiftCell(const QString &reuseIdentifier = QStringLiteral("NVPorContentGiftCell"));

    Label *bottomTipLabel();
    Label *titleLabel();
    Label *ruleLabel();

    NVPaneSelectBlock selectBlock() const { return m_selectBlock; }
    void setSelectBlock(NVPaneSelectBlock block) { m_selectBlock = std::move(block); }

protected:
    void drawIt() override;
    // The tip line as the feature panes show it: brown on a light shadow a point below.
    void setBottomTip(const QString &text);
    void showRecordTexts(const NVMenuReplyModel &record) override;
    QRectF dayGiftOpenFrame() const override { return {313, 465, 62, 60}; }
    QRectF dayGiftClaimedFrame() const override { return {305, 470, 68, 55}; }
    QRectF nosetFrame() const override { return {80, 220, 260, 46}; }

private:
    Label *m_bottomTipLabel = nullptr;
    Label *m_titleLabel = nullptr;
    Label *m_ruleLabel = nullptr;
    NVPaneSelectBlock m_selectBlock;
};
