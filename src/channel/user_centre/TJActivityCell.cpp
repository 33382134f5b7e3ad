#include "TJActivityCell.h"

#include "Font.h"
#include "Label.h"
#include "TJAPICommon.h"
#include "UIColorPymExtention.h"
#include "UIViewExtension.h"
#include "View.h"

namespace {
constexpr double kPictureRatio = 280.0 / 690.0;
} // namespace

TJActivityCell::TJActivityCell(QWidget *parent)
    : TJSuPostCell(kReuseIdentifier, parent)
    , m_tagL(new Label(bgView()))
{
    m_tagL->setFont(Font::systemFontOfSize(11));
    m_tagL->setTextColor(Qt::white);
    m_tagL->setAlignment(Qt::AlignCenter);
    m_tagL->setCornerRadius(3);
    setFrame(QRectF(0, 0, 375, heightForWidth(375)));
}

double TJActivityCell::heightForWidth(double width)
{
    return TJSuPostCell::heightForWidth(width, kPictureRatio);
}

void TJActivityCell::resizeEvent(QResizeEvent *event)
{
    TJSuPostCell::resizeEvent(event);
    const double pictureHeight = pictureHeightForWidth(width(), kPictureRatio);
    m_tagL->sizeToFit();
    // Room each side of the tag's word, clear of its edges at every window size.
    const double tagWidth = UIViewExtension::width(m_tagL) + 14;
    m_tagL->setFrame(QRectF(10, pictureHeight + 11, tagWidth, 18));
    layoutCard(pictureHeight, tagWidth + 16);
}

void TJActivityCell::setDic(const QVariantMap &dic)
{
    TJSuPostCell::setDic(dic);
    m_tagL->setText(TJAPICommon::shown(dic, QStringLiteral("flag")));
    m_tagL->setBackgroundColor(UIColorPymExtention::colorWithHexString(TJAPICommon::shown(dic, QStringLiteral("flag_color"))));
    if (width() > 0)
        resizeEvent(nullptr);
}
