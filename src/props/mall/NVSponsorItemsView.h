#pragma once

#include "NVResourcesPropsModel.h"
#include "View.h"

class NVSponsorTier;

// One column of the landscape sponsor strip, 108 by 226 design units: a tier on its art.
class NVSponsorItemsView : public View
{
    Q_OBJECT
public:
    explicit NVSponsorItemsView(QWidget *parent = nullptr);

    NVSponsorTier *descBg() const { return m_descBg; }
    const RPList &model() const;
    void setModel(const RPList &model);

private:
    NVSponsorTier *m_descBg;
};
