/*
 * Lists the packs of one menu and keeps its countdown. bind takes the shared model, shows or hides
 * the table, reloads it and starts the countdown, whose ticks write the label and whose end sends
 * kind 1 with the menu id. Rows send their picks to storePicks, which saves them in the model and
 * reloads, so a pick reaches the screen through the model and not directly. Purchase events pass
 * through to the same event block.
 */
#include "NVTimeLimitList.h"

#include "Label.h"
#include "NVJHCountdown.h"
#include "NVPropsStyle.h"
#include "NVTimeLimitChildCell.h"
#include "TableView.h"

NVTimeLimitList::NVTimeLimitList(QWidget *pane, bool landscape, Label *countLabel, NVPaneEventBlock eventBlock)
    : QObject(pane)
    , m_pane(pane)
    , m_landscape(landscape)
    , m_countLabel(countLabel)
    , m_eventBlock(std::move(eventBlock))
    , m_tableView(new TableView(pane))
{
    NVPropsStyle::paneList(m_tableView, NVPropsStyle::scale(landscape, 100));
    m_tableView->registerCell(QStringLiteral("NVTimeLimitChildCell"),
                              [landscape] { return new NVTimeLimitChildCell(landscape); });
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

// Splits the seconds into days, hours, minutes and seconds and leaves out the parts that are zero.
// 90061 gives 1天1时1分1秒, 3600 gives only 1时, and 0 leaves just the prefix.
QString NVTimeLimitList::countText(qint64 r)
{
    const auto part = [](qint64 value, const QString &unit) {
        return value == 0 ? QString() : QString::number(value) + unit;
    };
    return QStringLiteral("倒计时：") + part(r / 86400, QStringLiteral("天")) + part((r / 3600) % 24, QStringLiteral("时"))
        + part((r / 60) % 60, QStringLiteral("分")) + part(r % 60, QStringLiteral("秒"));
}

// A null model or an empty list hides the table and returns false. The model is stored before the
// reload, because the table asks back for its rows from it.
bool NVTimeLimitList::bind(const std::shared_ptr<NVTimeLimitGiftModel> &model)
{
    m_model = model;
    const bool shown = m_model && !m_model->menu_info.list.isEmpty();
    m_tableView->setVisible(shown);
    m_tableView->reloadData();
    if (shown && m_model->menu_info.refresh_time.toDouble() > 1)
        startCountdown();
    return shown;
}

void NVTimeLimitList::startCountdown()
{
    // Copied, so the end of the countdown reports the menu it was started for even if another
    // model has been bound since.
    const QString menuId = m_model->menu_id;
    QPointer<NVTimeLimitList> self(this);
    NVJHCountdown::shareInstance()->time(
        m_model->menu_info.refresh_time.toDouble(),
        [self](double remaining) {
            if (self && self->m_countLabel)
                self->m_countLabel->setText(countText(qint64(remaining)));
        },
        [self, menuId](const QString &) {
            if (self && self->m_eventBlock)
                self->m_eventBlock(1, menuId);
        },
        countdownKey(menuId), this);
}

int NVTimeLimitList::numberOfRowsInSection(TableView *, int)
{
    return m_model ? int(m_model->menu_info.list.size()) : 0;
}

double NVTimeLimitList::heightForRowAt(TableView *, const IndexPath &)
{
    return NVPropsStyle::scale(m_landscape, 100);
}

TableViewCell *NVTimeLimitList::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    auto *row = static_cast<NVTimeLimitChildCell *>(tableView->dequeueReusableCell(QStringLiteral("NVTimeLimitChildCell")));
    // The index is checked against the current model, and an index outside the list leaves the
    // row's content as it was.
    if (m_model && indexPath.row >= 0 && indexPath.row < m_model->menu_info.list.size())
        row->binData(m_model->menu_info.list.at(indexPath.row));
    row->setTipHost(m_pane);
    QPointer<NVTimeLimitList> self(this);
    // Set on every request, as the row may be a reused one. The guarded pointer makes both blocks
    // do nothing once this list is gone.
    row->selectBlock = [self](const TLList &pack) {
        if (self)
            self->storePicks(pack);
    };
    row->eventHandlerBlock = [self](qint64 kind, const QVariant &payload) {
        if (self && self->m_eventBlock)
            self->m_eventBlock(kind, payload);
    };
    return row;
}

// Rows are reused, so a pick kept only in a row would be lost at its next bind. Just the two pick
// fields are copied into each entry with the same good_id, which leaves the rest of the entry as
// the model has it.
void NVTimeLimitList::storePicks(const TLList &pack)
{
    if (!m_model)
        return;
    for (TLList &entry : m_model->menu_info.list) {
        if (entry.good_id == pack.good_id) {
            entry.temporaryDic = pack.temporaryDic;
            entry.chooseOrder = pack.chooseOrder;
        }
    }
    m_tableView->reloadData();
}
