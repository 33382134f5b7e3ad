/*
 * Draws a post as a white card with a picture, a title and a date. The static height functions and
 * layoutCard use the same margin and text height, so the height reserved for a row matches what is
 * drawn in it. setDic fills in content without placing anything; geometry is set when layoutCard
 * is called with a picture height.
 */
#include "TJSuPostCell.h"

#include "Font.h"
#include "PointScale.h"
#include "ImageView.h"
#include "Label.h"
#include "TJAPICommon.h"
#include "TJPalette.h"
#include "UIImageViewTJExtension.h"
#include "UIViewExtension.h"
#include "View.h"
#include "ViewLayer.h"

TJSuPostCell::TJSuPostCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
    , m_bgView(new View(this))
    , m_nameL(new Label(m_bgView))
    , m_timeL(new Label(m_bgView))
    , m_picView(new ImageView(m_bgView))
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);
    m_bgView->setBackgroundColor(Qt::white);
    // A banner across the card: filled whole, its overflow cut, never stretched.
    m_picView->setContentMode(ImageView::ContentMode::ScaleAspectFill);
    m_picView->setClipsToBounds(true);
    m_nameL->setFont(Font::systemFontOfSize(15, QFont::Medium));
    m_nameL->setTextColor(QColor(0x33, 0x33, 0x33));
    m_timeL->setFont(Font::systemFontOfSize(12));
    m_timeL->setTextColor(TJPalette::secondaryText);
}

// The ratio applies to the card's width, not the row's. At scale 1, a width of 375 and a ratio of
// 0.5 give a picture of 351 * 0.5 = 175.5 and a row of 175.5 + 62 + 12 = 249.5. The one margin
// counted is the one above the card; the next row's own margin makes the gap below.
double TJSuPostCell::heightForWidth(double width, double pictureRatio, double scale)
{
    const double points = width / scale;
    return scale * (pictureHeightForWidth(points, pictureRatio) + kTextHeight + kMargin);
}

// A row narrower than its two margins gives a height of 0, not a negative one.
double TJSuPostCell::pictureHeightForWidth(double width, double pictureRatio)
{
    return qMax(0.0, width - 2 * kMargin) * pictureRatio;
}

// The 62 points under the picture hold the title at 10 to 30 and the date at 36 to 52, leaving 10
// below. titleLeft moves the title's left edge alone: its right edge stays 10 from the card's, and
// the date keeps its place.
void TJSuPostCell::layoutCard(const PointScale::Frames &at, double pictureHeight, double titleLeft)
{
    PointScale::applyToPage(this, at.scale());
    const double cardWidth = at.width() - 2 * kMargin;
    at(m_bgView, QRectF(kMargin, kMargin, cardWidth, pictureHeight + kTextHeight));
    at(m_picView, QRectF(0, 0, cardWidth, pictureHeight));
    at(m_nameL, QRectF(titleLeft, pictureHeight + 10, cardWidth - titleLeft - 10, 20));
    at(m_timeL, QRectF(10, pictureHeight + 36, cardWidth - 20, 16));
    UIViewExtension::setShadowWithRadius(m_bgView, at.px(10));
    // The picture heads the card: its top corners follow the card's.
    UIViewExtension::setCornerRadius(m_picView, at.px(10), ViewLayer::TopLeft | ViewLayer::TopRight);
}

void TJSuPostCell::setDic(const QVariantMap &dic)
{
    m_dic = dic;
    m_nameL->setText(TJAPICommon::shown(dic, QStringLiteral("post_title")));
    m_timeL->setText(QStringLiteral("发布时间：%1").arg(TJAPICommon::shown(dic, QStringLiteral("post_date"))));
    UIImageViewTJExtension::setGameIconWithUrlStr(m_picView, TJAPICommon::shown(dic, QStringLiteral("pic1")), QString());
}
