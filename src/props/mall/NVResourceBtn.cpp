/*
 * Builds a tier button whose art folder, frames and text style follow one orientation flag, fixed
 * at construction. The constructor lays out the child views once, and setModel then refills them
 * for each new tier. Selection is left to the owner, which reads the tier back through model().
 */
#include "NVResourceBtn.h"

#include "AttributedText.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NVPropsStyle.h"
#include "NVTierState.h"

#include <QUrl>
#include <cmath>

namespace {

// Used by the portrait branch alone, hence the fixed false for landscape; the shadow falls one
// unit below the white text.
AttributedText shadowedText(const QString &text, const QFont &font, const QColor &shadow)
{
    TextAttributes attributes;
    attributes.font = font;
    attributes.color = Qt::white;
    attributes.shadow = NVPropsStyle::shadow(false, shadow, QPointF(0, 1));
    return AttributedText(text, attributes);
}

} // namespace

NVResourceBtn::NVResourceBtn(QWidget *parent)
    : NVResourceBtn(true, parent)
{
}

// Protected, so that a subclass can choose portrait; the public constructor always passes true.
NVResourceBtn::NVResourceBtn(bool landscape, QWidget *parent)
    : Button(parent)
    , m_landscape(landscape)
    , m_propGetImg(new ImageView(this))
    , m_icon(new ImageView(this))
    , m_name(new Label(this))
    , m_money(new Label(this))
{
    drawIt();
}

QRect NVResourceBtn::frame(double x, double y, double width, double height) const
{
    return NVPropsStyle::frame(m_landscape, x, y, width, height);
}

void NVResourceBtn::drawIt()
{
    const QString folder = m_landscape ? QStringLiteral("NVFUNSDK.bundle/mall/") : QStringLiteral("NVFUNSDK.bundle/portrait/");
    setBackgroundImage(folder + QStringLiteral("bg_reitem_normal"));
    setBackgroundImage(folder + QStringLiteral("bg_reitem_select"), Selected);
    m_propGetImg->setImageName(folder + QStringLiteral("getforfreetips"));
    m_propGetImg->hide();
    m_name->setAlignment(Qt::AlignCenter);
    // Zero lifts the line limit, so a long title wraps instead of staying on one line.
    m_name->setNumberOfLines(0);
    m_money->setAlignment(Qt::AlignCenter);
    if (m_landscape) {
        m_propGetImg->setFrame(frame(0, 0, 47.5, 47.5));
        m_icon->setFrame(frame(28, 12, 40, 40));
        m_name->setFrame(frame(0, 52, 95, 30));
        m_money->setFrame(frame(0, 80, 95, 20));
        m_name->setFont(Font::systemFontOfSize(std::round(NVPropsStyle::scale(true, 10)), QFont::Bold));
        m_name->setTextColor(QColor(183, 97, 12));
        m_money->setFont(Font::systemFontOfSize(std::round(NVPropsStyle::scale(true, 12)), QFont::Bold));
        m_money->setTextColor(QColor(255, 253, 248));
    } else {
        m_propGetImg->setFrame(frame(48, -2, 45, 12));
        m_icon->setFrame(frame(25, 15, 40, 40));
        m_name->setFrame(frame(0, 55, 98, 20));
        m_money->setFrame(frame(0, 72, 95, 22));
    }
}

// Keeps a copy of the tier and refreshes every view, so nothing of the previous tier stays when a
// button is reused. The selected state is not touched.
void NVResourceBtn::setModel(const RPList &model)
{
    m_model = model;
    setAccessibleName(model.title);
    if (model.prop_img.isEmpty())
        m_icon->setImageName(QString());
    else
        m_icon->setImageWithURL(QUrl(model.prop_img));
    m_propGetImg->setVisible(NVTierState::showsBadge(model));
    const QString money = NVTierState::moneyText(model);
    if (m_landscape) {
        m_name->setText(model.title);
        m_money->setText(money);
    } else {
        // Font and colour travel with the attributed text here, while landscape sets them once in
        // drawIt.
        const QString font = QStringLiteral("FZZhengHeiS-B-GB");
        m_name->setAttributedText(shadowedText(model.title, NVPropsStyle::font(false, font, 11), QColor(183, 97, 12)));
        m_money->setAttributedText(shadowedText(money, NVPropsStyle::font(false, font, 12), QColor(126, 30, 24)));
    }
}
