/*
 * Puts the comment content on a white card inside a transparent table row, and measures row
 * heights with the same margins the layout uses.
 */
#include "TJPingCell.h"

#include "PointScale.h"
#include "UIViewExtension.h"

namespace {
constexpr double kCardMargin = 10;
}

TJPingCell::TJPingCell(QWidget *parent)
    : TableViewCell(kReuseIdentifier, parent)
    , m_bgView(new View(this))
    , m_content(new TJPingContentView(true, m_bgView))
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);
    m_bgView->setBackgroundColor(Qt::white);
    setFrame(QRectF(0, 0, 375, 150));
}

double TJPingCell::heightFor(const TJPingModel &model, double width, double scale)
{
    // The card has a gap above it and none below, so one margin is added: at scale 1 and width 375
    // the content is measured at 355 and the row is 10 taller.
    return TJPingContentView::heightFor(model, width - 2 * kCardMargin * scale, true, scale) + kCardMargin * scale;
}

void TJPingCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    const PointScale::Frames at(this);
    at(m_bgView, QRectF(kCardMargin, kCardMargin, at.width() - 2 * kCardMargin, at.height() - kCardMargin));
    m_content->setFrame(QRectF(QPointF(0, 0), m_bgView->size()));
    UIViewExtension::setShadowWithRadius(m_bgView, at.px(10));
}

void TJPingCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    // Dropping the record also keeps a like reply still under way from redrawing this row.
    m_content->setModel(nullptr);
}
