#pragma once

#include "NVJHPropsModel.h"
#include "NVRightViewCell.h"

class NVLimitBuyList;
class TableView;

// The landscape pane of the limit-buy packs (menu 7): the menu's texts and the packs, each
// with the count-down of its offer and its price.
class NVJHLimitBuyCell : public NVRightViewCell
{
    Q_OBJECT
public:
    NVJHLimitBuyCell();

    void binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex) override;
    using NVPropsPaneCell::binDataWithEvent;

    NVLimitBuyList *list() const { return m_list; }
    TableView *tableView() const;

protected:
    void drawIt() override;
    void showRecordTexts(const NVMenuReplyModel &record) override;

private:
    NVLimitBuyList *m_list = nullptr;
};
