#include "NVPorTierPlate.h"

#include "Label.h"
#include "NVPropsStyle.h"

#include <cmath>

namespace {
// Design units the gold edge runs outside the field.
constexpr double kRimWidth = 3;
constexpr double kTopRimWidth = 1.5;
} // namespace

NVPorTierPlate::NVPorTierPlate(QWidget *parent)
    : ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/bg_privilegift"), parent)
    , m_rim(new ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/bg_privilegift_rim"), parent))
{
    setUserInteractionEnabled(true);
    m_rim->stackUnder(this);
}

void NVPorTierPlate::setVisible(bool visible)
{
    ImageView::setVisible(visible);
    m_rim->setVisible(visible);
}

void NVPorTierPlate::moveEvent(QMoveEvent *event)
{
    ImageView::moveEvent(event);
    placeRim();
}

void NVPorTierPlate::resizeEvent(QResizeEvent *event)
{
    ImageView::resizeEvent(event);
    placeRim();
}

void NVPorTierPlate::placeRim()
{
    const int rim = int(std::lround(NVPropsStyle::scale(false, kRimWidth)));
    // Above the plate the edge is thinner: the pane's rule text ends just over the plate's top.
    const int top = int(std::lround(NVPropsStyle::scale(false, kTopRimWidth)));
    m_rim->setGeometry(geometry().adjusted(-rim, -top, rim, rim));
    m_rim->stackUnder(this);
}

void NVPorTierPlate::hangRuleText(Label *rule)
{
    rule->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}
