#include "TJActivityCell.h"

#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "TJAPICommon.h"
#include "UIColorPymExtention.h"
#include "UIImageViewTJExtension.h"
#include "UIViewExtension.h"
#include "Value.h"
#include "View.h"

namespace {
constexpr double kMargin = 12;
constexpr double kPictureRatio = 280.0 / 690.0;
constexpr double kTextHeight = 62;

} // namespace

TJActivityCell::TJActivityCell(QWidget *parent)
    : TableViewCell(kReuseIdentifier, parent)
    , m_bgView(new View(this))
    , m_nameL(new Label(m_bgView))
    , m_tagL(new Label(m_bgView))
    , m_timeL(new Label(m_bgView))
    , m_picView(new ImageView(m_bgView))
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);
    m_bgView->setBackgroundColor(Qt::white);
    m_nameL->setFont(Font::systemFontOfSize(15, QFont::Medium));
    m_nameL->setTextColor(QColor(0x33, 0x33, 0x33));
    m_tagL->setFont(Font::systemFontOfSize(11));
    m_tagL->setTextColor(Qt::white);
    m_tagL->setAlignment(Qt::AlignCenter);
    m_tagL->setCornerRadius(3);
    m_timeL->setFont(Font::systemFontOfSize(12));
    m_timeL->setTextColor(QColor(0x99, 0x99, 0x99));
    setFrame(QRectF(0, 0, 375, heightForWidth(375)));
}

double TJActivityCell::heightForWidth(double width)
{
    return (width - 2 * kMargin) * kPictureRatio + kTextHeight + kMargin;
}

void TJActivityCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    const double cardWidth = width() - 2 * kMargin;
    const double pictureHeight = cardWidth * kPictureRatio;
    m_bgView->setFrame(QRectF(kMargin, kMargin, cardWidth, pictureHeight + kTextHeight));
    m_picView->setFrame(QRectF(0, 0, cardWidth, pictureHeight));
    m_tagL->sizeToFit();
    const double tagWidth = UIViewExtension::width(m_tagL) + 10;
    m_tagL->setFrame(QRectF(10, pictureHeight + 11, tagWidth, 18));
    m_nameL->setFrame(QRectF(tagWidth + 16, pictureHeight + 10, cardWidth - tagWidth - 26, 20));
    m_timeL->setFrame(QRectF(10, pictureHeight + 36, cardWidth - 20, 16));
    UIViewExtension::setShadowWithRadius(m_bgView, 10);
}

void TJActivityCell::setDic(const QVariantMap &dic)
{
    m_dic = dic;
    m_tagL->setText(TJAPICommon::shown(dic, QStringLiteral("flag")));
    m_tagL->setBackgroundColor(UIColorPymExtention::colorWithHexString(TJAPICommon::shown(dic, QStringLiteral("flag_color"))));
    m_nameL->setText(TJAPICommon::shown(dic, QStringLiteral("post_title")));
    m_timeL->setText(QStringLiteral("发布时间：%1").arg(TJAPICommon::shown(dic, QStringLiteral("post_date"))));
    UIImageViewTJExtension::setGameIconWithUrlStr(m_picView, TJAPICommon::shown(dic, QStringLiteral("pic1")), QString());
    if (width() > 0)
        resizeEvent(nullptr);
}
