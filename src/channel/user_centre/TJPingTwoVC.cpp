#include "TJPingTwoVC.h"

#include "EdgeFade.h"
#include "Label.h"
#include "PointScale.h"
#include "TJEndpoints.h"
#include "TJInputView.h"
#include "TJStickerKeyboard.h"
#include "TJPingTwoCell.h"
#include "TJPingTwoHead.h"
#include "TableView.h"
#include "View.h"

TJPingTwoVC::TJPingTwoVC(QObject *parent)
    : TJPingList(parent)
{
}

void TJPingTwoVC::viewDidLoad()
{
    TJPingList::viewDidLoad();
    _initUI();
}

void TJPingTwoVC::_initUI()
{
    navTitleL()->setText(QStringLiteral("评论"));
    navTitleL()->sizeToFit();
    tableView()->registerCell(TJPingTwoCell::kReuseIdentifier, [] { return new TJPingTwoCell; });
    // No pull-down: the first page is asked for here only.
    tableViewDidTriggerHeaderRefresh();
    inputView()->setParent(view());
    inputView()->show();
    // The reply cut by the input bar fades out while more lies below.
    m_footFade = new EdgeFade(TJPingTwoCell::kBackground, view());
    layoutViews();
}

// The view starts under the navigation bar, and the desktop has no safe-area insets.
void TJPingTwoVC::layoutViews()
{
    const double w = view()->width();
    const double h = view()->height();
    const double inputH = inputView()->heightThatFits();
    inputView()->setFrame(QRectF(0, h - inputH, w, inputH));
    // The head first: the list measures it again when its width changes. The page may be laid
    // out before it stands in its window, at another scale: the head follows the one it has now.
    if (m_headView) {
        const QRect before = m_headView->geometry();
        placeHead(m_headView);
        if (m_headView->geometry() != before && tableView()->width() == qRound(w))
            tableView()->reloadData();
    }
    tableView()->setFrame(QRectF(0, 0, w, std::max(0.0, h - inputH)));
    // The scroll cue runs beside the replies, clear of the comment's reward ribbon, which the
    // head's right edge cuts.
    tableView()->setScrollIndicatorInsets({m_headView ? double(m_headView->height()) : 0.0, 0, 0, 0});
    if (m_footFade)
        m_footFade->follow(tableView(), qRound(36 * PointScale::of(view())));
    if (w > 0 && m_headModel && tableView()->tableHeaderView() != headView())
        tableView()->setTableHeaderView(headView());
}

// As wide as the page, as high as the comment's head in points at the page's scale.
void TJPingTwoVC::placeHead(TJPingTwoHead *head)
{
    const PointScale::Frames at(view());
    head->setFrame(QRectF(0, 0, view()->width(), at.px(m_headModel ? m_headModel->headH(at.width()) : 147.5)));
}

TJPingTwoHead *TJPingTwoVC::headView()
{
    if (!m_headView) {
        auto *head = new TJPingTwoHead;
        placeHead(head);
        head->setModel(m_headModel);
        head->setMyVC(this);
        m_headView = head;
    }
    return m_headView;
}

void TJPingTwoVC::doCommitWithText(const QString &text)
{
    postComment(text, m_headModel ? std::optional<qint64>(m_headModel->Id) : std::nullopt);
}

void TJPingTwoVC::loadPage(int number)
{
    loadPingPage(TJEndpoints::Sdkcomments_listscomments,
                 {{QStringLiteral("comments_id"), m_headModel ? m_headModel->Id : 0}}, number);
}

TableViewCell *TJPingTwoVC::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<TJPingTwoCell *>(tableView->dequeueReusableCell(TJPingTwoCell::kReuseIdentifier));
    cell->setModel(modelAt(indexPath.row));
    cell->setMyVC(this);
    return cell;
}

double TJPingTwoVC::heightForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    const TJPingModelRef model = modelAt(indexPath.row);
    return TJPingTwoCell::heightFor(model ? *model : TJPingModel(), tableView->width(), PointScale::of(tableView));
}
