#pragma once

#include "NVRightViewCell.h"
#include "NVTimeLimitGiftModel.h"

class NVTimeLimitList;
class TableView;

// The landscape pane of the time-limited gifts (menu 2): the menu's texts, the count-down to
// its next refresh and the list of packs.
class NVLimiltTimeGiftCell : public NVRightViewCell
{
    Q_OBJECT
public:
    NVLimiltTimeGiftCell();

    void binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex) override;
    using NVPropsPaneCell::binDataWithEvent;

    std::shared_ptr<NVTimeLimitGiftModel> timeLimitModel() const;
    Label *countLabel() const { return m_countLabel; }
    TableView *tableView() const;

protected:
    void drawIt() override;
    void showRecordTexts(const NVMenuReplyModel &record) override;

private:
    Label *m_countLabel = nullptr;
    NVTimeLimitList *m_list = nullptr;
};
