#include "TJSuOrderListVC.h"

#include "Application.h"
#include "Label.h"
#include "PointScale.h"
#include "RawURL.h"
#include "ShareVale.h"
#include "TJAPICommon.h"
#include "TJSuLook.h"
#include "TJSuOrderCell.h"
#include "TableView.h"

using TJAPICommon::put;

TJSuOrderListVC::TJSuOrderListVC(const QString &title, const char *path, QObject *parent)
    : TJRefreshViewController(parent)
    , m_title(title)
    , m_path(QString::fromLatin1(path))
{
}

void TJSuOrderListVC::viewDidLoad()
{
    TJRefreshViewController::viewDidLoad();
    _initUI();
}

void TJSuOrderListVC::_initUI()
{
    navTitleL()->setText(m_title);
    navTitleL()->sizeToFit();
    // White rows on the centre's page: the load-more line and the room under a short list lie on the page.
    tableView()->setBackgroundColor(TJSuLook::pageBackground);
    tableView()->registerCell(TJSuOrderCell::kReuseIdentifier, [] { return new TJSuOrderCell; });
    viewWillLayoutSubviews();
    tableViewDidTriggerHeaderRefresh();
}

// The view starts under the navigation bar, and the desktop has no safe-area insets.
void TJSuOrderListVC::viewWillLayoutSubviews()
{
    tableView()->setFrame(QRectF(QPointF(0, 0), view()->size()));
    PointScale::setRowHeight(tableView(), TJSuOrderCell::kRowHeight);
}

void TJSuOrderListVC::tableViewDidTriggerHeaderRefresh()
{
    loadPage(1);
}

void TJSuOrderListVC::tableViewDidTriggerFooterRefresh()
{
    loadPage(page() + 1);
}

// A page counts only once its reply comes, so a failed page is asked for again.
void TJSuOrderListVC::loadPage(int number)
{
    const bool header = number == 1;
    ShareVale &store = *ShareVale::sharedInstance();
    QVariantMap parameters;
    put(parameters, QStringLiteral("username"), store.userName());
    parameters.insert(QStringLiteral("type"), QStringLiteral("ios"));
    put(parameters, QStringLiteral("cpsId"), store.chanelid());
    parameters.insert(QStringLiteral("pagecode"), number);
    postPageRequest(m_path, parameters, header, [this, header, number](const QJsonValue &reply) {
        takeListsPage(header, number, reply);
    });
}

TJSuOrderModel TJSuOrderListVC::modelAt(int row) const
{
    auto *self = const_cast<TJSuOrderListVC *>(this);
    return Record::from<TJSuOrderModel>(QJsonObject::fromVariantMap(self->dataSource().value(row).toMap()));
}

int TJSuOrderListVC::numberOfRowsInSection(TableView *, int)
{
    return int(dataSource().size());
}

TableViewCell *TJSuOrderListVC::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<TJSuOrderCell *>(tableView->dequeueReusableCell(TJSuOrderCell::kReuseIdentifier));
    cell->setModel(modelAt(indexPath.row));
    return cell;
}

// Every row leads to the game box, where games are reserved.
void TJSuOrderListVC::didSelectRowAt(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath);
    Application::sharedApplication().openServerURL(RawURL(ShareVale::sharedInstance()->iosWapBoxUrl()));
}
