#include "TJPingTwoHead.h"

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
    m_content->setFrame(QRectF(0, 0, width(), height() - kBand));
    m_band->setFrame(QRectF(0, height() - kBand, width(), kBand));
}
