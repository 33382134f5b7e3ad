#include "NVPorResourceCabinetCell.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVPorPropsBtn.h"
#include "NVPorResourceBtn.h"
#include "NVPropsStyle.h"
#include "NVPropsTabBand.h"
#include "ScrollView.h"

namespace {

// The tier column is 339 design units high, down to its art's ornament: three whole tiers of
// 95 between two blank bands, the fourth out of sight until the column scrolls to it.
constexpr double kColumnHeight = 339;
constexpr double kTierPitch = 95;

double s(double length)
{
    return NVPropsStyle::scale(false, length);
}

} // namespace

NVPorResourceCabinetCell::NVPorResourceCabinetCell()
    : NVPorContentMallCell(QStringLiteral("NVPorResourceCabinetCell"))
    , m_cabinet(new NVResourceCabinet(this))
{
    NVPorResourceCabinetCell::drawIt();
}

void NVPorResourceCabinetCell::drawIt()
{
    NVPorContentMallCell::drawIt();
    m_leftBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/bg_resource"), this);
    m_leftBg->setUserInteractionEnabled(true);
    // The column's art ends at the tip plate's top (374 high it ran 18 under the plate).
    m_leftBg->setGeometry(frame(36, 5, 95, kPlateTop - 5));

    m_leftScrollView = new ScrollView(this);
    m_leftScrollView->setGeometry(frame(36, 5, 98, kColumnHeight));
    m_leftScrollView->setContentSize(QSizeF(s(98), s(kTierPitch * NVResourceCabinet::SlotCount)));
    for (int i = 0; i < NVResourceCabinet::SlotCount; ++i) {
        auto *button = new NVPorResourceBtn(m_leftScrollView->contentView());
        button->setGeometry(frame(0, kTierPitch * i, 98, kTierPitch));
        m_cabinet->addTierButton(button);
    }
    // No tier shows cut: the column shows whole tiers between its bands, and a chevron in the
    // band at the end past which tiers lie hidden, as the tab menus do.
    NVPropsTabBand::keepWholeTabs(m_leftScrollView, false, true, s(kTierPitch), 0);
    NVPropsTabBand::showCues(m_leftScrollView, false);

    m_descBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/bg_shopprop"), this);
    m_descBg->setUserInteractionEnabled(true);
    m_descBg->setGeometry(frame(135, 28, 205, 280));
    m_getnowScrollView = new ScrollView(m_descBg);
    m_getnowScrollView->setGeometry(frame(32, 30, 160, 68));
    m_getnowScrollView->setContentSize(QSizeF(s(155), s(68)));
    m_getdayScrollView = new ScrollView(m_descBg);
    m_getdayScrollView->setGeometry(frame(32, 125, 160, 135));
    m_getdayScrollView->setContentSize(QSizeF(s(160), s(135)));

    m_cabinet->drawActions(this, 13, 13);
    // Under the panel: the free button left of the price one, the count above them, midway
    // between the panel's art (it ends 8 units above its frame's foot) and the buttons.
    m_cabinet->setPlaces({{190, 325, 88, 34}, {238, 325, 88, 34}, {135, 325, 88, 34}, {130, 303, 90, 18}});
    m_cabinet->setTierBlock([this](NVResourceBtn *button) { showTier(button); });
    m_leftBg->hide();
    m_leftScrollView->hide();
    m_descBg->hide();
    // Centred on the tip's box, as its line would stand.
    m_plateRest = new ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/plate_rest"), bottomBg());
    m_plateRest->setGeometry(frame(87, 38, 160, 14));
    m_plateRest->hide();
    dayGiftImage()->raise();
}

void NVPorResourceCabinetCell::binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64)
{
    if (menuId != QLatin1String("11"))
        return;
    const auto record = menuRecord<NVResourcesPropsModel>(data, menuId);
    showDayGift(record);
    const bool shown = m_cabinet->bind(record);
    // Without tiers the whole store goes, the tier column with it.
    m_leftBg->setVisible(shown);
    m_leftScrollView->setVisible(shown);
    m_descBg->setVisible(shown);
    setActivityEnded(!shown);
    // The plate holds the chosen tier's rule; with no tier it shows its ornament instead of
    // standing empty under the ended line.
    m_plateRest->setVisible(!shown);
    if (!shown)
        bottomTips()->setText(QString());
}

void NVPorResourceCabinetCell::showTier(NVResourceBtn *button)
{
    // The column rests on its first three tiers, or on its last three for the fourth.
    const bool last = m_cabinet->welfarecellArray().indexOf(button) == NVResourceCabinet::SlotCount - 1;
    const QPointF offset = last ? m_leftScrollView->maximumContentOffset() : m_leftScrollView->minimumContentOffset();
    // Moving content takes no tap, so the column only scrolls when it has to.
    if (m_leftScrollView->contentOffset() != offset)
        m_leftScrollView->setContentOffset(offset, true);
    const RPList &tier = button->model();
    bottomTips()->setText(tier.rule_content);
    showItems(m_getnowScrollView, tier.free_items);
    showItems(m_getdayScrollView, tier.items);
}

void NVPorResourceCabinetCell::showItems(ScrollView *area, const QList<Items> &items)
{
    QWidget *content = area->contentView();
    for (QWidget *tile : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete tile;
    if (items.isEmpty())
        return;
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto *tile = new NVPorPropsBtn(content);
        tile->setGeometry(frame(52 * (i % 3), 65 * (i / 3), 52, 65));
        tile->setUserInteractionEnabled(false);
        tile->setModel(items[i]);
        tile->show();
    }
    area->setContentSize(QSizeF(s(160), s(65 * (items.size() / 3) + 65)));
}
