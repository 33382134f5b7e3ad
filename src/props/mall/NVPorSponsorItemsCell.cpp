/*
 * Puts one tier view in a transparent, unselectable table row. The constructor builds and sizes
 * the view once; a bind hands it the tier and remaining seconds, so a reused row keeps no tier of
 * its own.
 */
#include "NVPorSponsorItemsCell.h"

#include "NVPropsStyle.h"
#include "NVSponsorTier.h"

NVPorSponsorItemsCell::NVPorSponsorItemsCell()
    : TableViewCell(QStringLiteral("NVPorSponsorItemsCell"))
    , m_descBg(new NVSponsorTier(false, this))
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    m_descBg->setGeometry(NVPropsStyle::frame(false, 0, 0, 296, 120));
}

const RPList &NVPorSponsorItemsCell::model() const
{
    return m_descBg->model();
}

void NVPorSponsorItemsCell::bindWithModel(const RPList &model, std::optional<double> remaining)
{
    m_descBg->setModel(model, remaining);
}
