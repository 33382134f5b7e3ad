#pragma once

#include "NVResourcesPropsModel.h"
#include "TableViewCell.h"

#include <optional>

class NVSponsorTier;

// One row of the portrait sponsor table, 296 by 120 design units: a tier on its art.
class NVPorSponsorItemsCell : public TableViewCell
{
    Q_OBJECT
public:
    NVPorSponsorItemsCell();

    NVSponsorTier *descBg() const { return m_descBg; }
    const RPList &model() const;
    // remaining: the seconds left on the tier's free countdown when the row is built again.
    void bindWithModel(const RPList &model, std::optional<double> remaining = std::nullopt);

private:
    NVSponsorTier *m_descBg;
};
