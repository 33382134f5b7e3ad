/*
 * Places a portrait NVLimitBuyList in the pane and feeds it the records of menu 7. Other menus and
 * missing records are turned away before anything changes; otherwise the base binds first and the
 * list last.
 */
#include "NVPorJHLimitBuyCell.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVGiftPaneStyle.h"
#include "NVLimitBuyList.h"
#include "NVPropsStyle.h"
#include "TableView.h"

NVPorJHLimitBuyCell::NVPorJHLimitBuyCell()
    : NVPorContentGiftCell(QStringLiteral("NVPorJHLimitBuyCell"))
{
    NVPorJHLimitBuyCell::drawIt();
}

void NVPorJHLimitBuyCell::drawIt()
{
    // The list creates its views inside this pane, so it has to exist before they are placed.
    m_list = new NVLimitBuyList(this, false, [this](qint64 kind, const QVariant &payload) { sendEvent(kind, payload); });
    m_list->tableView()->setGeometry(frame(25, 95, 335, 360));
    m_list->bottomTipBg()->setGeometry(frame(75, 460, 217, 8));
    m_list->nolistLabel()->setGeometry(frame(80, 220, 260, 46));
    bottomTipLabel()->setGeometry(frame(22, 482, 320, 22));
    ruleLabel()->setGeometry(frame(30, 57, 320, 40));
    // Qt stacks later siblings on top, so these two are raised once the list's views exist;
    // otherwise the table could cover them.
    dayGiftImage()->raise();
    nosetLabel()->raise();
}

TableView *NVPorJHLimitBuyCell::tableView() const
{
    return m_list->tableView();
}

void NVPorJHLimitBuyCell::showRecordTexts(const NVMenuReplyModel &record)
{
    NVGiftPaneStyle::showPortraitTexts(this, record);
}

void NVPorJHLimitBuyCell::binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex)
{
    if (menuId != QLatin1String("7"))
        return;
    const auto model = menuRecord<NVJHPropsModel>(data, menuId);
    if (!model)
        return;
    NVPorContentGiftCell::binDataWithEvent(menuId, data, subViewIndex);
    // An empty list is a level not reached yet, said by the pane's own notice.
    setActivityEnded(false);
    m_list->bind(model);
}
