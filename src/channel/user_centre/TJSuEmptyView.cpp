/*
 * Builds the placeholder at one fixed size, with no layout on resize. The picture is centred by
 * its margins (40 + 120 + 40 = 200), and the text line ends at the bottom edge (100 + 20 = 120).
 */
#include "TJSuEmptyView.h"

#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NSStringURLEncode.h"
#include "SystemColor.h"

TJSuEmptyView::TJSuEmptyView(const QString &text, QWidget *parent)
    : View(parent)
    , m_imageView(new ImageView(NSStringURLEncode::getImagePath(QStringLiteral("tj_tab_noPic.png")), this))
    , m_textL(new Label(text, this))
{
    setBackgroundColor(Qt::transparent);
    setFrame(QRectF(0, 0, 200, 120));
    m_imageView->setFrame(QRectF(40, 0, 120, 95));
    m_textL->setFrame(QRectF(0, 100, 200, 20));
    m_textL->setTextColor(SystemColor::darkGray);
    m_textL->setAlignment(Qt::AlignCenter);
    m_textL->setFont(Font::systemFontOfSize(14));
}
