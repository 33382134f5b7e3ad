/*
 * Declares a page controller that is also its table's data source and delegate, so one object
 * holds the list of sub-accounts and answers the table's questions about rows, heights and
 * selection. TJSuUserVC creates it, hands over the avatar address and a logout callback, and then
 * pushes it. That callback leads back to TJSuUserVC::doLogout, so this page needs no pointer to
 * the one that opened it.
 */
#pragma once

#include "TJSuSubNameModel.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "ViewController.h"

#include <QList>
#include <functional>

class Button;
class ImageView;
class Label;
class TableView;

// The sub-account page of the user centre: the account's avatar and name, its sub-accounts
// with their roles, adding and renaming one, and logout.
class TJSuSubNameVC : public ViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit TJSuSubNameVC(QObject *parent = nullptr);

    // Stores the address and nothing else; an image view that already exists is not refreshed by
    // this call.
    void setIconUrl(const QString &url) { m_iconUrl = url; }
    void setLogoutBlock(std::function<void()> block) { m_logoutBlock = std::move(block); }

    void loadData();
    void addSubName();
    void addSubNameWithName(const QString &name);
    void showEditSubnameAlterWithModel(const TJSuSubNameModel &model);
    void doEditSubNameWithModel(const TJSuSubNameModel &model, const QString &nickname);
    void doLogout();

    // Returned by value: changing the returned list leaves the page's own list as it was.
    QList<TJSuSubNameModel> dataSource() const { return m_dataSource; }
    TableView *tableView() const { return m_tableView; }
    ImageView *iconView() const { return m_iconView; }
    Label *nameL() const { return m_nameL; }
    Button *addBtn() const { return m_addBtn; }
    Button *logoutBtn() const { return m_logoutBtn; }

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAt(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void _initUI();

    QString m_iconUrl;
    std::function<void()> m_logoutBlock;
    QList<TJSuSubNameModel> m_dataSource;
    // Null until assigned, and the accessors above then return null too.
    ImageView *m_iconView = nullptr;
    Label *m_nameL = nullptr;
    TableView *m_tableView = nullptr;
    Button *m_addBtn = nullptr;
    Button *m_logoutBtn = nullptr;
};
