#include "TJSubViewCell.h"

#include "Font.h"
#include "Label.h"
#include "TJPalette.h"

TJSubViewCell::TJSubViewCell(QWidget *parent)
    : TableViewCell(kReuseIdentifier, parent)
    , m_lastL(new Label(QStringLiteral("上次登录"), this))
    , m_nameL(new Label(this))
{
    setFrame(QRectF(0, 0, 300, kRowHeight));
    setBackgroundColor(Qt::white);

    m_nameL->setFrame(QRectF(20, 0, 180, kRowHeight));
    m_nameL->setFont(Font::systemFontOfSize(15));
    m_nameL->setTextColor(QColor(0x33, 0x33, 0x33));

    m_lastL->setFrame(QRectF(206, 17, 74, 21));
    m_lastL->setFont(Font::systemFontOfSize(12));
    m_lastL->setAlignment(Qt::AlignCenter);
    m_lastL->setTextColor(TJPalette::orange);
    m_lastL->setBorder(1, TJPalette::orange);
    m_lastL->setCornerRadius(10.5);
    m_lastL->hide();

    auto *line = new View(this);
    line->setFrame(QRectF(15, kRowHeight - 1, 270, 1));
    line->setBackgroundColor(QColor(0xee, 0xee, 0xee));
}
