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

protected:
    void drawIt() override;
    void showRecordTexts(const NVMenuReplyModel &record) override;
    QRectF dayGiftOpenFrame() const override { return {456, 305, 52, 55}; }
    QRectF dayGiftClaimedFrame() const override { return {440, 305, 68, 55}; }
    QRectF nosetFrame() const override { return {120, 180, 480, 46}; }

private:
    Label *m_topTipLabel = nullptr;
    ImageView *m_cellContentImage = nullptr;
    NVEventHandleViewModel *m_handleModel = nullptr;
};
