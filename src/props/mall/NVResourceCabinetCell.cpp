#include "NVResourceCabinetCell.h"

#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NVPropsPalette.h"
#include "NVPropsStyle.h"
#include "NVResourceBtn.h"
#include "NVTierState.h"
#include "ScrollView.h"
#include "TextBlock.h"

#include <QFontMetricsF>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {

// The content art and the panel, in design units.
constexpr double kContentW = 445;
constexpr double kContentH = 245;
constexpr double kPanelW = 192;
constexpr double kPanelH = 235;
constexpr double kAreaW = kPanelW - 43;
// The text area, from just inside the top of the panel art's list box (y 109 to 174) down to
// the foot the panel gives it. What it shows ends 2 above that foot, inside the box, so the box
// keeps clear of the countdown that stands just under it.
constexpr double kAreaTop = 110;
constexpr double kAreaH = 65;
constexpr double kAreaShownH = kAreaH - 2;
// The first line's distance from the area's top.
constexpr double kAreaPad = 3;

} // namespace

NVResourceCabinetCell::NVResourceCabinetCell()
    : NVPropsRightBaseCell(QStringLiteral("NVResourceCabinetCell"))
    , m_cabinet(new NVResourceCabinet(this))
{
    NVResourceCabinetCell::drawIt();
}

void NVResourceCabinetCell::drawIt()
{
    NVPropsRightBaseCell::drawIt();
    ImageView *content = cellContentImage();
    content->setImageName(QStringLiteral("NVFUNSDK.bundle/mall/bg_content"));
    content->setUserInteractionEnabled(true);

    for (int i = 0; i < NVResourceCabinet::SlotCount; ++i) {
        auto *button = new NVResourceBtn(content);
        button->setGeometry(frame(i % 2 == 0 ? 18 : 126, i < 2 ? 7 : 117, 98, 105));
        m_cabinet->addTierButton(button);
    }

    // One line between the lower tier buttons and the content art's bottom border, as wide as
    // the room left of the panel: a longer rule gets a smaller font rather than a lone last
    // word on a line that would cross the border.
    m_ruleContent = NVPropsStyle::label(content, true, QStringLiteral("FZZhengHeiS-B-GB"), 8, NVPropsPalette::RuleLine,
                                        Qt::AlignLeft | Qt::AlignVCenter);
    m_ruleContent->setGeometry(frame(20, kContentH - 22, kContentW - 206 - 5 - 20, 16));

    m_descBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/mall/bg_shopprop"), content);
    m_descBg->setUserInteractionEnabled(true);
    m_descBg->setGeometry(frame(kContentW - 206, 7, kPanelW, kPanelH));

    m_propsName = new Label(m_descBg);
    m_propsName->setFont(Font::systemFontOfSize(std::round(NVPropsStyle::scale(true, 10)), QFont::Bold));
    // Light on the panel's red ribbon.
    m_propsName->setTextColor(NVPropsPalette::RibbonTitle);
    m_propsName->setAlignment(Qt::AlignCenter);
    m_propsName->setNumberOfLines(0);
    m_propsName->setGeometry(frame(48, 12, 100, 20));
    m_propsImg = new ImageView(m_descBg);
    m_propsImg->setGeometry(frame(75, 34, 53, 53));

    m_scrollView = new ScrollView(m_descBg);
    m_scrollView->setGeometry(frame(23, kAreaTop, kAreaW, kAreaH));
    m_scrollView->setContentSize(m_scrollView->size());
    // A tier's lists may run past the panel's list box: a bar says they go on below. It stands
    // inside the box's tint, clear of its rounded ends and its right edge, so that it does not
    // read as a second border; a chevron at the foot would lie on the last line's longer names.
    m_scrollView->setShowsScrollIndicator(true);
    m_scrollView->setScrollIndicatorInsets(EdgeInsets{NVPropsStyle::scale(true, 5), 0, NVPropsStyle::scale(true, 5),
                                                      NVPropsStyle::scale(true, 4)});
    QWidget *area = m_scrollView->contentView();
    const QString heading = QStringLiteral("FZLanTingHeiS-H-GB");
    const QString text = QStringLiteral("FZLanTingKanHei-R-GBK");
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    m_getnowTitle = NVPropsStyle::label(area, true, heading, 8, QColor(183, 97, 12), left);
    m_getnowTitle->setGeometry(frame(5, kAreaPad, kAreaW - 8, 10));
    m_getnowDesc = NVPropsStyle::label(area, true, text, 8, QColor(164, 100, 36), Qt::AlignLeft | Qt::AlignTop, 0);
    m_getnowDesc->setGeometry(frame(12, kAreaPad + 10, kAreaW - 24, 10));
    m_getdayTitle = NVPropsStyle::label(area, true, heading, 8, QColor(183, 97, 12), left);
    m_getdayTitle->setGeometry(frame(5, kAreaPad + 20, kAreaW - 8, 10));
    m_getdayDesc = NVPropsStyle::label(area, true, text, 8, QColor(164, 100, 36), Qt::AlignLeft | Qt::AlignTop, 0);
    m_getdayDesc->setGeometry(frame(12, kAreaPad + 30, kAreaW - 24, 10));

    m_cabinet->drawActions(m_descBg, 11, 10);
    // Along the bottom of the panel: the price button left of the free one, the count above with
    // a gap, so its digits do not sit on the button's rim.
    const double y = kPanelH - 46;
    const double free = 27 + 68 + 13;
    m_cabinet->setPlaces({{kPanelW * 0.5 - 34, y, 68, 26}, {27, y, 68, 26}, {free, y, 68, 26}, {free - 60, y - 12, 128, 11}});
    m_cabinet->setTierBlock([this](NVResourceBtn *button) { showTier(button->model()); });
    m_descBg->hide();
}

void NVResourceCabinetCell::binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64)
{
    if (menuId != QLatin1String("11"))
        return;
    const auto record = menuRecord<NVResourcesPropsModel>(data, menuId);
    showDayGift(record);
    topTipLabel()->setText(record ? record->rule_1 : QString());
    const bool shown = m_cabinet->bind(record);
    m_descBg->setVisible(shown);
    setActivityEnded(!shown);
    if (!shown)
        m_ruleContent->setText(QString());
}

void NVResourceCabinetCell::showTier(const RPList &tier)
{
    m_ruleContent->setText(tier.rule_content);
    NVPropsStyle::fitOnOneLine(m_ruleContent, NVPropsStyle::font(true, QStringLiteral("FZZhengHeiS-B-GB"), 8));
    if (tier.prop_img.isEmpty())
        m_propsImg->setImageName(QString());
    else
        m_propsImg->setImageWithURL(QUrl(tier.prop_img));
    m_propsName->setText(tier.title);

    const double areaWidth = m_scrollView->width();
    // Lines are measured 30 points narrower than the area.
    const auto measure = [areaWidth](Label *label, const QString &text) {
        const auto pt = [](double length) { return NVPropsStyle::points(true, length); };
        return int(TextBlock::measure(text, label->font(), areaWidth - pt(30)).height() + pt(1));
    };
    const auto s = [](double length) { return NVPropsStyle::scale(true, length); };
    double bottom = s(kAreaPad);
    const bool hasFree = !tier.free_items.isEmpty();
    m_getnowTitle->setVisible(hasFree);
    m_getnowDesc->setVisible(hasFree);
    if (hasFree) {
        m_getnowTitle->setText(QStringLiteral("立即领取"));
        const QString text = NVTierState::itemsText(tier.free_items);
        m_getnowDesc->setText(text);
        m_getnowDesc->setGeometry(QRect(s(12), s(kAreaPad + 10), s(kAreaW - 24), measure(m_getnowDesc, text)));
        bottom = m_getnowDesc->geometry().bottom() + 1;
    }
    const bool hasDaily = !tier.items.isEmpty();
    m_getdayTitle->setVisible(hasDaily);
    m_getdayDesc->setVisible(hasDaily);
    if (hasDaily) {
        // Right under the once-only list, or at the top of the area when the tier has none.
        m_getdayTitle->setText(QStringLiteral("每日领取"));
        m_getdayTitle->setGeometry(QRect(s(5), bottom, s(kAreaW - 8), s(10)));
        const QString text = NVTierState::itemsText(tier.items);
        m_getdayDesc->setText(text);
        m_getdayDesc->setGeometry(
            QRect(s(12), m_getdayTitle->geometry().bottom() + 1, s(kAreaW - 24), measure(m_getdayDesc, text)));
        bottom = m_getdayDesc->geometry().bottom() + 1;
    }
    // The box ends under the last line that fits whole in the panel's text area, so no line
    // shows cut in half before the player scrolls.
    const int room = qRound(s(kAreaShownH));
    int whole = 0;
    for (Label *label : {m_getnowTitle, m_getnowDesc, m_getdayTitle, m_getdayDesc}) {
        if (label->isHidden())
            continue;
        const QRect place = label->geometry();
        const double line = QFontMetricsF(label->font()).lineSpacing();
        const int lines = std::max(1, int(std::lround(place.height() / line)));
        for (int i = 1; i <= lines; ++i) {
            const int lineBottom = place.top() + int(std::ceil(i * double(place.height()) / lines));
            if (lineBottom <= room)
                whole = std::max(whole, lineBottom);
        }
    }
    m_scrollView->resize(m_scrollView->width(), whole > 0 ? whole : room);
    // The area scrolls to the end of what it shows, never into an earlier tier's lines.
    m_scrollView->setContentSize(QSizeF(areaWidth, std::max<double>(bottom, m_scrollView->height())));
    m_scrollView->setContentOffset(QPointF(0, 0));
}
