#include "NVOWChildCell.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVGiftButtonStyle.h"
#include "NVJHPropsButton.h"
#include "NVPropsPalette.h"
#include "NVPropsStyle.h"
#include "NVWelfareTip.h"
#include "View.h"

#include <QFontMetricsF>

namespace {

const QString kTitleFont = QStringLiteral("YouSheBiaoTiHei");

// A rule shows a tile only when the service sent it a prop.
bool hasItem(const OTPay_Rules &rule)
{
    return !rule.items.name.isEmpty() || !rule.items.mid.isEmpty() || !rule.items.icon.isEmpty();
}

// font with its letters drawn up to a seventh closer, as little as makes text fit width; font
// itself where it fits or where even the closest setting does not.
QFont tightestFitting(const QFont &font, const QString &text, double width)
{
    if (QFontMetricsF(font).horizontalAdvance(text) <= width)
        return font;
    for (int percent = 98; percent >= 86; percent -= 2) {
        QFont tight = font;
        tight.setLetterSpacing(QFont::PercentageSpacing, percent);
        if (QFontMetricsF(tight).horizontalAdvance(text) <= width)
            return tight;
    }
    return font;
}

} // namespace

NVOWChildCell::NVOWChildCell()
    : NVOWChildCell(QStringLiteral("NVOWChildCell"), true,
                    {458, 48, 48, 64, 54, 62, QRectF(373, 25, 75, 26), QStringLiteral("一键领取"),
                     QStringLiteral("NVFUNSDK.bundle/gifts/time_btn_normal"),
                     QStringLiteral("NVFUNSDK.bundle/gifts/time_btn_disabled"), NVPropsPalette::InactiveTitle})
{
}

NVOWChildCell::NVOWChildCell(const QString &reuseIdentifier, bool landscape, const Layout &layout)
    : TableViewCell(reuseIdentifier)
    , m_landscape(landscape)
    , m_layout(layout)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(QColor(246, 222, 157));
    drawIt();
}

QRect NVOWChildCell::frame(double x, double y, double width, double height) const
{
    return NVPropsStyle::frame(m_landscape, x, y, width, height);
}

void NVOWChildCell::drawIt()
{
    const Layout &l = m_layout;
    m_contentBg = new View(this);
    m_contentBg->setGeometry(frame(0, 0, l.width, 78));
    m_titleBg = new View(this);
    m_titleBg->setBackgroundColor(QColor(251, 205, 85));
    m_titleBg->setGeometry(frame(0, 0, l.titleWidth, 78));
    m_titleLabel = NVPropsStyle::label(m_titleBg, m_landscape, kTitleFont, 10, NVPropsPalette::Brown, Qt::AlignCenter, 0);
    // Inset so that its lines keep off the column's sides.
    m_titleLabel->setGeometry(frame(2, 0, l.titleWidth - 4, 78));

    m_marginArray.clear();
    m_listArray.clear();
    for (int k = 0; k < ColumnCount; ++k) {
        auto *separator = new View(m_contentBg);
        separator->setBackgroundColor(Qt::white);
        separator->setGeometry(frame(l.columnStart + l.columnWidth * k, 0, 2, 76));
        separator->hide();
        m_marginArray.append(separator);
    }
    for (int k = 0; k < ColumnCount; ++k) {
        auto *tile = new NVJHPropsButton(m_contentBg, m_landscape);
        tile->setGeometry(frame(l.tileStart + l.columnWidth * k, 12, l.tileWidth, 66));
        tile->setUserInteractionEnabled(true);
        tile->hide();
        connect(tile, &QAbstractButton::clicked, this, [this, tile] { clickFixedBtn(tile); });
        m_listArray.append(tile);
    }

    m_getBtn = new Button(this);
    m_getBtn->setGeometry(frame(l.getBtn.x(), l.getBtn.y(), l.getBtn.width(), l.getBtn.height()));
    m_getBtn->setFont(NVPropsStyle::font(m_landscape, kTitleFont, 12));
    m_getBtn->setTitle(l.title);
    connect(m_getBtn, &QAbstractButton::clicked, this, [this] { getBtnClick(); });

    auto *bottomLine = new View(this);
    bottomLine->setBackgroundColor(Qt::white);
    bottomLine->setGeometry(frame(0, 76, l.width, 2));
}

bool NVOWChildCell::hasClaimableReward(const OTMenu_InfoList &tier)
{
    for (const OTPay_Rules &rule : tier.pay_rules) {
        if (hasItem(rule) && rule.is_open == 1 && rule.is_get != 1)
            return true;
    }
    return false;
}

bool NVOWChildCell::canClaim() const
{
    return m_getBtn->isUserInteractionEnabled();
}

void NVOWChildCell::binData(const OTMenu_InfoList &listmodel)
{
    m_listmodel = listmodel;
    const QString minutes = listmodel.online_times;
    TextAttributes whole;
    whole.font = NVPropsStyle::font(m_landscape, kTitleFont, 10);
    whole.color = QColor(114, 68, 11);
    // Where the column is too narrow for "累计在线" on one line, it breaks in its middle.
    const double width = m_titleLabel->width();
    const QString heading = NVPropsStyle::balancedLines(QStringLiteral("累计在线"), *whole.font, width);
    // The minutes and their unit share a line, set a little tighter where a long count needs it
    // ("120分钟" in the narrow portrait column); only past that do the minutes go above the unit.
    const QString unit = QStringLiteral("分钟");
    // Measured a unit short of the label, so that the ink keeps its margin whatever the rounding.
    const double room = width - NVPropsStyle::scale(m_landscape, 1);
    const QFont tight = tightestFitting(*whole.font, minutes + unit, room);
    const bool fits = QFontMetricsF(tight).horizontalAdvance(minutes + unit) <= room;
    const QString title = QStringLiteral("%1\n%2%3%4").arg(heading, minutes, fits ? QString() : QStringLiteral("\n"), unit);
    AttributedText text(title, whole);
    const int minutesAt = int(heading.size()) + 1;
    if (fits && tight != *whole.font) {
        TextAttributes line;
        line.font = tight;
        text.addAttributes(line, minutesAt, int(minutes.size() + unit.size()));
    }
    TextAttributes amount;
    amount.color = QColor(251, 53, 53);
    text.addAttributes(amount, minutesAt, int(minutes.size()));
    m_titleLabel->setAttributedText(text);

    // Each shown tile stands for the rule it came from, so its mask is that rule's; a row
    // reused from a tier with more columns hides the rest, separators included.
    QList<const OTPay_Rules *> shown;
    for (const OTPay_Rules &rule : listmodel.pay_rules) {
        if (hasItem(rule))
            shown.append(&rule);
    }
    for (int k = 0; k < ColumnCount; ++k) {
        NVJHPropsButton *tile = m_listArray.at(k);
        const bool visible = k < shown.size();
        tile->setVisible(visible);
        m_marginArray.at(k)->setVisible(visible);
        if (!visible)
            continue;
        if (m_landscape)
            tile->setModel(shown.at(k)->items);
        else
            tile->bindModel(shown.at(k)->items);
        tile->maskingIcon()->setVisible(shown.at(k)->is_get != 0);
    }

    const bool enabled = hasClaimableReward(listmodel);
    m_getBtn->setUserInteractionEnabled(enabled);
    m_getBtn->setBackgroundImage(enabled ? m_layout.normalArt : m_layout.disabledArt);
    m_getBtn->setTitleColor(enabled ? QColor(Qt::white) : m_layout.disabledTitle);
    // White reads on the orange art only with the claim buttons' brown outline.
    TextAttributes plain;
    plain.font = m_getBtn->font();
    plain.color = m_layout.disabledTitle;
    m_getBtn->setAttributedTitle(enabled ? NVGiftButtonStyle::outlinedTitle(m_layout.title, m_getBtn->font())
                                         : AttributedText(m_layout.title, plain));
}

void NVOWChildCell::getBtnClick()
{
    if (m_eventHandlerBlock)
        m_eventHandlerBlock(3, QVariantMap{{QStringLiteral("good_id"), m_listmodel.tid}});
}

void NVOWChildCell::clickFixedBtn(NVJHPropsButton *tile)
{
    // A portrait tip stands over the rewards' columns, clear of the tier's title column.
    const QRectF rewards(m_titleBg->geometry().right() + 1, 0, m_contentBg->width() - m_titleBg->geometry().right() - 1,
                         m_contentBg->height());
    NVWelfareTip::show(tile, m_landscape, NVWelfareTip::Host::ContentTable, m_contentBg, rewards);
}
