#pragma once

#include "NVJSuperRoleModel.h"
#include "NVMenuReplyModel.h"
#include "NVPropsPaneEvent.h"
#include "TableViewCell.h"

#include <memory>

// The one row of the portrait tier browser's right pane: the detail of one tier of a menu
// record. Its events go up to the pane unchanged.
class NVPorPrivilegeDetailCell : public TableViewCell
{
    Q_OBJECT
public:
    using TableViewCell::TableViewCell;

    virtual void setUserInfo(const NVJSuperRoleModel &userInfo) = 0;
    // The record's tier at index. An index outside its tier list shows no tier.
    virtual void bindViewWithPropsModel(const std::shared_ptr<NVMenuReplyModel> &record, qint64 index) = 0;

    NVPaneEventBlock eventHandlerBlock() const { return m_eventHandlerBlock; }
    void setEventHandlerBlock(NVPaneEventBlock block) { m_eventHandlerBlock = std::move(block); }

protected:
    // Calls the event block when it is set; the block is copied first, as what it reaches may
    // close and take this cell with it.
    void sendEvent(qint64 kind, const QVariant &payload);

private:
    NVPaneEventBlock m_eventHandlerBlock;
};
