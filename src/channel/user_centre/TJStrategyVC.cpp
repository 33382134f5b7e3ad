/*
 * Supplies the guide list's path, empty text, cell and row height, while TJSuPostListVC keeps the
 * rows that cellForRowAt reads from dataSource().
 */
#include "TJStrategyVC.h"


#include "PointScale.h"
#include "TJEndpoints.h"
#include "TJStrategyCell.h"
#include "TableView.h"

TJStrategyVC::TJStrategyVC(QObject *parent)
    : TJSuPostListVC(TJEndpoints::Sdkdetail_gonglue, QStringLiteral("此游戏暂无攻略，敬请期待哦~"), parent)
{
}

void TJStrategyVC::viewDidLoad()
{
    TJSuPostListVC::viewDidLoad();
    _initUI();
}

void TJStrategyVC::_initUI()
{
    // The cell is registered before startList, because cellForRowAt dequeues by this identifier.
    tableView()->registerCell(TJStrategyCell::kReuseIdentifier, [] { return new TJStrategyCell; });
    startList();
}

double TJStrategyVC::heightForRowAt(TableView *tableView, const IndexPath &)
{
    return TJStrategyCell::heightForWidth(tableView->width(), PointScale::of(tableView));
}

TableViewCell *TJStrategyVC::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    // The cast holds because this identifier is registered with a factory that makes
    // TJStrategyCell.
    auto *cell = static_cast<TJStrategyCell *>(tableView->dequeueReusableCell(TJStrategyCell::kReuseIdentifier));
    cell->setDic(dataSource().value(indexPath.row).toMap());
    return cell;
}
