#pragma once

#include "NVResourcesPropsModel.h"
#include "TableViewCell.h"

class NVSponsorTier;

// One row of the portrait sponsor table, 296 by 120 design units: a tier on its art.
class NVPorSponsorItemsCell : public TableViewCell
{
    Q_OBJECT
public:
    NVPorSponsorItemsCell();

    NVSponsorTier *descBg() const { return m_descBg; }
    const RPList &model() const;
    void bindWithModel(const RPList &model);

private:
    NVSponsorTier *m_descBg;
};
