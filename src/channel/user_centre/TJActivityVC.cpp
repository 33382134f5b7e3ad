#include "TJActivityVC.h"

#include "NavigationController.h"
#include "TJAPICommon.h"
#include "TJActivityCell.h"
#include "TJEndpoints.h"
#include "TJSuEmptyView.h"
#include "TJSuWebVC.h"
#include "TableView.h"
#include "Value.h"
#include "View.h"

using TJAPICommon::putPlayerGame;

TJActivityVC::TJActivityVC(QObject *parent)
    : TJRefreshViewController(parent)
{
}

void TJActivityVC::viewDidLoad()
{
    TJRefreshViewController::viewDidLoad();
    _initUI();
}

void TJActivityVC::_initUI()
{
    static_cast<View *>(view())->setBackgroundColor(Qt::transparent);
    tableView()->registerCell(TJActivityCell::kReuseIdentifier, [] { return new TJActivityCell; });
    tableView()->setBackgroundColor(Qt::transparent);
    setShowRefreshHeader(true);
    viewWillLayoutSubviews();
    tableViewDidTriggerHeaderRefresh();
}

void TJActivityVC::viewWillLayoutSubviews()
{
    tableView()->setFrame(QRectF(QPointF(0, 0), view()->size()));
    if (m_tempView)
        m_tempView->setCenter(tableView()->frame().center());
}

TJSuEmptyView *TJActivityVC::tempView()
{
    // It stays in the page's view and is shown while the list is empty.
    if (!m_tempView) {
        m_tempView = new TJSuEmptyView(QStringLiteral("此游戏暂无活动，敬请期待哦~"), view());
        m_tempView->hide();
    }
    return m_tempView;
}

void TJActivityVC::tableViewDidTriggerHeaderRefresh()
{
    loadPage(1);
}

void TJActivityVC::tableViewDidTriggerFooterRefresh()
{
    loadPage(page() + 1);
}

// A page counts only once its reply comes, so a failed page is asked for again.
void TJActivityVC::loadPage(int number)
{
    const bool header = number == 1;
    QVariantMap parameters;
    putPlayerGame(parameters);
    parameters.insert(QStringLiteral("type"), QStringLiteral("ios"));
    parameters.insert(QStringLiteral("pagecode"), number);
    postPageRequest(QString::fromLatin1(TJEndpoints::Sdkdetail_gameActivity), parameters, header,
                    [this, header, number](const QJsonValue &reply) {
                        takeListsPage(header, number, reply);
                        if (!header)
                            return;
                        if (dataSource().isEmpty()) {
                            tempView()->show();
                            tempView()->raise();
                            viewWillLayoutSubviews();
                        } else if (m_tempView) {
                            m_tempView->hide();
                        }
                    });
}

int TJActivityVC::numberOfRowsInSection(TableView *, int)
{
    return int(dataSource().size());
}

TableViewCell *TJActivityVC::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<TJActivityCell *>(tableView->dequeueReusableCell(TJActivityCell::kReuseIdentifier));
    cell->setDic(dataSource().value(indexPath.row).toMap());
    return cell;
}

double TJActivityVC::heightForRowAt(TableView *tableView, const IndexPath &)
{
    return TJActivityCell::heightForWidth(tableView->width());
}

void TJActivityVC::didSelectRowAt(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath);
    NavigationController *navigation = navigationController();
    if (!navigation || indexPath.row < 0 || indexPath.row >= dataSource().size())
        return;
    auto *page = new TJSuWebVC;
    page->setName(QString());
    page->setUrl(Value::text(dataSource().at(indexPath.row).toMap().value(QStringLiteral("openurl"))));
    page->setIsShowSuperVc(true);
    navigation->pushViewController(page, true);
}
