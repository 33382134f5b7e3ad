/*
 * Lays out a portrait item tile and fills it from an Items record. The constructor makes the views
 * and drawIt gives them fonts, colours and starting frames. setModel can be called repeatedly; it
 * sets the frames of the name and the badge anew, since both depend on the text, so those from
 * drawIt last only until the first item.
 */
#include "NVPorPropsBtn.h"

#include "ImageView.h"
#include "Label.h"
#include "NVPropsStyle.h"
#include "NVScale.h"
#include "TextBlock.h"

#include <QUrl>
#include <algorithm>

namespace {

QRect tileFrame(double x, double y, double width, double height)
{
    return NVPropsStyle::frame(false, x, y, width, height);
}

} // namespace

NVPorPropsBtn::NVPorPropsBtn(QWidget *parent)
    : Button(parent)
    , m_iconBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/bg_propsicon"), this))
    , m_icon(new ImageView(m_iconBg))
    , m_num(new Label(m_iconBg))
    , m_name(new Label(this))
{
    drawIt();
}

void NVPorPropsBtn::drawIt()
{
    const QFont font = NVPropsStyle::font(false, QStringLiteral("FZCuYuan-M03S"), 8);
    m_iconBg->setUserInteractionEnabled(false);
    m_iconBg->setFrame(tileFrame(3, 0, 46, 46));
    // Measured from the plate's corner, since the picture is the plate's child: 0 here is 3 across
    // the tile.
    m_icon->setFrame(tileFrame(0, 0, 46, 46));
    m_num->setFont(font);
    m_num->setBackgroundColor(QColor(0, 0, 0, 77));
    m_num->setCornerRadius(NVPropsStyle::points(false, 2));
    m_num->setClipsToBounds(true);
    m_num->setAlignment(Qt::AlignCenter);
    m_num->setFrame(tileFrame(0, 0, 18, 10));
    m_name->setFont(font);
    m_name->setTextColor(QColor(101, 80, 46));
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setNumberOfLines(0);
    m_name->setFrame(tileFrame(0, 46, 52, 10));
}

void NVPorPropsBtn::setModel(const Items &model)
{
    m_model = model;
    // The visible texts sit in child labels, so the button itself needs a name for assistive
    // tools.
    setAccessibleName(model.name);
    if (model.icon.isEmpty())
        m_icon->setImageName(QString());
    else
        m_icon->setImageWithURL(QUrl(model.icon));
    m_name->setText(model.name);
    const double nameHeight = TextBlock::measure(model.name, m_name->font(), NVScalePortrait(52)).height()
                              + NVPropsStyle::points(false, 2);
    m_name->setFrame(QRectF(0, NVScalePortrait(46), NVScalePortrait(46), nameHeight));

    const QString amount = QString::number(model.amount);
    NVPropsStyle::showOutlined(m_num, amount);
    // The badge grows leftwards with the amount and ends at 45 across the plate.
    const double badgeWidth = std::min(
        TextBlock::measure(amount, m_num->font(), NVScalePortrait(44), 1).width() + NVScalePortrait(6),
        NVScalePortrait(52));
    // Subtracting the width keeps the right edge fixed. In design units, an amount 14 wide gives a
    // badge of 14 + 6 = 20, reaching from 25 to 45; its foot is at 34 + 10 = 44, just inside the
    // plate's 46.
    m_num->setFrame(QRectF(NVScalePortrait(45) - badgeWidth, NVScalePortrait(34), badgeWidth, NVScalePortrait(10)));
}
