/*
 * Loads a paged list of comment records and posts new comments for the screens built on it.
 * loadPingPage hands an accepted reply to takePage, then syncModels turns the rows into shared
 * record objects, whose number is the table's row count. A send empties the input bar and goes
 * through the subclass's doCommitWithText, which settles the pid for postComment. An event filter
 * on the bar refits the list whenever the bar moves or resizes.
 */
#include "TJPingList.h"

#include "Label.h"
#include "TJAPICommon.h"
#include "TJInputView.h"
#include "TJStickerKeyboard.h"
#include "TableView.h"
#include "TJEndpoints.h"
#include "TamHrzNetTool.h"
#include "TamMessage.h"
#include "Value.h"
#include "View.h"

#include <QPointer>

TJPingList::TJPingList(QObject *parent)
    : TJRefreshViewController(parent)
{
}

void TJPingList::loadPingPage(const char *path, QVariantMap fields, int number)
{
    const bool header = number == 1;
    TJAPICommon::putPlayerGame(fields);
    fields.insert(QStringLiteral("pagecode"), number);
    postPageRequest(QString::fromLatin1(path), fields, header, [this, header, number](const QJsonValue &reply) {
        // With a status other than 1 the current records stay as they are; the refresh still has
        // to be ended here, because takePage is not reached.
        if (TJAPICommon::status(reply, QStringLiteral("a")) != 1) {
            TamMessage::showMessage(TJAPICommon::text(reply, QStringLiteral("b")), view());
            tableViewDidFinishTriggerHeader(header, false);
            return;
        }
        const QJsonValue page = TJAPICommon::raw(reply, QStringLiteral("c"));
        takePage(header, number, Value::member(page, QStringLiteral("lists")),
                 Value::member(page, QStringLiteral("now_page")), Value::member(page, QStringLiteral("total_page")));
        syncModels(header);
    });
}

void TJPingList::syncModels(bool header)
{
    if (header)
        m_models.clear();
    const QVariantList &rows = dataSource();
    // Starts at the first row without a record: with 10 records and 20 rows, rows 10 to 19 are
    // converted. Earlier records stay the same objects, so their likes and measured heights
    // survive. A row that is no object adds a null, which keeps record and row indexes aligned.
    for (qsizetype row = m_models.size(); row < rows.size(); ++row)
        m_models.append(TJPingModels::fromRow(rows.at(row)));
}

void TJPingList::postComment(const QString &text, std::optional<qint64> pid)
{
    QVariantMap fields;
    TJAPICommon::putPlayerGame(fields);
    // An empty input still sends its field, as an empty text.
    TJAPICommon::putField(fields, QStringLiteral("content"), text);
    // Tests presence, not value: a pid of 0 is still sent.
    if (pid)
        fields.insert(QStringLiteral("pid"), *pid);
    // The reply may come after the screen is gone, so both callbacks hold weak pointers and check
    // them.
    QPointer<QWidget> shownIn(view());
    QPointer<TJInputView> bar(m_inputView);
    TamHrzNetTool::sharedTool().PostWithURLString(
        QString::fromLatin1(TJEndpoints::Sdkcomments_commit), fields,
        [shownIn](const QJsonValue &reply) {
            if (shownIn)
                TamMessage::showMessage(TJAPICommon::text(reply, QStringLiteral("b")), shownIn);
        },
        [shownIn, bar, text](const UrlResponse &) {
            if (shownIn)
                TamMessage::showMessage(TJAPICommon::kServerError, shownIn);
            // The bar was emptied for the post: what did not go out is not lost.
            if (bar)
                bar->putBackText(text);
        });
}

void TJPingList::tableViewDidTriggerFooterRefresh()
{
    if (page() >= totalPage()) {
        tableViewDidFinishTriggerHeader(false, false);
        return;
    }
    loadPage(page() + 1);
}

void TJPingList::viewDidAppear(bool animated)
{
    TJRefreshViewController::viewDidAppear(animated);
    layoutViews();
}

TJInputView *TJPingList::inputView()
{
    if (!m_inputView) {
        auto *bar = new TJInputView;
        bar->setDelegate(this);
        bar->installEventFilter(this);
        m_inputView = bar;
    }
    return m_inputView;
}

bool TJPingList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_inputView && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        keepListAboveInput();
    return TJRefreshViewController::eventFilter(watched, event);
}

void TJPingList::keepListAboveInput()
{
    TableView *table = tableView();
    if (!m_inputView || m_inputView->parentWidget() != table->parentWidget())
        return;
    // With the table at y 84 and 500 high, a bar moving from 584 to 564 gives bottom 564, shrink
    // 20 and a new height of 480. A bar moving down gives a negative shrink and the list grows.
    const double bottom = qMax(table->y(), m_inputView->y());
    const double shrink = table->y() + table->height() - bottom;
    if (shrink == 0)
        return;
    // The list's foot stays where it was above the bar: a bar that grows over the last rows
    // (the loaded-all note) lifts them with it instead of covering them.
    const QPointF offset = table->contentOffset();
    table->setFrame(QRectF(table->x(), table->y(), table->width(), bottom - table->y()));
    const double least = table->minimumContentOffset().y();
    const double most = table->maximumContentOffset().y();
    // The inner qMax keeps the range valid when the content is too short to scroll.
    table->setContentOffset(QPointF(offset.x(), qBound(least, offset.y() + shrink, qMax(least, most))));
}

void TJPingList::inputViewDidClickSendButton(TJInputView *inputView)
{
    const QString text = inputView->plainText();
    inputView->clearText();
    doCommitWithText(text);
}

int TJPingList::numberOfRowsInSection(TableView *, int)
{
    return int(m_models.size());
}
