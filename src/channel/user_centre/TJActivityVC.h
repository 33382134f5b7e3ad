#pragma once

#include "TJSuPostListVC.h"

// The game's activity posts, a page at a time, with a pull-down refresh; a row opens its
// post in the SDK's web page. An empty list shows a picture and "此游戏暂无活动，敬请期待哦~".
// A page of the welfare pager: made with new, it loads when its view first loads.
class TJActivityVC : public TJSuPostListVC
{
    Q_OBJECT
public:
    explicit TJActivityVC(QObject *parent = nullptr);

    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRowAt(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void _initUI();
};
