/*
 * Binds one tier of a cumulative-charge record to a list of reward rows and sends the claim a row
 * asks for. A binding stores the record and the tier before it fills the rows; claimRow later
 * reads that stored state, so a claim goes out for the tier bound last.
 */
#include "NVPorTotalChargeRightCell.h"

#include "NVJHPropsGiftsViewModel.h"
#include "NVPropsStyle.h"
#include "NVTCRowList.h"
#include "NVTotalChargeClaim.h"
#include "NVTotalChargeText.h"
#include "TableView.h"

#include <QPointer>

NVPorTotalChargeRightCell::NVPorTotalChargeRightCell(const QString &reuseIdentifier)
    : NVPorPrivilegeDetailCell(reuseIdentifier)
    , m_tableView(new TableView(this))
    , m_rows(new NVTCRowList(m_tableView, false, [this](const QString &fullId) { claimRow(fullId); }))
    , m_claim(new NVTotalChargeClaim(this))
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    // As wide as its rows, inside the plate's right border.
    m_tableView->setGeometry(NVPropsStyle::frame(false, 0, 12, 275, 360));
}

NVJHPropsGiftsViewModel *NVPorTotalChargeRightCell::viewModel()
{
    // Built on first use and kept, so later claims share one view model.
    if (!m_viewModel)
        m_viewModel = new NVJHPropsGiftsViewModel(this);
    return m_viewModel;
}

void NVPorTotalChargeRightCell::bindViewWithPropsModel(const std::shared_ptr<NVMenuReplyModel> &record, qint64 index)
{
    // A null record or one of another type gives null here: the tier becomes a default one and
    // claimRow sends nothing.
    m_tcmodel = std::dynamic_pointer_cast<NVTotalChargeModel>(record);
    m_claim->bound();
    const QList<TCList> tiers = m_tcmodel ? m_tcmodel->menu_info.list : QList<TCList>();
    m_listobj = index >= 0 && index < tiers.size() ? tiers.at(index) : TCList();
    m_rows->setRows(NVTotalChargeText::rowsOf(m_listobj));
}

const QList<TCSBList> &NVPorTotalChargeRightCell::listArray() const
{
    return m_rows->rows();
}

void NVPorTotalChargeRightCell::claimRow(const QString &fullId)
{
    if (!m_tcmodel)
        return;
    // The reply may come after this cell is destroyed; the pointer then reads null and the event
    // is dropped.
    QPointer<NVPorTotalChargeRightCell> self(this);
    m_claim->claim(viewModel(), m_tcmodel->menu_id, fullId, m_listobj.ID, m_userInfo, [self](const QString &menuId) {
        if (self)
            self->sendEvent(1, menuId);
    });
}
