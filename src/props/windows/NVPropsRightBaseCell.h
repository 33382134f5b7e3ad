#pragma once

#include "NVPropsPaneCell.h"

class ImageView;
class NVEventHandleViewModel;

// The landscape mall-side base pane (menus 11 to 15): a top tip and the pane's background art.
class NVPropsRightBaseCell : public NVPropsPaneCell
{
    Q_OBJECT
public:
    explicit NVPropsRightBaseCell(const QString &reuseIdentifier = QStringLiteral("NVPropsRightBaseCell"));

    Label *topTipLabel();
    // Empty until a pane sets its art.
    ImageView *cellContentImage();
    NVEventHandleViewModel *handleModel();

    // The content art's frame in design units: centred in the window panel's light area right of
    // the tab column (x 9 to 548 of the pane), below the dark plate of the top tip.
    static constexpr QRectF ContentFrame{9 + (539 - 445) / 2.0, 85, 445, 245};

protected:
    void drawIt() override;
    void showRecordTexts(const NVMenuReplyModel &record) override;
    // On the content art's bottom right corner.
    QRectF dayGiftOpenFrame() const override { return {ContentFrame.right() + 1, 305, 52, 55}; }
    QRectF dayGiftClaimedFrame() const override { return {ContentFrame.right() - 15, 305, 68, 55}; }
    QRectF nosetFrame() const override { return {120, 180, 480, 46}; }

private:
    Label *m_topTipLabel = nullptr;
    ImageView *m_cellContentImage = nullptr;
    NVEventHandleViewModel *m_handleModel = nullptr;
};
