#include "TJPingTwoCell.h"

#include "PointScale.h"

namespace {
// A reply stands in from the comment it answers, on a tint of its own, so it reads as part of
// that comment's thread.
constexpr double kIndent = 24;
} // namespace

TJPingTwoCell::TJPingTwoCell(QWidget *parent)
    : TableViewCell(kReuseIdentifier, parent)
    , m_content(new TJPingContentView(false, this))
    , m_line(new View(this))
{
    setBackgroundColor(kBackground);
    setSelectionStyle(SelectionStyle::None);
    m_line->setBackgroundColor(QColor(0xe8, 0xe8, 0xee));
    setFrame(QRectF(0, 0, 375, 100));
}

double TJPingTwoCell::heightFor(const TJPingModel &model, double width, double scale)
{
    return TJPingContentView::heightFor(model, width - kIndent * scale, false, scale);
}

void TJPingTwoCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    const PointScale::Frames at(this);
    m_content->setFrame(QRectF(at.px(kIndent), 0, width() - at.px(kIndent), height()));
    at(m_line, QRectF(kIndent + 16, at.height() - 1, at.width() - kIndent - 32, 1));
}

void TJPingTwoCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    m_content->setModel(nullptr);
}
