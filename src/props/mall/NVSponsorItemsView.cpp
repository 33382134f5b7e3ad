/*
 * Holds one landscape sponsor tier that fills the whole column, and passes models straight through
 * to it without keeping a copy.
 */
#include "NVSponsorItemsView.h"

#include "NVPropsStyle.h"
#include "NVSponsorTier.h"

NVSponsorItemsView::NVSponsorItemsView(QWidget *parent)
    : View(parent)
    , m_descBg(new NVSponsorTier(true, this))
{
    m_descBg->setGeometry(NVPropsStyle::frame(true, 0, 0, 108, 226));
}

const RPList &NVSponsorItemsView::model() const
{
    return m_descBg->model();
}

void NVSponsorItemsView::setModel(const RPList &model)
{
    m_descBg->setModel(model);
}
