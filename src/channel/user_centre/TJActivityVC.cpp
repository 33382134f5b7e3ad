/*
 * Fills the base class's post list with activity cells, giving it the endpoint and the empty-list
 * text, while the base keeps the rows that cellForRowAt reads.
 */
#include "TJActivityVC.h"


#include "PointScale.h"
#include "TJActivityCell.h"
#include "TJEndpoints.h"
#include "TableView.h"

TJActivityVC::TJActivityVC(QObject *parent)
    : TJSuPostListVC(TJEndpoints::Sdkdetail_gameActivity, QStringLiteral("此游戏暂无活动，敬请期待哦~"), parent)
{
}

void TJActivityVC::viewDidLoad()
{
    TJSuPostListVC::viewDidLoad();
    _initUI();
}

void TJActivityVC::_initUI()
{
    // Registered before startList: cellForRowAt dequeues by this identifier and casts, so the
    // maker must return a TJActivityCell.
    tableView()->registerCell(TJActivityCell::kReuseIdentifier, [] { return new TJActivityCell; });
    setShowRefreshHeader(true);
    startList();
}

TableViewCell *TJActivityVC::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<TJActivityCell *>(tableView->dequeueReusableCell(TJActivityCell::kReuseIdentifier));
    cell->setDic(dataSource().value(indexPath.row).toMap());
    return cell;
}

double TJActivityVC::heightForRowAt(TableView *tableView, const IndexPath &)
{
    return TJActivityCell::heightForWidth(tableView->width(), PointScale::of(tableView));
}
