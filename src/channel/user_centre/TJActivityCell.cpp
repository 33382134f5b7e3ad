/*
 * Adds a coloured tag to the base post card and fits the card's layout around it. setDic fills the
 * card and the tag, then runs the layout again. resizeEvent measures the tag's word and hands the
 * resulting width to layoutCard.
 */
#include "TJActivityCell.h"

#include "Font.h"
#include "Label.h"
#include "TJAPICommon.h"
#include "UIColorPymExtention.h"
#include "UIViewExtension.h"
#include "View.h"

namespace {
// The row height and resizeEvent both use this ratio, so the row and its picture agree.
constexpr double kPictureRatio = 280.0 / 690.0;
} // namespace

TJActivityCell::TJActivityCell(QWidget *parent)
    : TJSuPostCell(kReuseIdentifier, parent)
    , m_tagL(new Label(bgView()))
{
    m_tagL->setFont(Font::systemFontOfSize(11));
    m_tagL->setTextColor(Qt::white);
    m_tagL->setAlignment(Qt::AlignCenter);
    setFrame(QRectF(0, 0, 375, heightForWidth(375, 1)));
}

double TJActivityCell::heightForWidth(double width, double scale)
{
    return TJSuPostCell::heightForWidth(width, kPictureRatio, scale);
}

void TJActivityCell::resizeEvent(QResizeEvent *event)
{
    TJSuPostCell::resizeEvent(event);
    const PointScale::Frames at(this);
    const double pictureHeight = pictureHeightForWidth(at.width(), kPictureRatio);
    PointScale::applyToPage(this, at.scale());
    m_tagL->sizeToFit();
    // Room each side of the tag's word, clear of its edges at every window size.
    const double tagWidth = at.pt(UIViewExtension::width(m_tagL)) + 14;
    // A word 22 points wide gives a tag of 36, and layoutCard below gets 52.
    at(m_tagL, QRectF(10, pictureHeight + 11, tagWidth, 18));
    m_tagL->setCornerRadius(at.px(3));
    layoutCard(at, pictureHeight, tagWidth + 16);
}

void TJActivityCell::setDic(const QVariantMap &dic)
{
    TJSuPostCell::setDic(dic);
    m_tagL->setText(TJAPICommon::shown(dic, QStringLiteral("flag")));
    m_tagL->setBackgroundColor(UIColorPymExtention::colorWithHexString(TJAPICommon::shown(dic, QStringLiteral("flag_color"))));
    // New text changes the tag's width without a resize, so the layout runs here with a null
    // event, which resizeEvent must not read.
    if (width() > 0)
        resizeEvent(nullptr);
}
