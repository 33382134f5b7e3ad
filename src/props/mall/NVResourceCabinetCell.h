#pragma once

#include "NVPropsRightBaseCell.h"
#include "NVResourceCabinet.h"

class ImageView;
class NVResourceBtn;
class ScrollView;

// The resource store of the landscape mall (menu 11): four tiers in a two-by-two grid on the
// content art and, beside them, the selected tier's panel with its picture, title, the
// items it gives at once and every day, and its action buttons.
class NVResourceCabinetCell : public NVPropsRightBaseCell
{
    Q_OBJECT
public:
    NVResourceCabinetCell();

    void binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex) override;
    using NVPropsPaneCell::binDataWithEvent;
    // The tier slots, the selection, the action buttons and the countdowns.
    NVResourceCabinet *cabinet() const { return m_cabinet; }
    ImageView *descBg() const { return m_descBg; }
    Label *ruleContent() const { return m_ruleContent; }
    ImageView *propsImg() const { return m_propsImg; }
    Label *propsName() const { return m_propsName; }
    ScrollView *scrollView() const { return m_scrollView; }
    Label *getnowTitle() const { return m_getnowTitle; }
    Label *getnowDesc() const { return m_getnowDesc; }
    Label *getdayTitle() const { return m_getdayTitle; }
    Label *getdayDesc() const { return m_getdayDesc; }

protected:
    void drawIt() override;

private:
    void showTier(const RPList &tier);

    NVResourceCabinet *m_cabinet;
    Label *m_ruleContent = nullptr;
    ImageView *m_descBg = nullptr;
    ImageView *m_propsImg = nullptr;
    Label *m_propsName = nullptr;
    ScrollView *m_scrollView = nullptr;
    Label *m_getnowTitle = nullptr;
    Label *m_getnowDesc = nullptr;
    Label *m_getdayTitle = nullptr;
    Label *m_getdayDesc = nullptr;
};
