/*
 * Feeds the limit-buy table from a copy of the record's packs and shows a notice in its place when
 * there are none. Each bind replaces the packs and forgets the old deadlines before reloading;
 * each row is then bound with the time its offer has left, so scrolling does not restart a
 * count-down. Row events pass through the list to the block given by the pane.
 */
#include "NVLimitBuyList.h"

#include "AttributedText.h"
#include "ImageView.h"
#include "Label.h"
#include "NVJHCountdown.h"
#include "NVLimitBuyChildCell.h"
#include "NVPropsStyle.h"
#include "TableView.h"

#include <QPointer>

NVLimitBuyList::NVLimitBuyList(QWidget *pane, bool landscape, NVPaneEventBlock eventBlock)
    : QObject(pane)
    , m_landscape(landscape)
    , m_eventBlock(std::move(eventBlock))
    , m_tableView(new TableView(pane))
    , m_bottomTipBg(new ImageView(landscape ? QStringLiteral("NVFUNSDK.bundle/gifts/limitbuy_bottombg")
                                            : QStringLiteral("NVFUNSDK.bundle/portrait/limitbuy_bottombg"),
                                  pane))
    , m_nolistLabel(NVPropsStyle::label(pane, landscape, QStringLiteral("FZLanTingKanHei-R-GBK"), 12,
                                        QColor(136, 98, 69), Qt::AlignLeft | Qt::AlignVCenter))
{
    // The same heights as in heightForRowAt, 105 landscape and 96 portrait; change both together.
    const double rowHeight = NVPropsStyle::scale(landscape, landscape ? 105 : 96);
    NVPropsStyle::paneList(m_tableView, rowHeight);
    const QString rowClass = landscape ? QStringLiteral("NVLimitBuyChildCell") : QStringLiteral("NVPorLimitBuyChildCell");
    if (landscape)
        m_tableView->registerCell(rowClass, [] { return new NVLimitBuyChildCell; });
    else
        m_tableView->registerCell(rowClass, [] { return new NVPorLimitBuyChildCell; });
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);

    m_bottomTipBg->setUserInteractionEnabled(true);
    AttributedText notice;
    const auto s = [landscape](double x) { return NVPropsStyle::scale(landscape, x); };
    notice.appendImage(QStringLiteral("NVFUNSDK.bundle/gifts/voucher_reco_icon"), QRectF(0, s(-20), s(46), s(46)));
    notice.append(QStringLiteral("等级尚未达到，无法激活礼包。"));
    m_nolistLabel->setAttributedText(notice);
}

void NVLimitBuyList::bind(const std::shared_ptr<NVJHPropsModel> &model)
{
    m_model = model;
    m_listArray.clear();
    // Must come before the reload: with the old deadlines kept, a fresh record's packs would go on
    // from the earlier times instead of their new lost_time.
    m_deadlines.clear();
    if (model && !model->menu_info.list.isEmpty())
        m_listArray = model->menu_info.list;
    m_nolistLabel->setVisible(m_listArray.isEmpty());
    if (!m_listArray.isEmpty())
        m_nolistLabel->lower();
    else
        m_nolistLabel->raise();
    m_tableView->reloadData();
}

int NVLimitBuyList::numberOfRowsInSection(TableView *, int)
{
    return int(m_listArray.size());
}

double NVLimitBuyList::heightForRowAt(TableView *, const IndexPath &)
{
    return NVPropsStyle::scale(m_landscape, m_landscape ? 105 : 96);
}

TableViewCell *NVLimitBuyList::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    // The cast holds because both registered classes are, or derive from, NVLimitBuyChildCell.
    auto *row = static_cast<NVLimitBuyChildCell *>(tableView->dequeueReusableCell(
        m_landscape ? QStringLiteral("NVLimitBuyChildCell") : QStringLiteral("NVPorLimitBuyChildCell")));
    if (indexPath.row >= 0 && indexPath.row < m_listArray.size()) {
        const List &pack = m_listArray.at(indexPath.row);
        // The last argument repeats the test by which binData decides to count down, time left and
        // not bought, so the two must stay in step.
        row->binData(pack, m_deadlines.resume(NVLimitBuyChildCell::countdownKey(pack), pack.lost_time,
                                              pack.lost_time >= 1 && pack.is_buy == 0));
    }
    QPointer<NVLimitBuyList> self(this);
    // Assigned on every dequeue, as the row may be new. The guarded pointer covers a row whose
    // count-down ends after the list is gone.
    row->eventHandlerBlock = [self](qint64 kind, const QVariant &payload) {
        if (self && self->m_eventBlock)
            self->m_eventBlock(kind, payload);
    };
    return row;
}
