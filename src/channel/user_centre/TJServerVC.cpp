/*
 * Fills a table with server openings fetched page by page. Loading the view registers the cell,
 * lays out the table and asks for page 1; the refresh handlers ask for page 1 again or for the
 * page after the current one. Requests go through loadPage, whose reply is handed to the base
 * class's list handling, and the table callbacks then read rows from dataSource(). The first
 * page's reply also decides whether the note stands above the rows.
 */
#include "TJServerVC.h"

#include "Label.h"
#include "PointScale.h"
#include "ShareVale.h"
#include "SystemColor.h"
#include "TJAPICommon.h"
#include "TJEndpoints.h"
#include "TJServerCell.h"
#include "TableView.h"
#include "Value.h"
#include "View.h"

using TJAPICommon::put;

const QString TJServerVC::kHeadTitle = QStringLiteral("开服说明：动态开服");
const QString TJServerVC::kHeadText =
    QStringLiteral("动态开服即上一区服玩家人数达到要求后自动开启下一区服，请以游戏内具体区服为准");

TJServerVC::TJServerVC(QObject *parent)
    : TJRefreshViewController(parent)
{
}

void TJServerVC::viewDidLoad()
{
    TJRefreshViewController::viewDidLoad();
    _initUI();
}

void TJServerVC::_initUI()
{
    static_cast<View *>(view())->setBackgroundColor(Qt::transparent);
    // cellForRowAt casts dequeued cells to TJServerCell without a check, so this factory must keep
    // making that type under this identifier.
    tableView()->registerCell(TJServerCell::kReuseIdentifier, [] { return new TJServerCell; });
    tableView()->setBackgroundColor(Qt::transparent);
    // Gives the table its frame and row height before the first request goes out.
    viewWillLayoutSubviews();
    tableViewDidTriggerHeaderRefresh();
}

void TJServerVC::viewWillLayoutSubviews()
{
    tableView()->setFrame(QRectF(QPointF(0, 0), view()->size()));
    PointScale::setRowHeight(tableView(), TJServerCell::kRowHeight);
}

View *TJServerVC::headView()
{
    // m_headView is a QPointer, so it turns null if the view is destroyed, and the next call
    // builds a new one instead of returning a dangling pointer.
    if (!m_headView) {
        // In points, at the window's point scale.
        const PointScale::Frames at(view());
        const double width = at.width();
        // The note keeps the panel's inner margin on both sides.
        constexpr double inset = 16;
        auto *head = new View;
        head->setBackgroundColor(Qt::transparent);
        auto *title = new Label(kHeadTitle, head);
        title->setTextColor(Qt::black);
        PointScale::setFont(title, 15, QFont::Medium, at.scale());
        at(title, QRectF(inset, 8, width - 2 * inset, 22));
        title->setAlignment(Qt::AlignCenter);
        auto *text = new Label(kHeadText, head);
        PointScale::setFont(text, 14, QFont::Normal, at.scale());
        text->setNumberOfLines(0);
        text->setTextColor(SystemColor::darkGray);
        text->setAlignment(Qt::AlignCenter);
        // The label measures in whole pixels, so the width goes from points to pixels and the
        // height comes back to points. Short text still gets 40 points.
        const double textHeight = qMax(40.0, at.pt(text->heightForWidth(int(at.px(width - 2 * inset)))));
        at(text, QRectF(inset, 32, width - 2 * inset, textHeight));
        // The text starts at 32 and has 4 points below it: a 40-point text gives 76, raised to 80,
        // while a 60-point text gives 96.
        at(head, QRectF(0, 0, width, qMax(80.0, 32 + textHeight + 4)));
        m_headView = head;
    }
    return m_headView;
}

void TJServerVC::tableViewDidTriggerHeaderRefresh()
{
    loadPage(1);
}

void TJServerVC::tableViewDidTriggerFooterRefresh()
{
    loadPage(page() + 1);
}

// A page counts only once its reply comes, so a failed page is asked for again.
void TJServerVC::loadPage(int number)
{
    const bool header = number == 1;
    QVariantMap parameters;
    put(parameters, QStringLiteral("gid"), ShareVale::sharedInstance()->gameID());
    parameters.insert(QStringLiteral("pagecode"), number);
    postPageRequest(QString::fromLatin1(TJEndpoints::Server_lists2), parameters, header,
                    [this, header, number](const QJsonValue &reply) {
                        // Later pages leave the header as page 1 set it; a null view takes the
                        // note away.
                        if (header) {
                            const bool dynamic = Value::boolValue(TJAPICommon::raw(reply, QStringLiteral("auto")));
                            tableView()->setTableHeaderView(dynamic ? headView() : nullptr);
                        }
                        takeListsPage(header, number, reply);
                    });
}

int TJServerVC::numberOfRowsInSection(TableView *, int)
{
    return int(dataSource().size());
}

TableViewCell *TJServerVC::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<TJServerCell *>(tableView->dequeueReusableCell(TJServerCell::kReuseIdentifier));
    // value() yields an empty variant for a row outside the list, which becomes an empty map.
    cell->setDic(dataSource().value(indexPath.row).toMap());
    return cell;
}
