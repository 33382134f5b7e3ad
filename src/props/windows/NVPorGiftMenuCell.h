#pragma once

#include "CollectionViewCell.h"
#include "NVJHMenuItem.h"
#include "NVRedlistData.h"

class ImageView;
class Label;

// A tab of the portrait gift and discount strips: the menu name on tab art and a red dot.
class NVPorGiftMenuCell : public CollectionViewCell
{
    Q_OBJECT
public:
    explicit NVPorGiftMenuCell(const QString &reuseIdentifier = QStringLiteral("NVPorGiftMenuCell"));

    ImageView *bgImage() const { return m_bgImage; }
    Label *menuLabel() const { return m_menuLabel; }
    ImageView *hintImage() const { return m_hintImage; }
    const NVJHMenuItem &itemCell() const { return m_itemCell; }

    void setListArray(const QList<NVRedlistItem> &list) { m_listArray = list; }
    void bindDta(const NVJHMenuItem &item, const IndexPath &indexPath);

protected:
    void selectedChanged() override;

private:
    ImageView *m_bgImage;
    Label *m_menuLabel;
    ImageView *m_hintImage;
    QList<NVRedlistItem> m_listArray;
    NVJHMenuItem m_itemCell;
};
