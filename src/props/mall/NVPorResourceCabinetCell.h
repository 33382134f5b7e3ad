#pragma once

#include "NVPorContentMallCell.h"
#include "NVResourceCabinet.h"

class ImageView;
class NVResourceBtn;
class ScrollView;

// The resource store of the portrait mall (menu 11): the tiers in a column on the left and,
// beside it, the selected tier's items as tiles (given at once, given every day) with its
// action buttons underneath; its rule text goes to the bottom tips.
class NVPorResourceCabinetCell : public NVPorContentMallCell
{
    Q_OBJECT
public:
    NVPorResourceCabinetCell();

    void binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex) override;
    using NVPropsPaneCell::binDataWithEvent;
    // The tier slots, the selection, the action buttons and the countdowns.
    NVResourceCabinet *cabinet() const { return m_cabinet; }
    ImageView *descBg() const { return m_descBg; }
    ImageView *leftBg() const { return m_leftBg; }
    ScrollView *leftScrollView() const { return m_leftScrollView; }
    ScrollView *getnowScrollView() const { return m_getnowScrollView; }
    ScrollView *getdayScrollView() const { return m_getdayScrollView; }
    // The ornament the tip plate shows while it has no tier's rule to hold.
    ImageView *plateRest() const { return m_plateRest; }

protected:
    void drawIt() override;

private:
    void showTier(NVResourceBtn *button);
    void showItems(ScrollView *area, const QList<Items> &items);

    NVResourceCabinet *m_cabinet;
    ImageView *m_leftBg = nullptr;
    ScrollView *m_leftScrollView = nullptr;
    ImageView *m_descBg = nullptr;
    ScrollView *m_getnowScrollView = nullptr;
    ScrollView *m_getdayScrollView = nullptr;
    ImageView *m_plateRest = nullptr;
};
