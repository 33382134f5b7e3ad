/*
 * Loads posts page by page into the base class's data source and shows a placeholder when the
 * first page leaves it empty. Both refresh triggers go through loadPage, which differs for page 1
 * and later pages just in how the reply is taken in. startList is the entry point and has to be
 * called once the view exists, since the constructor merely stores the path and the text.
 */
#include "TJSuPostListVC.h"

#include "NavigationController.h"
#include "PointScale.h"
#include "TJAPICommon.h"
#include "TJSuWebVC.h"
#include "TableView.h"
#include "Value.h"
#include "View.h"

TJSuPostListVC::TJSuPostListVC(const char *path, const QString &emptyText, QObject *parent)
    : TJRefreshViewController(parent)
    , m_path(QString::fromLatin1(path))
    , m_emptyText(emptyText)
{
}

void TJSuPostListVC::startList()
{
    static_cast<View *>(view())->setBackgroundColor(Qt::transparent);
    tableView()->setBackgroundColor(Qt::transparent);
    // Laid out before the request, so the table has its frame while the reply is awaited.
    viewWillLayoutSubviews();
    tableViewDidTriggerHeaderRefresh();
}

void TJSuPostListVC::viewWillLayoutSubviews()
{
    tableView()->setFrame(QRectF(QPointF(0, 0), view()->size()));
    // Tests the pointer instead of calling tempView(), which would create the placeholder on a
    // plain layout pass. Scaling comes before centring, so the centre is set on the final size.
    if (m_tempView) {
        PointScale::scaleFixed(m_tempView, PointScale::of(view()));
        m_tempView->setCenter(tableView()->frame().center());
    }
}

TJSuEmptyView *TJSuPostListVC::tempView()
{
    // It stays in the page's view and is shown while the list is empty.
    if (!m_tempView) {
        m_tempView = new TJSuEmptyView(m_emptyText, view());
        m_tempView->hide();
    }
    return m_tempView;
}

void TJSuPostListVC::tableViewDidTriggerHeaderRefresh()
{
    loadPage(1);
}

void TJSuPostListVC::tableViewDidTriggerFooterRefresh()
{
    // page() is the last page that counted, so the footer asks for the one after it.
    loadPage(page() + 1);
}

// A page counts only once its reply comes, so a failed page is asked for again.
void TJSuPostListVC::loadPage(int number)
{
    const bool header = number == 1;
    QVariantMap parameters;
    TJAPICommon::putPlayerGame(parameters);
    parameters.insert(QStringLiteral("type"), QStringLiteral("ios"));
    parameters.insert(QStringLiteral("pagecode"), number);
    postPageRequest(m_path, parameters, header, [this, header, number](const QJsonValue &reply) {
        takeListsPage(header, number, reply);
        // The placeholder is settled by the first page alone; a later page leaves it as it is.
        if (!header)
            return;
        if (dataSource().isEmpty()) {
            tempView()->show();
            tempView()->raise();
            // The placeholder may have been made a moment ago by tempView() and has no position
            // until this layout pass centres it.
            viewWillLayoutSubviews();
        } else if (m_tempView) {
            m_tempView->hide();
        }
    });
}

int TJSuPostListVC::numberOfRowsInSection(TableView *, int)
{
    return int(dataSource().size());
}

void TJSuPostListVC::didSelectRowAt(TableView *tableView, const IndexPath &indexPath)
{
    // Deselected before the checks, so the highlight also goes when there is no navigation
    // controller or the row is out of range and nothing opens.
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
