#include "TJPingTwoCell.h"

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

double TJPingTwoCell::heightFor(const TJPingModel &model, double width)
{
    return TJPingContentView::heightFor(model, width, false);
}

void TJPingTwoCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    m_content->setFrame(QRectF(QPointF(0, 0), size()));
    m_line->setFrame(QRectF(16, height() - 1, width() - 32, 1));
}

void TJPingTwoCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    m_content->setModel(nullptr);
}
