#pragma once

#include "NVPropsPaneCell.h"

class ImageView;
class NVEventHandleViewModel;

// The portrait mall-side base pane (menus 11 to 15): a tip on a plate at the bottom.
class NVPorContentMallCell : public NVPropsPaneCell
{
    Q_OBJECT
public:
    explicit NVPorContentMallCell(const QString &reuseIdentifier = QStringLiteral("NVPorContentMallCell"));

    ImageView *bottomBg();
    Label *bottomTips();
    NVEventHandleViewModel *handleModel();

protected:
    void drawIt() override;
    void showRecordTexts(const NVMenuReplyModel &record) override;
    // The foot of the pane and of its tip plate; what the pane shows above the plate ends at its top.
    static constexpr double kPlateBottom = 440;
    static constexpr double kPlateTop = 361;
    QRectF dayGiftOpenFrame() const override { return {313, kPlateBottom - 55, 52, 55}; }
    QRectF dayGiftClaimedFrame() const override { return {307, kPlateBottom - 55, 68, 55}; }
    QRectF nosetFrame() const override { return {80, 180, 260, 46}; }

private:
    ImageView *m_bottomBg = nullptr;
    Label *m_bottomTips = nullptr;
    NVEventHandleViewModel *m_handleModel = nullptr;
};
