#pragma once

#include "NVPorMenuTabCell.h"

// A tab of the portrait gift and discount strips; menus "2", "4" and "7" wear the discount art.
class NVPorGiftMenuCell : public NVPorMenuTabCell
{
    Q_OBJECT
public:
    explicit NVPorGiftMenuCell(const QString &reuseIdentifier = QStringLiteral("NVPorGiftMenuCell"));

    void bindDta(const NVJHMenuItem &item, const IndexPath &indexPath) override;

protected:
    void applyArt(bool selected) override;
};
