/*
 * Draws one gift tile: a background carrying icon, amount badge and mask, with the name below. The
 * constructor builds the parts and drawIt gives them their first frames; setModel then fills in
 * icon, name and amount and lets showState choose art and visibility. bindModel comes after
 * setModel, because it lays out the name already set. The tile needs its own frame before either
 * call, since placeName fits the name to the tile's height.
 */
#include "NVJHFixButton.h"

#include "ImageView.h"
#include "Label.h"
#include "NVPropsStyle.h"
#include "NVScale.h"
#include "TextBlock.h"

#include <QFontMetricsF>
#include <QUrl>
#include <cmath>

namespace {

const QString kFont = QStringLiteral("FZCuYuan-M03S");

QRectF designFrame(double (*s)(double), double x, double y, double w, double h)
{
    return QRectF(s(x), s(y), s(w), s(h));
}

} // namespace

// Members are built in the header's order, so m_iconBg must stay declared before the icon, badge
// and mask that take it as parent.
NVJHFixButton::NVJHFixButton(QWidget *parent, bool landscape)
    : Button(parent)
    , m_landscape(landscape)
    , m_iconBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/time_gift_add"), this))
    , m_icon(new ImageView(m_iconBg))
    , m_num(new Label(m_iconBg))
    , m_maskingIcon(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/time_gift_masking"), m_iconBg))
    , m_name(new Label(this))
{
    drawIt(landscape);
}

void NVJHFixButton::drawIt(bool landscape)
{
    const auto s = landscape ? NVScaleLandscape : NVScalePortrait;
    // The background covers the upper part of the tile; with its interaction off, taps there go to
    // the button.
    m_iconBg->setUserInteractionEnabled(false);
    m_iconBg->setFrame(landscape ? designFrame(s, 0, 0, 48, 48) : designFrame(s, 2, 0, 36, 36));
    m_icon->setFrame(landscape ? designFrame(s, 8, 8, 32, 32) : designFrame(s, 3, 2, 30, 30));

    m_num->setBackgroundColor(QColor(255, 255, 255, 77));
    m_num->setCornerRadius(NVPropsStyle::points(landscape, 2));
    m_num->setClipsToBounds(true);
    m_num->setAlignment(Qt::AlignCenter);
    m_num->setNumberOfLines(0);
    m_num->setFont(NVPropsStyle::font(landscape, kFont, landscape ? 8 : 6));
    // A starting frame only: setModel sizes the badge to its amount and moves it.
    m_num->setFrame(landscape ? designFrame(s, 0, 38, 48, 10) : designFrame(s, 0, 28, 36, 10));
    m_num->setHidden(true);

    m_maskingIcon->setFrame(landscape ? designFrame(s, 0, 0, 48, 48) : designFrame(s, 0, 0, 36, 36));
    m_maskingIcon->setHidden(true);

    m_name->setTextColor(QColor(101, 80, 46));
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setNumberOfLines(0);
    m_name->setFont(NVPropsStyle::font(landscape, kFont, 8));
    m_name->setFrame(landscape ? designFrame(s, 0, 50, 50, 10) : designFrame(s, 0, 36, 36, 10));
}

double NVJHFixButton::badgeWidth(double (*scale)(double), double cap) const
{
    // Reads the text already in m_num, so the amount must be set first. At a scale of 1 and a cap
    // of 44, text 20.3 wide gives 21 + 6 = 27, and text 40 wide gives 46, cut to 44.
    const double w = std::ceil(TextBlock::measure(m_num->text(), m_num->font(), scale(cap), 1).width()) + scale(6);
    return std::min(w, scale(cap));
}

void NVJHFixButton::setModel(const std::optional<Fixed_Gift> &model)
{
    m_model = model;
    const bool landscape = m_landscape;
    const auto s = landscape ? NVScaleLandscape : NVScalePortrait;
    m_maskingIcon->setHidden(true);
    // Provisional, like the mask above: showState sets both again at the end.
    m_num->setHidden(false);
    if (!model || model->icon.isEmpty())
        m_icon->setImageName(QString());
    else
        m_icon->setImageWithURL(QUrl(model->icon));
    const QString name = model ? model->name : QString();
    m_name->setText(name);
    // An empty slot or a prop without a name still has something for a screen reader to say.
    setAccessibleName(model && !name.isEmpty() ? name : QStringLiteral("自选道具"));
    // One number serves twice, as the distance of the name from the tile's top and as its width.
    const double width = landscape ? 50 : 40;
    placeName(landscape, s(width), s(width));

    NVPropsStyle::showOutlined(m_num, model ? QString::number(model->amount) : QString());
    // The right edge stays fixed and the badge grows to the left: in landscape at a scale of 1, a
    // width of 27 runs from 19 to 46.
    const double w = badgeWidth(s, landscape ? 44 : 40);
    if (landscape)
        m_num->setFrame(QRectF(s(46) - w, s(35), w, s(10)));
    else
        m_num->setFrame(QRectF(s(34) - w, s(24), w, s(10)));
    // Without a model the state is 0, which showState draws as an empty slot.
    showState(model ? model->state : 0);
}

// Uses the landscape numbers of the tile in the portrait scale. The stored model, the icon and the
// state's art stay as setModel left them. The amount is drawn again because the badge must be
// measured in the larger font set here.
void NVJHFixButton::bindModel(const Fixed_Gift &model)
{
    const auto s = NVScalePortrait;
    m_num->setFont(NVPropsStyle::font(false, kFont, 8));
    placeName(false, s(50), s(50));
    NVPropsStyle::showOutlined(m_num, QString::number(model.amount));
    const double w = badgeWidth(s, 44);
    m_num->setFrame(QRectF(s(46) - w, s(35), w, s(10)));
    m_iconBg->setFrame(designFrame(s, 0, 0, 48, 48));
    m_icon->setFrame(designFrame(s, 8, 8, 32, 32));
    m_maskingIcon->setFrame(designFrame(s, 0, 0, 48, 48));
}

void NVJHFixButton::placeName(bool landscape, double top, double width)
{
    const QFont font = NVPropsStyle::font(landscape, kFont, 8);
    const QString name = m_name->text();
    const double gap = NVPropsStyle::points(landscape, 1);
    // The name wraps as far as the tile leaves it room under the icon, in the part of the tile
    // its strip shows (a pack's strip cuts the foot of its tiles); a name longer than one line
    // where only one fits stands a little smaller, and past that ends on an ellipsis. A tile not
    // yet placed takes every line its name needs.
    int lines = 0;
    if (height() > 0) {
        double bottom = height();
        if (parentWidget())
            bottom = std::min(bottom, double(parentWidget()->height() - y()));
        const double lineHeight = QFontMetricsF(font).lineSpacing();
        lines = std::max(1, int((bottom - top - gap) / lineHeight));
    }
    QFont shown = font;
    // A name that stands taller without a line limit than on one line is one that would wrap.
    if (lines == 1 && TextBlock::measure(name, font, width).height() > TextBlock::measure(name, font, width, 1).height())
        shown = NVPropsStyle::fittedFont(name, font, width);
    m_name->setFont(shown);
    m_name->setNumberOfLines(lines);
    // Measured again in the font really shown, which may be smaller than the one the lines were
    // counted with.
    const double nameHeight = std::ceil(TextBlock::measure(name, shown, width, lines).height()) + gap;
    m_name->setFrame(QRectF(0, top, width, nameHeight));
}

// State 4 shows the prop art, the badge and the mask together; state 3 or 0 shows the add art with
// neither. The icon is not touched here, so setModel has to clear it for an empty slot.
void NVJHFixButton::showState(qint64 state)
{
    const bool prop = state == 1 || state == 2 || state == 4;
    m_iconBg->setImageName(prop ? QStringLiteral("NVFUNSDK.bundle/gifts/time_ptopsbg")
                                : QStringLiteral("NVFUNSDK.bundle/gifts/time_gift_add"));
    m_num->setHidden(!prop);
    m_maskingIcon->setHidden(state != 4);
}
