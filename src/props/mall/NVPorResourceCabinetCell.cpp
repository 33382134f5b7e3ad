#include "NVPorResourceCabinetCell.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVPorPropsBtn.h"
#include "NVPorResourceBtn.h"
#include "NVPropsStyle.h"
#include "ScrollView.h"

namespace {

// The tier column shows 324 of its 380 design units; the fourth tier needs it scrolled to the
// end, by 56 (58 ran past the end and cut the first tier's title across the column's top).
constexpr double kColumnHeight = 324;
constexpr double kColumnContent = 380;
constexpr double kColumnOffset = kColumnContent - kColumnHeight;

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
    m_leftScrollView->setContentSize(QSizeF(s(98), s(kColumnContent)));
    // The fourth tier lies under the column's foot until it scrolls up: the cue says so.
    m_leftScrollView->setShowsScrollIndicator(true);
    for (int i = 0; i < NVResourceCabinet::SlotCount; ++i) {
        auto *button = new NVPorResourceBtn(m_leftScrollView->contentView());
        button->setGeometry(frame(0, 95 * i, 98, 95));
        m_cabinet->addTierButton(button);
    }
    // On the column's foot, between its last tier and its ornament.
    m_moreCue = new ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/resource_more_down"), this);
    m_moreCue->setGeometry(frame(36 + 47.5 - 10, 5 + kColumnHeight + 2, 20, 14));
    connect(m_leftScrollView, &ScrollView::didScroll, this, [this] { updateMoreCue(); });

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
    // Under the panel: the free button left of the price one, the count above them with a gap.
    m_cabinet->setPlaces({{190, 325, 88, 34}, {238, 325, 88, 34}, {135, 325, 88, 34}, {130, 305, 90, 18}});
    m_cabinet->setTierBlock([this](NVResourceBtn *button) { showTier(button); });
    m_leftBg->hide();
    m_leftScrollView->hide();
    m_moreCue->hide();
    m_descBg->hide();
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
    m_moreCue->setVisible(shown);
    m_descBg->setVisible(shown);
    setActivityEnded(!shown);
    if (!shown)
        bottomTips()->setText(QString());
}

void NVPorResourceCabinetCell::showTier(NVResourceBtn *button)
{
    const bool last = button->geometry().bottom() + 1 > s(kColumnHeight);
    const QPointF offset(0, last ? s(kColumnOffset) : 0);
    // Moving content takes no tap, so the column only scrolls when it has to.
    if (m_leftScrollView->contentOffset() != offset)
        m_leftScrollView->setContentOffset(offset, true);
    const RPList &tier = button->model();
    bottomTips()->setText(tier.rule_content);
    showItems(m_getnowScrollView, tier.free_items);
    showItems(m_getdayScrollView, tier.items);
}

void NVPorResourceCabinetCell::updateMoreCue()
{
    const bool atEnd = m_leftScrollView->contentOffset().y() > 0
                       && m_leftScrollView->contentOffset().y() >= m_leftScrollView->maximumContentOffset().y() - 1;
    m_moreCue->setImageName(atEnd ? QStringLiteral("NVFUNSDK.bundle/portrait/resource_more_up")
                                  : QStringLiteral("NVFUNSDK.bundle/portrait/resource_more_down"));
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
