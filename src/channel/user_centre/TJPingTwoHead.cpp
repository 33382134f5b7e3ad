/*
 * Stacks the comment's content over a grey band and lays both out in points on each resize.
 */
#include "TJPingTwoHead.h"

#include "PointScale.h"
#include "TJPingModel.h"

namespace {
constexpr double kBand = 10;
}

TJPingTwoHead::TJPingTwoHead(QWidget *parent)
    : View(parent)
    , m_content(new TJPingContentView(true, this))
    , m_band(new View(this))
{
    setBackgroundColor(Qt::white);
    m_band->setBackgroundColor(QColor(0xF9, 0xF9, 0xF9));
}

void TJPingTwoHead::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    const PointScale::Frames at(this);
    // A head 200 points high gives the content 190 and the band the last 10.
    at(m_content, QRectF(0, 0, at.width(), at.height() - kBand));
    at(m_band, QRectF(0, at.height() - kBand, at.width(), kBand));
}
