#include "NVPorSponsorVIPPropsCell.h"

#include "Button.h"
#include "Label.h"
#include "NVPorSponsorItemsCell.h"
#include "NVPropsStyle.h"
#include "NVSponsorTier.h"
#include "TableView.h"

namespace {

constexpr double kTierHeight = 120;

} // namespace

NVPorSponsorVIPPropsCell::NVPorSponsorVIPPropsCell()
    : NVPorContentMallCell(QStringLiteral("NVPorSponsorVIPPropsCell"))
{
    NVPorSponsorVIPPropsCell::drawIt();
}

void NVPorSponsorVIPPropsCell::drawIt()
{
    m_tableView = new TableView(this);
    // Three whole tiers above the tip plate (380 high, the list ran 21 under it); the bar shows
    // that more tiers scroll in.
    m_tableView->setGeometry(frame(40, kPlateTop - 3 * kTierHeight, 300, 3 * kTierHeight));
    m_tableView->setShowsScrollIndicator(true);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setBounces(false);
    m_tableView->setAllowsSelection(false);
    m_tableView->setRowHeight(NVPropsStyle::scale(false, kTierHeight));
    m_tableView->registerCell(QStringLiteral("NVPorSponsorItemsCell"), [] { return new NVPorSponsorItemsCell; });
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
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
