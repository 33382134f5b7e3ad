#include "TJPingTwoCell.h"

#include "PointScale.h"

TJPingTwoCell::TJPingTwoCell(QWidget *parent)
    : TableViewCell(kReuseIdentifier, parent)
    , m_content(new TJPingContentView(false, this))
    , m_line(new View(this))
{
    setBackgroundColor(Qt::white);
    setSelectionStyle(SelectionStyle::None);
    m_line->setBackgroundColor(QColor(0xf0, 0xf0, 0xf0));
    setFrame(QRectF(0, 0, 375, 100));
}

double TJPingTwoCell::heightFor(const TJPingModel &model, double width, double scale)
{
    return TJPingContentView::heightFor(model, width, false, scale);
}

void TJPingTwoCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    m_content->setFrame(QRectF(QPointF(0, 0), size()));
    const PointScale::Frames at(this);
    at(m_line, QRectF(16, at.height() - 1, at.width() - 32, 1));
}

void TJPingTwoCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    m_content->setModel(nullptr);
}
