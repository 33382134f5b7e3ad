#include "NVPorTierPlate.h"

#include "NVPropsStyle.h"

#include <cmath>

namespace {
// Design units the gold edge runs outside the field.
constexpr double kRimWidth = 3;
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
    m_rim->setGeometry(geometry().adjusted(-rim, -rim, rim, rim));
    m_rim->stackUnder(this);
}
