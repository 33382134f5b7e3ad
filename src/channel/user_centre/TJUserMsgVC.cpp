/*
 * Lists the player's messages page by page and marks a message as read when it is opened. Both
 * refresh triggers go through loadPage, whose good replies are handed to takePage; the table then
 * reads its rows from dataSource, decoded on demand by modelAt. A tap pushes the message's web
 * page and, for an unread one, posts the mark; its reply changes the stored row, reloads it and
 * runs m_refreshBlock.
 */
#include "TJUserMsgVC.h"

#include "Label.h"
#include "NavigationController.h"
#include "PointScale.h"
#include "ShareVale.h"
#include "TJAPICommon.h"
#include "TJEndpoints.h"
#include "TJSuLook.h"
#include "TJSuWebVC.h"
#include "TJUserMsgCell.h"
#include "TableView.h"
#include "TamHrzNetTool.h"
#include "TamMessage.h"
#include "Value.h"

using TJAPICommon::put;

TJUserMsgVC::TJUserMsgVC(QObject *parent)
    : TJRefreshViewController(parent)
{
}

void TJUserMsgVC::viewDidLoad()
{
    TJRefreshViewController::viewDidLoad();
    _initUI();
}

void TJUserMsgVC::_initUI()
{
    navTitleL()->setText(QStringLiteral("消息中心"));
    navTitleL()->sizeToFit();
    // White rows on the centre's page: the load-more line and the room under a short list lie on the page.
    tableView()->setBackgroundColor(TJSuLook::pageBackground);
    tableView()->registerCell(TJUserMsgCell::kReuseIdentifier, [] { return new TJUserMsgCell; });
    // Called by hand so that the table has its frame and row height before the first page is asked
    // for.
    viewWillLayoutSubviews();
    // No pull-down: the load-more footer comes with the first page.
    tableViewDidTriggerHeaderRefresh();
}

// The view starts under the navigation bar, and the desktop has no safe-area insets.
void TJUserMsgVC::viewWillLayoutSubviews()
{
    tableView()->setFrame(QRectF(QPointF(0, 0), view()->size()));
    PointScale::setRowHeight(tableView(), TJUserMsgCell::kRowHeight);
}

void TJUserMsgVC::tableViewDidTriggerHeaderRefresh()
{
    loadPage(1);
}

void TJUserMsgVC::tableViewDidTriggerFooterRefresh()
{
    loadPage(page() + 1);
}

// A page counts only once a good reply brings it, so a failed or refused page is asked for
// again rather than skipped.
void TJUserMsgVC::loadPage(int number)
{
    // Page 1 is the header load and any other number a footer load; the flag goes along with the
    // request so that the reply ends the matching refresh.
    const bool header = number == 1;
    ShareVale &store = *ShareVale::sharedInstance();
    QVariantMap parameters;
    put(parameters, QStringLiteral("username"), store.userName());
    put(parameters, QStringLiteral("channel"), store.chanelid());
    parameters.insert(QStringLiteral("pagecode"), number);
    postPageRequest(QString::fromLatin1(TJEndpoints::Mynews_listnews), parameters, header,
                    [this, header, number](const QJsonValue &reply) {
                        // A refused reply shows the server's own text and ends the refresh without
                        // reaching takePage, so the rows stay as they are.
                        if (TJAPICommon::status(reply, QStringLiteral("a")) != 1) {
                            TamMessage::showMessage(TJAPICommon::text(reply, QStringLiteral("b")), view());
                            tableViewDidFinishTriggerHeader(header, false);
                            return;
                        }
                        takePage(header, number, TJAPICommon::raw(reply, QStringLiteral("c")),
                                 TJAPICommon::raw(reply, QStringLiteral("nowpage")),
                                 TJAPICommon::raw(reply, QStringLiteral("allnum")));
                    });
}

// Decodes the row afresh on each call, so a change written to dataSource shows at the next read.
// The const_cast is there because dataSource is called on a non-const object. A row out of range
// gives an empty map rather than a failed access.
TJUserMsgModel TJUserMsgVC::modelAt(int row) const
{
    auto *self = const_cast<TJUserMsgVC *>(this);
    return Record::from<TJUserMsgModel>(QJsonObject::fromVariantMap(self->dataSource().value(row).toMap()));
}

// Searches from the top and returns the first match, or -1 when the message is no longer in the
// list.
int TJUserMsgVC::rowOf(qint64 msgId) const
{
    auto *self = const_cast<TJUserMsgVC *>(this);
    const QVariantList &rows = self->dataSource();
    for (int row = 0; row < rows.size(); ++row) {
        if (modelAt(row).msgId == msgId)
            return row;
    }
    return -1;
}

int TJUserMsgVC::numberOfRowsInSection(TableView *, int)
{
    return int(dataSource().size());
}

TableViewCell *TJUserMsgVC::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    // The cast relies on _initUI having registered a factory for this identifier that makes
    // TJUserMsgCell.
    auto *cell = static_cast<TJUserMsgCell *>(tableView->dequeueReusableCell(TJUserMsgCell::kReuseIdentifier));
    cell->setModel(modelAt(indexPath.row));
    return cell;
}

void TJUserMsgVC::didSelectRowAt(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath);
    if (indexPath.row < 0 || indexPath.row >= dataSource().size())
        return;
    const TJUserMsgModel model = modelAt(indexPath.row);
    if (NavigationController *navigation = navigationController()) {
        auto *page = new TJSuWebVC;
        page->setName(model.title);
        page->setUrl(model.url);
        page->setIsShowSuperVc(true);
        navigation->pushViewController(page, true);
    }
    // Comes after the push, so a message already read still opens but sends no request.
    if (!Value::boolValue(model.status))
        readNewsWithModel(model, indexPath);
}

// The row is found again by the message's id when the reply comes: the list may have been
// reloaded meanwhile. One mark a message is on its way at a time, so refreshBlock runs once.
void TJUserMsgVC::readNewsWithModel(const TJUserMsgModel &model, const IndexPath &indexPath)
{
    Q_UNUSED(indexPath);
    // A second tap before the reply opens the web page again but posts no second mark.
    if (m_reading.contains(model.msgId))
        return;
    m_reading.insert(model.msgId);
    QVariantMap parameters;
    parameters.insert(QStringLiteral("id"), model.msgId);
    put(parameters, QStringLiteral("username"), ShareVale::sharedInstance()->userName());
    // The reply may come after the page is gone; the callbacks then find a null pointer and stop.
    QPointer<TJUserMsgVC> self(this);
    const qint64 msgId = model.msgId;
    TamHrzNetTool::sharedTool().PostWithURLString(
        QString::fromLatin1(TJEndpoints::Mynews_news), parameters,
        [self, msgId](const QJsonValue &reply) {
            if (!self)
                return;
            // Removed before the status is checked, so a refused mark can be sent again by the
            // next tap.
            self->m_reading.remove(msgId);
            if (TJAPICommon::status(reply, QStringLiteral("a")) != 1)
                return;
            const int row = self->rowOf(msgId);
            if (row >= 0) {
                // toMap returns a copy, so the changed record has to be written back to the list
                // before the row is reloaded.
                QVariantMap record = self->dataSource().at(row).toMap();
                record.insert(QStringLiteral("status"), QStringLiteral("1"));
                self->dataSource()[row] = record;
                self->tableView()->reloadRows({IndexPath{0, row}});
            }
            // Runs even if the row has left the list, since the server has accepted the mark. The
            // local copy stays valid should the call replace m_refreshBlock.
            const auto block = self->m_refreshBlock;
            if (block)
                block();
        },
        [self, msgId](const UrlResponse &) {
            // Without this a failed request would leave the id in the set and block every later
            // mark of that message.
            if (self)
                self->m_reading.remove(msgId);
        });
}
