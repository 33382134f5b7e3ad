/*
 * Builds a tile from child views and lays it out in two passes. The constructor runs drawIt() once
 * for the colours, the icon geometry and a first place for the badge and name. setModel() and
 * bindModel() then both go through show(), which stores the item, fills the views and places the
 * name and badge again from measured text. The icon frames are not touched after drawIt(), so they
 * keep the scale given at construction.
 */
#include "NVJHPropsButton.h"

#include "ImageView.h"
#include "Label.h"
#include "NVPropsStyle.h"
#include "TextBlock.h"

#include <QUrl>
#include <algorithm>

namespace {

QFont tileFont(bool landscape)
{
    return NVPropsStyle::font(landscape, QStringLiteral("FZCuYuan-M03S"), 8);
}

} // namespace

// The masking icon is made last inside the frame, so once unhidden it lies over both the icon and
// the amount.
NVJHPropsButton::NVJHPropsButton(QWidget *parent, bool landscape)
    : Button(parent)
    , m_landscape(landscape)
    , m_iconBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/time_ptopsbg"), this))
    , m_icon(new ImageView(m_iconBg))
    , m_num(new Label(m_iconBg))
    , m_name(new Label(this))
    , m_maskingIcon(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/time_gift_masking"), m_iconBg))
{
    drawIt();
}

void NVJHPropsButton::drawIt()
{
    const auto s = [this](double x) { return NVPropsStyle::scale(m_landscape, x); };
    const auto designFrame = [s](double x, double y, double w, double h) { return QRectF(s(x), s(y), s(w), s(h)); };
    m_iconBg->setUserInteractionEnabled(false);
    m_iconBg->setFrame(designFrame(8, 0, 40, 40));
    m_icon->setFrame(designFrame(4, 4, 32, 32));

    m_num->setBackgroundColor(QColor(255, 255, 255, 77));
    m_num->setCornerRadius(NVPropsStyle::points(m_landscape, 2));
    m_num->setClipsToBounds(true);
    m_num->setAlignment(Qt::AlignCenter);
    m_num->setNumberOfLines(0);
    m_num->setFont(tileFont(m_landscape));
    m_num->setFrame(designFrame(0, 28, 37, 10));

    m_maskingIcon->setFrame(designFrame(0, 0, 40, 40));
    m_maskingIcon->setHidden(true);

    m_name->setTextColor(QColor(101, 80, 46));
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setNumberOfLines(0);
    m_name->setFont(tileFont(m_landscape));
    m_name->setFrame(designFrame(0, 40, 50, 10));
}

// The name is measured at 50 units but its label is 56 wide, so the lines have room to spare and
// the measured height still holds them.
void NVJHPropsButton::setModel(const Items &model)
{
    show(model, m_landscape, 0, 56, 50);
}

void NVJHPropsButton::bindModel(const Items &model)
{
    show(model, false, 2, 48, 48);
}

void NVJHPropsButton::show(const Items &model, bool landscape, double nameX, double nameWidth, double nameLimit)
{
    const auto scale = [landscape](double x) { return NVPropsStyle::scale(landscape, x); };
    m_num->setFont(tileFont(landscape));
    m_num->setCornerRadius(NVPropsStyle::points(landscape, 2));
    m_name->setFont(tileFont(landscape));
    m_model = model;
    setAccessibleName(model.name);
    m_num->setHidden(false);
    if (model.icon.isEmpty())
        m_icon->setImageName(QString());
    else
        m_icon->setImageWithURL(QUrl(model.icon));

    m_name->setText(model.name);
    // Measured with the font m_name has now, so the tile font must be set before this step.
    const int nameHeight = TextBlock::measure(model.name, m_name->font(), scale(nameLimit)).height()
                           + NVPropsStyle::points(landscape, 5);

    const QString amount = QString::number(model.amount);
    NVPropsStyle::showOutlined(m_num, amount);
    // The badge stands inside the icon frame's border (2 units of art on each side, a unit
    // of room kept): it ends 3 units inside the frame's right and bottom edges and grows
    // leftwards with the amount up to the left border, a long amount set smaller to fit
    // (on the frame's edge it ran over the border, and past it from 34 units of text on).
    const double room = scale(34);
    m_num->setFont(NVPropsStyle::fittedFont(amount, tileFont(landscape), room - scale(4), 0.6));
    // Measured after the fitted font is set; with the full-size font a long amount would give too
    // wide a badge.
    const double w = TextBlock::measure(amount, m_num->font(), scale(44), 1).width();
    // Text 10 units wide gives a 16-unit badge from x 21 to 37. Text at the fitted limit of 30
    // would ask for 36 and is held to 34, which puts the left edge at 3 and still leaves 4 units
    // around the text.
    const double badgeWidth = std::min(w + scale(6), room);

    m_name->setFrame(QRectF(scale(nameX), scale(40), scale(nameWidth), nameHeight));
    m_num->setFrame(QRectF(scale(37) - badgeWidth, scale(27), badgeWidth, scale(10)));
}

NVJHPropsButton *NVJHPropsButton::makeStripTile(QWidget *strip, bool landscape, const QRectF &frame,
                                                const Items &item)
{
    auto *tile = new NVJHPropsButton(strip, landscape);
    tile->setFrame(frame);
    tile->setUserInteractionEnabled(false);
    tile->setModel(item);
    // Qualified because the private show() of this class hides QWidget::show(). The call is needed
    // since a child added to a strip already on screen stays hidden until shown.
    tile->QWidget::show();
    return tile;
}
