/*
 * Shows menu 2's record in a portrait pane, with an NVTimeLimitList supplying the rows. The pane
 * makes the count label and lends it to the list, and passes the list's events on through
 * sendEvent. A bind that matches the menu and finds a record goes through the base first and then
 * to the list.
 */
#include "NVPorLimiltTimeGiftCell.h"

#include "Button.h"
#include "Label.h"
#include "NVGiftPaneStyle.h"
#include "NVPropsStyle.h"
#include "NVTimeLimitList.h"
#include "TableView.h"

NVPorLimiltTimeGiftCell::NVPorLimiltTimeGiftCell()
    : NVPorContentGiftCell(QStringLiteral("NVPorLimiltTimeGiftCell"))
{
    NVPorLimiltTimeGiftCell::drawIt();
}

void NVPorLimiltTimeGiftCell::drawIt()
{
    // Set at the head of its box, which starts lower than the title's, the count stands on
    // the title's foot line rather than below it.
    m_countLabel = NVPropsStyle::label(this, false, QStringLiteral("FZCuYuan-M03S"), 12, QColor(242, 66, 66),
                                       Qt::AlignRight | Qt::AlignTop);
    m_countLabel->setGeometry(frame(190, 28, 158, 30));
    // The list receives m_countLabel by value, so the label must already be created here.
    m_list = new NVTimeLimitList(this, false, m_countLabel, [this](qint64 kind, const QVariant &payload) { sendEvent(kind, payload); });
    m_list->tableView()->setGeometry(frame(22, 95, 325, 382));
    bottomTipLabel()->setGeometry(frame(22, 482, 320, 22));
    ruleLabel()->setGeometry(frame(30, 57, 320, 40));
    dayGiftImage()->raise();
    nosetLabel()->raise();
}

std::shared_ptr<NVTimeLimitGiftModel> NVPorLimiltTimeGiftCell::timeLimitModel() const
{
    return m_list->timeLimitModel();
}

TableView *NVPorLimiltTimeGiftCell::tableView() const
{
    return m_list->tableView();
}

void NVPorLimiltTimeGiftCell::showRecordTexts(const NVMenuReplyModel &record)
{
    NVGiftPaneStyle::showPortraitTexts(this, record);
}

void NVPorLimiltTimeGiftCell::binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex)
{
    if (menuId != QLatin1String("2"))
        return;
    const auto model = menuRecord<NVTimeLimitGiftModel>(data, menuId);
    if (!model)
        return;
    NVPorContentGiftCell::binDataWithEvent(menuId, data, subViewIndex);
    // The list answers false when the activity is to be shown as ended. Asked after the base
    // binding, its answer is the last one set.
    setActivityEnded(!m_list->bind(model));
}
