#pragma once

#include "TJSuPostListVC.h"

// The game's guide posts, a page at a time (no pull-down: it loads again only when its view
// loads again); a row opens its post in the SDK's web page. An empty list shows a picture
// and "此游戏暂无攻略，敬请期待哦~". The first page of the strategy pager.
class TJStrategyVC : public TJSuPostListVC
{
    Q_OBJECT
public:
    explicit TJStrategyVC(QObject *parent = nullptr);

    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRowAt(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void _initUI();
};
