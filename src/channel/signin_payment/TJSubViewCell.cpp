#include "TJSubViewCell.h"

#include "ImageView.h"
#include "Label.h"
#include "NSStringURLEncode.h"
#include "PointScale.h"
#include "TJPalette.h"
#include "View.h"

TJSubViewCell::TJSubViewCell(QWidget *parent)
    : TableViewCell(kReuseIdentifier, parent)
    , m_lastL(new Label(QStringLiteral("上次登录"), this))
    , m_nameL(new Label(this))
    , m_chevron(new ImageView(NSStringURLEncode::getImagePath(QStringLiteral("tj_sub_chevron")), this))
    , m_line(new View(this))
{
    setBackgroundColor(Qt::white);

    PointScale::setFont(m_nameL, 15);
    m_nameL->setTextColor(QColor(0x33, 0x33, 0x33));

    PointScale::setFont(m_lastL, 12);
    m_lastL->setAlignment(Qt::AlignCenter);
    m_lastL->setTextColor(TJPalette::orange);
    m_lastL->setBorder(1, TJPalette::orange);
    m_lastL->hide();

    m_line->setBackgroundColor(QColor(0xee, 0xee, 0xee));
    setFrame(QRectF(0, 0, kWidth, kRowHeight));
}

void TJSubViewCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    // The scale comes from the width, the same for every row: row heights are rounded to whole
    // pixels one way or the other, and a scale from them would set each row's chevron apart.
    const double k = width() / kWidth;
    PointScale::applyFonts(this, k);
    // The names start on the column of the avatar above and of the add button below.
    m_nameL->setFrame(QRectF(15 * k, 0, 165 * k, height()));
    // The chevron's point on the column's right edge; the mark stands just before it.
    m_chevron->setFrame(QRectF(271 * k, (height() - 14 * k) / 2, 14 * k, 14 * k));
    m_lastL->setFrame(QRectF(189 * k, (height() - 21 * k) / 2, 74 * k, 21 * k));
    m_lastL->setCornerRadius(10.5 * k);
    m_line->setFrame(QRectF(15 * k, height() - qMax(1.0, k), 270 * k, qMax(1.0, k)));
}

void TJSubViewCell::setRuleHidden(bool hidden)
{
    m_line->setHidden(hidden);
}

bool TJSubViewCell::isRuleHidden() const
{
    return m_line->isHidden();
}
