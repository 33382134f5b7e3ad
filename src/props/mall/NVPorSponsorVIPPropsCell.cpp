#include "NVPorSponsorVIPPropsCell.h"

#include "Button.h"
#include "EdgeCue.h"
#include "Label.h"
#include "NVPorSponsorItemsCell.h"
#include "NVPropsStyle.h"
#include "NVPropsTabBand.h"
#include "NVSponsorTier.h"
#include "TableView.h"

namespace {

constexpr double kTierHeight = 120;
// The band on the plate, between its rail and its tip, where the chevron for tiers below stands.
constexpr double kBelowCueTop = 11;
constexpr double kBelowCueHeight = 14;

} // namespace

NVPorSponsorVIPPropsCell::NVPorSponsorVIPPropsCell()
    : NVPorContentMallCell(QStringLiteral("NVPorSponsorVIPPropsCell"))
{
    NVPorSponsorVIPPropsCell::drawIt();
}

void NVPorSponsorVIPPropsCell::drawIt()
{
    m_tableView = new TableView(this);
    // Three whole tiers above the tip plate (380 high, the list ran 21 under it), with no
    // scroll bar; the chevrons say where more tiers lie.
    m_tableView->setGeometry(frame(40, kPlateTop - 3 * kTierHeight, 300, 3 * kTierHeight));
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setBounces(false);
    m_tableView->setAllowsSelection(false);
    m_tableView->setRowHeight(NVPropsStyle::scale(false, kTierHeight));
    m_tableView->registerCell(QStringLiteral("NVPorSponsorItemsCell"), [] { return new NVPorSponsorItemsCell; });
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    // Below, the tiers run on under the plate: that chevron stands on the plate, under its rail,
    // clear of the tier cards; above, the rows leave no band, so it stands just inside the top.
    const EdgeCue::Look look = NVPropsTabBand::cueLook(qRound(NVPropsStyle::scale(false, NVPropsTabBand::CueDepth)));
    m_moreAbove = new EdgeCue(EdgeCue::Edge::Top, look, this);
    m_moreBelow = new EdgeCue(EdgeCue::Edge::Bottom, look, this);
    connect(m_tableView, &ScrollView::didScroll, this, &NVPorSponsorVIPPropsCell::placeCues);
    connect(m_tableView, &ScrollView::contentSizeChanged, this, &NVPorSponsorVIPPropsCell::placeCues);
    dayGiftImage()->raise();
    nosetLabel()->raise();
}

void NVPorSponsorVIPPropsCell::showRecordTexts(const NVMenuReplyModel &record)
{
    bottomTips()->setText(record.rule_2);
}

void NVPorSponsorVIPPropsCell::binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex)
{
    if (menuId != QLatin1String("14"))
        return;
    m_model = std::dynamic_pointer_cast<NVResourcesPropsModel>(data.value(menuId));
    if (!m_model)
        return;
    NVPorContentMallCell::binDataWithEvent(menuId, data, subViewIndex);

    m_welfarecellArray = m_model->menu_info.list;
    m_deadlines.clear();
    m_tableView->setVisible(!m_welfarecellArray.isEmpty());
    if (!m_welfarecellArray.isEmpty())
        m_tableView->reloadData();
    placeCues();
}

void NVPorSponsorVIPPropsCell::placeCues()
{
    const bool shown = !m_tableView->isHidden();
    const double at = m_tableView->contentOffset().y();
    const QRect table = m_tableView->geometry();
    m_moreAbove->place(table, shown && at > m_tableView->minimumContentOffset().y() + 1, 0);
    const QRect band = frame(40, kPlateTop + kBelowCueTop, 300, kBelowCueHeight);
    m_moreBelow->place(band, shown && at < m_tableView->maximumContentOffset().y() - 1, band.height());
}

int NVPorSponsorVIPPropsCell::numberOfRowsInSection(TableView *, int)
{
    return int(m_welfarecellArray.size());
}

double NVPorSponsorVIPPropsCell::heightForRowAt(TableView *, const IndexPath &)
{
    return NVPropsStyle::scale(false, kTierHeight);
}

TableViewCell *NVPorSponsorVIPPropsCell::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    auto *row = static_cast<NVPorSponsorItemsCell *>(tableView->dequeueReusableCell(QStringLiteral("NVPorSponsorItemsCell")));
    if (indexPath.row >= 0 && indexPath.row < m_welfarecellArray.size()) {
        const RPList &tier = m_welfarecellArray.at(indexPath.row);
        row->bindWithModel(tier, m_deadlines.resume(NVSponsorTier::countdownKey(tier), tier.free_times,
                                                    NVSponsorTier::countsDown(tier)));
    }
    row->descBg()->reportTo(this, [this](qint64 kind, const QVariant &payload) { sendEvent(kind, payload); });
    return row;
}
