#pragma once

#include "CollectionViewCell.h"
#include "NVJHMenuItem.h"
#include "NVRedlistData.h"

class ImageView;
class Label;

// What the tabs of the portrait menu strips share: the menu name on tab art and a red dot,
// the art following the selected state.
class NVPorMenuTabCell : public CollectionViewCell
{
    Q_OBJECT
public:
    ImageView *bgImage() const { return m_bgImage; }
    Label *menuLabel() const { return m_menuLabel; }
    ImageView *hintImage() const { return m_hintImage; }
    const NVJHMenuItem &itemCell() const { return m_itemCell; }

    void setListArray(const QList<NVRedlistItem> &list) { m_listArray = list; }
    // The discount art rather than the menu art, where a tab has both.
    void setDiscountLook(bool discount) { m_discountLook = discount; }
    bool discountLook() const { return m_discountLook; }
    virtual void bindDta(const NVJHMenuItem &item, const IndexPath &indexPath);

protected:
    NVPorMenuTabCell(const QString &reuseIdentifier, const QString &bgImageName, Label *menuLabel);
    void selectedChanged() override { applyArt(isSelected()); }
    virtual void applyArt(bool selected) = 0;

private:
    ImageView *m_bgImage;
    Label *m_menuLabel;
    ImageView *m_hintImage;
    QList<NVRedlistItem> m_listArray;
    NVJHMenuItem m_itemCell;
    bool m_discountLook = false;
};
