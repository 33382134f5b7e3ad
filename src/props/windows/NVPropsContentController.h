#pragma once

#include "NVJSuperRoleModel.h"
#include "NVMenuReplyModel.h"
#include "NVPropsPaneEvent.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "ViewController.h"

#include <QMap>
#include <QSet>

class NVPropsPaneCell;
class TableView;

// The content area of a props window: a table of one row whose cell is the pane of the
// bound menu. It requests nothing and keeps only the last binding; every event of the pane
// goes to eventHandlerBlock through a block made anew at each binding that holds the
// controller weakly.
class NVPropsContentController : public ViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    TableView *tableView();

    void setUserInfo(const NVJSuperRoleModel &userInfo) { m_userInfo = userInfo; }
    const NVJSuperRoleModel &userInfo() const { return m_userInfo; }
    QString eventID() const { return m_eventID; }
    const NVMenuTable &data() const { return m_data; }
    qint64 indexRow() const { return m_indexRow; }
    void setEventHandlerBlock(NVPaneEventBlock block) { m_eventHandlerBlock = std::move(block); }

    // Binds the pane of menuId with the menu data and the sub-view index (the mall side passes 0).
    void bindViewWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex = 0);
    // The pane's class name for a menu id: the feature pane when it is registered, else the base cell.
    QString cellClassWithEvent(const QString &menuId) const;
    // The pane showing now, or nullptr.
    NVPropsPaneCell *currentCell() const;

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;

protected:
    NVPropsContentController(bool landscape, double rowHeight, QMap<int, QString> panes);

    QWidget *loadView() override;
    // Makes the controller's base cell.
    virtual NVPropsPaneCell *makeBaseCell() const = 0;
    virtual QString baseCellClass() const = 0;
    // Hands the cell what a controller of this kind adds (the portrait select block).
    virtual void prepareCell(NVPropsPaneCell *cell);

private:
    bool m_landscape;
    double m_rowHeight;
    QMap<int, QString> m_panes; // menu id -> pane class name
    NVJSuperRoleModel m_userInfo;
    QString m_eventID;
    NVMenuTable m_data;
    qint64 m_indexRow = 0;
    NVPaneEventBlock m_eventHandlerBlock;
    QSet<QString> m_registered;
};
