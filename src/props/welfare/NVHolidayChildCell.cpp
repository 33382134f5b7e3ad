#include "NVHolidayChildCell.h"

#include "AttributedText.h"
#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVGiftButtonStyle.h"
#include "NVJHPropsButton.h"
#include "NVPropsStyle.h"
#include "NVWelfareTip.h"
#include "ScrollView.h"
#include "ViewTree.h"

#include <algorithm>

namespace {

const QString kTitleFont = QStringLiteral("YouSheBiaoTiHei");
const QColor kBrown(127, 95, 69);
const QString kLockArt = QStringLiteral("NVFUNSDK.bundle/gifts/holiday_lock");
// The padlock's height in design units, its art 14 high.
constexpr double kLockHeight = 12;

} // namespace

NVHolidayChildCell::NVHolidayChildCell(bool landscape)
    : CollectionViewCell(QStringLiteral("NVHolidayChildCell"))
    , m_landscape(landscape)
{
    setupChilds();
}

QRect NVHolidayChildCell::frame(double x, double y, double width, double height) const
{
    return NVPropsStyle::frame(m_landscape, x, y, width, height);
}

void NVHolidayChildCell::setupChilds()
{
    m_contentBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/holiday_childbg"), this);
    m_contentBg->setUserInteractionEnabled(true);
    m_contentBg->setGeometry(frame(0, 0, 155, designHeight(m_landscape)));
    // The bag's art keeps above the plate that overlaps the foot of its frame.
    m_iconBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/bg_luckybag"), m_contentBg);
    m_iconBg->setGeometry(frame(32, 5, 82, 82));
    // A name of six characters fills the ribbon's whole height at its font: the ribbon's art
    // keeps its point short, so the last character is not squeezed into it.
    m_titleBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/holiday_child_title"), m_contentBg);
    m_titleBg->setGeometry(frame(25, 10, 15, 55));
    m_titleLabel = NVPropsStyle::label(m_titleBg, m_landscape, kTitleFont, 8, kBrown, Qt::AlignCenter, 0);
    m_titleLabel->setGeometry(frame(0, 0, 15, 55));
    m_ruleBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/holiday_rule_bg"), m_contentBg);
    m_ruleBg->setGeometry(frame(24, 66, 105, 20));
    m_ruleLabel = NVPropsStyle::label(m_ruleBg, m_landscape, kTitleFont, 13, kBrown, Qt::AlignCenter);
    m_ruleLabel->setGeometry(frame(0, 0, 105, 20));
    m_getBtn = new Button(m_contentBg);
    // The button stands 5 above the pack's foot, under the dashed line.
    m_getBtn->setGeometry(frame(42, designHeight(m_landscape) - 35, 70, 25));
    m_getBtn->setFont(NVPropsStyle::font(true, kTitleFont, 12));
    connect(m_getBtn, &QAbstractButton::clicked, this, [this] { getBtnClick(); });
    m_scrollView = new ScrollView(m_contentBg);
    m_scrollView->setGeometry(frame(0, 90, 155, boxHeight(m_landscape)));
    // A pack of more props than its box shows says they go on below, on the pack's card: the
    // card's border lies 6 in from the box's right edge.
    m_scrollView->setShowsScrollIndicator(true);
    m_scrollView->setScrollIndicatorInsets(EdgeInsets{0, 0, 0, NVPropsStyle::scale(m_landscape, 8)});
}

QString NVHolidayChildCell::setVerticalText(const QString &text)
{
    // By characters, not UTF-16 units, so that no character is cut in two.
    QStringList characters;
    for (const char32_t c : text.toUcs4())
        characters.append(QString::fromUcs4(&c, 1));
    if (characters.size() < 2)
        return text;
    return characters.join(QLatin1Char('\n'));
}

void NVHolidayChildCell::setVerticalTitle(const QString &title)
{
    // The ribbon's art is drawn for characters an em apart; the fonts that stand in for the
    // title font carry far more leading, so the lines are drawn an em apart, and a name that
    // still does not fit gets a smaller font. The ribbon itself never grows past its band.
    const QString text = setVerticalText(title);
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    const QSize band = m_titleLabel->size();
    QFont font = NVPropsStyle::font(m_landscape, kTitleFont, 8);
    for (;;) {
        TextAttributes attributes;
        attributes.font = font;
        m_titleLabel->setAttributedText(AttributedText(text, attributes));
        const double natural = m_titleLabel->sizeThatFits(QSize(band.width(), 0)).height();
        ParagraphStyle paragraph;
        paragraph.alignment = Qt::AlignHCenter;
        paragraph.lineSpacing = std::min(0.0, font.pixelSize() - natural / lines);
        attributes.paragraphStyle = paragraph;
        m_titleLabel->setAttributedText(AttributedText(text, attributes));
        if (font.pixelSize() <= 1 || m_titleLabel->sizeThatFits(QSize(band.width(), 0)).height() <= band.height())
            break;
        font.setPixelSize(font.pixelSize() - 1);
    }
}

QList<NVJHPropsButton *> NVHolidayChildCell::tiles() const
{
    return ViewTree::subviewsOfClass<NVJHPropsButton>(m_scrollView->contentView());
}

bool NVHolidayChildCell::canClaim() const
{
    return m_getBtn->isUserInteractionEnabled();
}

void NVHolidayChildCell::binData(const HGProp_List &model)
{
    m_model = model;
    setVerticalTitle(model.title);
    m_ruleLabel->setText(QStringLiteral("累计充值%1元").arg(model.total_money));

    qDeleteAll(m_scrollView->contentView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    const QList<HGItems> &items = model.items;
    for (int i = 0; i < items.size(); ++i) {
        auto *tile = new NVJHPropsButton(m_scrollView->contentView(), m_landscape);
        tile->setGeometry(frame(20 + 56 * (i % 2), 70 * (i / 2), 50, 65));
        tile->setUserInteractionEnabled(true);
        tile->setModel(items.at(i));
        connect(tile, &QAbstractButton::clicked, this, [this, tile] { clickFixedBtn(tile); });
        tile->setVisible(true);
    }
    // As many rows of 70 as the tiles fill, the last ending with its 65-high tiles: an even
    // count leaves no empty row to scroll to, and one row fits a box of its height.
    const qsizetype rows = (items.size() + 1) / 2;
    const double height = rows > 0 ? 70.0 * double(rows) - 5 : 0;
    m_scrollView->setContentSize(QSizeF(NVPropsStyle::scale(m_landscape, 155), NVPropsStyle::scale(m_landscape, height)));
    // Tiles that leave the box blank below them stand in its middle: their drawn part (the
    // icon and the name, 50 of a tile's 65) keeps even room to the plate above and the line
    // below, as far as the box holds them without scrolling.
    const double drawn = rows > 0 ? 70.0 * double(rows - 1) + 50 : 0;
    const double box = boxHeight(m_landscape);
    // In portrait the first row keeps 4 from the box's top even when the tiles scroll: the
    // grid's foot passes the packs of its second row just above their tiles.
    const double least = m_landscape ? 0 : 4;
    const double top = std::max(least, std::min((box - drawn) / 2, box - height));
    m_scrollView->setContentInset(EdgeInsets{NVPropsStyle::scale(m_landscape, top), 0, 0, 0});
    m_scrollView->setContentOffset(m_scrollView->minimumContentOffset());

    const bool open = model.is_open == 1;
    const bool claimed = open && model.is_get == 1;
    const bool enabled = open && !claimed;
    const QFont font = NVPropsStyle::font(m_landscape, kTitleFont, m_landscape ? 14 : 13);
    const QString title = claimed ? QStringLiteral("已领取") : QStringLiteral("领 取");
    if (enabled)
        NVGiftButtonStyle::setActive(m_getBtn, title, font);
    else
        NVGiftButtonStyle::setInactive(m_getBtn, title, font);
    // A pack not yet unlocked shows a padlock before its title, so that its grey button does
    // not read as one already claimed.
    m_getBtn->setImage(open ? QString() : kLockArt);
    m_getBtn->setImageScale(NVPropsStyle::scale(m_landscape, kLockHeight) / 14);
    m_getBtn->layoutButtonWithEdgeInsetsStyle(1, open ? 0 : NVPropsStyle::scale(m_landscape, 3));
}

void NVHolidayChildCell::getBtnClick()
{
    if (m_eventHandlerBlock)
        m_eventHandlerBlock(5, QStringLiteral("1"));
}

void NVHolidayChildCell::clickFixedBtn(NVJHPropsButton *tile)
{
    // A portrait tip stands over this pack's card, not half over the next.
    NVWelfareTip::show(tile, m_landscape, NVWelfareTip::Host::Pane, m_contentBg, QRectF(m_contentBg->rect()));
}
