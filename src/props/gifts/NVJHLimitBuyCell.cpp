#include "NVJHLimitBuyCell.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVGiftPaneStyle.h"
#include "NVLimitBuyList.h"
#include "NVPropsStyle.h"
#include "TableView.h"

NVJHLimitBuyCell::NVJHLimitBuyCell()
    : NVRightViewCell(QStringLiteral("NVJHLimitBuyCell"))
{
    NVJHLimitBuyCell::drawIt();
}

void NVJHLimitBuyCell::drawIt()
{
    m_list = new NVLimitBuyList(this, true, [this](qint64 kind, const QVariant &payload) { sendEvent(kind, payload); });
    const int x = titleLeftLine()->geometry().left();
    // Two whole packs above the end ornament (341); the rest scroll in, with the list's cue.
    m_list->tableView()->setGeometry(QRect(x, frame(0, 130, 0, 0).y(), frame(0, 0, 465, 0).width(), frame(0, 0, 0, 2 * 105).height()));
    m_list->bottomTipBg()->setGeometry(frame(150, 341, 217, 8));
    m_list->nolistLabel()->setGeometry(frame(150, 180, 480, 46));
    dayGiftImage()->raise();
    nosetLabel()->raise();
}

TableView *NVJHLimitBuyCell::tableView() const
{
    return m_list->tableView();
}

void NVJHLimitBuyCell::showRecordTexts(const NVMenuReplyModel &record)
{
    NVGiftPaneStyle::showLandscapeTexts(this, record);
}

void NVJHLimitBuyCell::binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex)
{
    if (menuId != QLatin1String("7"))
        return;
    const auto model = menuRecord<NVJHPropsModel>(data, menuId);
    if (!model)
        return;
    NVRightViewCell::binDataWithEvent(menuId, data, subViewIndex);
    // An empty list is a level not reached yet, said by the pane's own notice.
    setActivityEnded(false);
    m_list->bind(model);
}
