#pragma once

#include "NVJHPropsModel.h"
#include "NVJSuperRoleModel.h"
#include "NVPropsPaneEvent.h"
#include "NVTotalChargeModel.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "ViewController.h"

#include <functional>
#include <memory>

class NVPorPrivilegeDetailCell;
class TableView;

// The right pane of a portrait tier browser: one row, the detail cell of the chosen tier.
// Types 3, 4 and 5 show an NVPorPrivilegeRightCell of the props record, every other type an
// NVPorTotalChargeRightCell of the cumulative-charge record; the owner registers the one it
// uses. The cell's events go to eventHandlerBlock unchanged.
class NVPorPrivilegeRightVc : public ViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    NVPorPrivilegeRightVc() = default;

    static QString cellClassForType(qint64 type);
    // Detail cells of className are made by make.
    void registerDetailCell(const QString &className, std::function<NVPorPrivilegeDetailCell *()> make);

    std::shared_ptr<NVJHPropsModel> propsmodel() const { return m_propsmodel; }
    std::shared_ptr<NVTotalChargeModel> tcmodel() const { return m_tcmodel; }
    qint64 type() const { return m_type; }
    qint64 currentindex() const { return m_currentindex; }
    const NVJSuperRoleModel &userInfo() const { return m_userInfo; }
    void setUserInfo(const NVJSuperRoleModel &userInfo) { m_userInfo = userInfo; }
    NVPaneEventBlock eventHandlerBlock() const { return m_eventHandlerBlock; }
    void setEventHandlerBlock(NVPaneEventBlock block) { m_eventHandlerBlock = std::move(block); }

    // Keeps the record (as propsmodel for types 3 to 5, else as tcmodel), the type and the
    // tier index, and shows that tier again.
    void bindViewWithPropsModel(const std::shared_ptr<NVMenuReplyModel> &record, qint64 type, qint64 index);

    TableView *tableView();
    // The detail cell in sight, or nullptr.
    NVPorPrivilegeDetailCell *detailCell();

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;

protected:
    QWidget *loadView() override;

private:
    std::shared_ptr<NVJHPropsModel> m_propsmodel;
    std::shared_ptr<NVTotalChargeModel> m_tcmodel;
    qint64 m_type = 0;
    qint64 m_currentindex = 0;
    NVJSuperRoleModel m_userInfo;
    NVPaneEventBlock m_eventHandlerBlock;
};
