#pragma once

#include "Label.h"
#include "TJRefreshViewController.h"
#include "TableView.h"
#include "TJUserMsgModel.h"

#include <QSet>
#include <functional>

// The message centre: the player's messages, a page at a time. Opening one shows its web
// page and, when it was unread, tells the server it is read; refreshBlock then runs (the
// mine page lowers its unread count).
class TJUserMsgVC : public TJRefreshViewController
{
    Q_OBJECT
public:
    explicit TJUserMsgVC(QObject *parent = nullptr);

    // Run each time the player reads an unread message.
    void setRefreshBlock(std::function<void()> block) { m_refreshBlock = std::move(block); }
    const std::function<void()> &refreshBlock() const { return m_refreshBlock; }

    TJUserMsgModel modelAt(int row) const;
    // Marks the message read on the server, then on the row that shows it.
    void readNewsWithModel(const TJUserMsgModel &model, const IndexPath &indexPath);

    void tableViewDidTriggerHeaderRefresh() override;
    void tableViewDidTriggerFooterRefresh() override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAt(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void _initUI();
    void loadPage(int number);
    int rowOf(qint64 msgId) const;

    std::function<void()> m_refreshBlock;
    // Messages whose read mark is on its way.
    QSet<qint64> m_reading;
};
