/*
 * Shows menu 2's record in a landscape pane and leaves the rows to an NVTimeLimitList. The
 * constructor builds that list around the pane's count label, and the list's events leave through
 * sendEvent. A bind first checks the menu id and the record, then runs the base binding, and last
 * hands the record to the list, whose answer decides whether the activity counts as ended.
 */
#include "NVLimiltTimeGiftCell.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVGiftPaneStyle.h"
#include "NVPropsStyle.h"
#include "NVTimeLimitChildCell.h"
#include "NVTimeLimitList.h"
#include "TableView.h"

NVLimiltTimeGiftCell::NVLimiltTimeGiftCell()
    : NVRightViewCell(QStringLiteral("NVLimiltTimeGiftCell"))
{
    NVLimiltTimeGiftCell::drawIt();
}

void NVLimiltTimeGiftCell::drawIt()
{
    m_countLabel = NVPropsStyle::label(this, true, QStringLiteral("FZCuYuan-M03S"), 12, QColor(242, 66, 66),
                                       Qt::AlignRight | Qt::AlignVCenter);
    m_countLabel->setGeometry(frame(280, 65, 200, 25));
    m_list = new NVTimeLimitList(this, true, m_countLabel, [this](qint64 kind, const QVariant &payload) { sendEvent(kind, payload); });
    // The table is sized by its far edges: taking x off the scaled 480 keeps its right edge at 480
    // design units, where the count label also ends (280 + 200), wherever the left line stands.
    const int x = titleLeftLine()->geometry().left();
    const int y = ruleLabel()->geometry().bottom() + 1;
    m_list->tableView()->setGeometry(QRect(x, y, int(NVPropsStyle::scale(true, 545 - 65)) - x,
                                           int(NVPropsStyle::scale(true, InsideBottom)) - y));
    keepRowsOffTheFoot(m_list->tableView(), NVTimeLimitChildCell::HeadHeight);
    dayGiftImage()->raise();
    nosetLabel()->raise();
}

std::shared_ptr<NVTimeLimitGiftModel> NVLimiltTimeGiftCell::timeLimitModel() const
{
    return m_list->timeLimitModel();
}

TableView *NVLimiltTimeGiftCell::tableView() const
{
    return m_list->tableView();
}

void NVLimiltTimeGiftCell::showRecordTexts(const NVMenuReplyModel &record)
{
    NVGiftPaneStyle::showLandscapeTexts(this, record);
}

void NVLimiltTimeGiftCell::binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex)
{
    if (menuId != QLatin1String("2"))
        return;
    const auto model = menuRecord<NVTimeLimitGiftModel>(data, menuId);
    if (!model)
        return;
    NVRightViewCell::binDataWithEvent(menuId, data, subViewIndex);
    setActivityEnded(!m_list->bind(model));
}
