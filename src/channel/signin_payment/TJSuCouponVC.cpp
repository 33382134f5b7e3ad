/*
 * Loads the coupons on offer for the current game, lists them between a header band and a footer
 * button, and claims them on the server. The rows stay in the base class's dataSource() as variant
 * maps, and modelAt decodes one whenever a cell, a height or a claim needs it. Both kinds of claim
 * go through postClaim, which shows the messages and then runs the caller's own change to the
 * list. A single claim marks the stored map and reloads its row; claiming all empties the list.
 * _initUI builds the views, places them and starts the first load, in that order.
 */
#include "TJSuCouponVC.h"

#include "Application.h"
#include "Font.h"
#include "Label.h"
#include "PointScale.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "NetWorkManager.h"
#include "RawURL.h"
#include "ShareVale.h"
#include "SystemColor.h"
#include "TJAPICommon.h"
#include "TJEndpoints.h"
#include "TJSuCouponCell.h"
#include "TJSuMyCouponVC.h"
#include "TableView.h"
#include "TamMessage.h"
#include "Value.h"
#include "View.h"

using TJAPICommon::put;

namespace {
const QString kClaimed = QStringLiteral("领取成功");
const QString kServerError = QStringLiteral("服务器错误");
const QColor kAccent(0x61, 0x37, 0xE7);

ShareVale &store()
{
    return *ShareVale::sharedInstance();
}
} // namespace

TJSuCouponVC::TJSuCouponVC(QObject *parent)
    : TJRefreshViewController(parent)
{
}

void TJSuCouponVC::viewDidLoad()
{
    TJRefreshViewController::viewDidLoad();
    _initUI();
}

// The button is created without a parent and belongs to nobody until _initUI puts it in the
// holder. The QPointer turns null if the button is destroyed, so a later call would build a new
// one.
Button *TJSuCouponVC::navBtn()
{
    if (!m_navBtn) {
        auto *button = new Button;
        button->setFrame(QRectF(0, 0, 80, 25));
        button->setTitle(QStringLiteral("我的抵扣券"));
        button->setTitleColor(SystemColor::darkGray);
        button->setFont(Font::systemFontOfSize(14));
        connect(button, &Button::clicked, this, &TJSuCouponVC::goToMyCouponVC);
        m_navBtn = button;
    }
    return m_navBtn;
}

void TJSuCouponVC::_initUI()
{
    navTitleL()->setText(QStringLiteral("抵扣券领取"));
    navTitleL()->sizeToFit();
    auto *holder = new View;
    holder->setFrame(QRectF(0, 0, 80, 25));
    navBtn()->setParent(holder);
    // Changing a widget's parent hides it, so it has to be shown again explicitly.
    navBtn()->show();
    navigationItem()->setRightView(holder);

    auto *root = view();
    // The header: what the centre offers, and the way to the game box.
    auto *header = new View(root);
    header->setBackgroundColor(kAccent);
    m_header = header;
    auto *headerL = new Label(QStringLiteral("领取抵扣券，充值立减"), header);
    headerL->setFont(Font::systemFontOfSize(17, QFont::Bold));
    headerL->setTextColor(Qt::white);
    m_headerL = headerL;
    auto *box = new Button(header);
    box->setTitle(QStringLiteral("游戏盒子"));
    box->setTitleColor(kAccent);
    box->setFont(Font::systemFontOfSize(13));
    box->setBackgroundColor(Qt::white);
    connect(box, &Button::clicked, this, &TJSuCouponVC::goToBox);
    m_boxBtn = box;
    // The footer: claim all.
    auto *footer = new View(root);
    footer->setBackgroundColor(Qt::white);
    m_footer = footer;
    auto *all = new Button(footer);
    all->setTitle(QStringLiteral("一键领取"));
    all->setTitleColor(Qt::white);
    all->setFont(Font::systemFontOfSize(16, QFont::Medium));
    all->setBackgroundColor(kAccent);
    connect(all, &Button::clicked, this, &TJSuCouponVC::getAllCoupons);
    m_getAllBtn = all;

    tableView()->setBackgroundColor(QColor(245, 245, 245));
    // Registered before the first load: cellForRowAt casts whatever is dequeued under this
    // identifier straight to TJSuCouponCell.
    tableView()->registerCell(TJSuCouponCell::kReuseIdentifier, [] { return new TJSuCouponCell; });
    setShowRefreshHeader(true);
    // The views are placed once by hand here, so they have their frames before the first request
    // goes out.
    viewWillLayoutSubviews();
    tableViewDidTriggerHeaderRefresh();
}

// No safe-area insets on this platform, and the view starts under the navigation bar.
void TJSuCouponVC::viewWillLayoutSubviews()
{
    // Until _initUI has made the header there is nothing to place.
    if (!m_header)
        return;
    // In points, at the window's point scale.
    const PointScale::Frames at(view());
    PointScale::applyToPage(m_header, at.scale());
    PointScale::applyToPage(m_footer, at.scale());
    const double width = at.width();
    const double height = at.height();
    at(m_header, QRectF(0, 0, width, kHeaderHeight));
    // The title runs from 16 to width - 114, which leaves 10 points before the box button at width
    // - 104.
    at(m_headerL, QRectF(16, 0, width - 130, kHeaderHeight));
    // Centred in the band: (67 - 28) / 2 = 19.5 points from the top. The right edge falls at width
    // - 16, matching the title's left margin.
    at(m_boxBtn, QRectF(width - 104, (kHeaderHeight - 28) / 2, 88, 28));
    m_boxBtn->setCornerRadius(at.px(14));
    at(m_footer, QRectF(0, height - kFooterHeight, width, kFooterHeight));
    // 14 points above and below the 44-point button make up the footer's 72. The radius of 22 is
    // half the button's height, so its ends are round.
    at(m_getAllBtn, QRectF(30, 14, width - 60, 44));
    m_getAllBtn->setCornerRadius(at.px(22));
    // The list takes what the two bands leave: a view 667 points high gives it 667 - 67 - 72 =
    // 528.
    at(tableView(), QRectF(0, kHeaderHeight, width, height - kHeaderHeight - kFooterHeight));
    // The first ticket's notches stand clear of the band above the list.
    tableView()->setContentInset(EdgeInsets{at.px(7), 0, 0, 0});
}

// Asks for the whole list at once: the parameters set here hold no page number, and the rows are
// handed on as page 1.
void TJSuCouponVC::tableViewDidTriggerHeaderRefresh()
{
    QVariantMap parameters;
    put(parameters, QStringLiteral("username"), store().userName());
    parameters.insert(QStringLiteral("type"), QStringLiteral("ios"));
    put(parameters, QStringLiteral("cpsId"), store().chanelid());
    put(parameters, QStringLiteral("gid"), store().gameID());
    postPageRequest(QString::fromLatin1(TJEndpoints::Sdkdetail_couponlists), parameters, true,
                    [this](const QJsonValue &reply) {
                        // In these replies "a" is the status, where 1 means success, "b" the text
                        // for the user and "c" the payload.
                        if (TJAPICommon::status(reply, QStringLiteral("a")) != 1) {
                            TamMessage::showMessage(TJAPICommon::text(reply, QStringLiteral("b")), view());
                            // A refusal never gets to takePage, so the header refresh is ended
                            // here.
                            tableViewDidFinishTriggerHeader(true, false);
                            return;
                        }
                        const QJsonValue c = TJAPICommon::raw(reply, QStringLiteral("c"));
                        takePage(true, 1, Value::member(c, QStringLiteral("data")), QJsonValue(1), QJsonValue(1));
                    });
}

// Decodes the stored map afresh on each call, so a change to the map shows at the next call. A row
// outside the list yields an empty map instead of an invalid access.
TJSuCouponModel TJSuCouponVC::modelAt(int row) const
{
    // dataSource() is called through a non-const pointer, but the list is only read here.
    auto *self = const_cast<TJSuCouponVC *>(this);
    return Record::from<TJSuCouponModel>(QJsonObject::fromVariantMap(self->dataSource().value(row).toMap()));
}

// Posts a claim; a refusal shows the server's text, a failure "服务器错误", and a claim
// shows "领取成功" before claimed runs.
void TJSuCouponVC::postClaim(const char *path, const QVariantMap &parameters, std::function<void()> claimed)
{
    // The reply may come after the page has gone; the guarded pointer then turns null and both
    // callbacks do nothing.
    QPointer<TJSuCouponVC> self(this);
    NetWorkManager::sharedInstance().PostCouponURL(
        QString::fromLatin1(path), parameters,
        [self, claimed](const QJsonValue &reply) {
            if (!self)
                return;
            if (TJAPICommon::status(reply, QStringLiteral("a")) != 1) {
                TamMessage::showMessage(TJAPICommon::text(reply, QStringLiteral("b")), self->view());
                return;
            }
            TamMessage::showMessage(kClaimed, self->view());
            // Runs only after the check of self above, which is why the steps passed in by
            // getCoupon and getAllCoupons use their own pointer without testing it.
            claimed();
        },
        [self](const UrlResponse &) {
            if (self)
                TamMessage::showMessage(kServerError, self->view());
        });
}

// The claimed coupon is found again by its id: the list may have been reloaded meanwhile.
void TJSuCouponVC::getCoupon(int row)
{
    // Without this check a stray row would decode from an empty map and a claim would be posted
    // for no real coupon.
    if (row < 0 || row >= dataSource().size())
        return;
    const qint64 cid = modelAt(row).cid;
    QVariantMap parameters;
    parameters.insert(QStringLiteral("cid"), cid);
    put(parameters, QStringLiteral("username"), store().userName());
    QPointer<TJSuCouponVC> self(this);
    postClaim(TJEndpoints::Sdkdetail_getcoupon, parameters, [self, cid] {
        // A reference, so the change below reaches the page's own list and not a copy.
        QVariantList &rows = self->dataSource();
        // The loop doesn't stop at the first match: if an id occurs in two rows, both are marked.
        for (int i = 0; i < rows.size(); ++i) {
            if (self->modelAt(i).cid != cid)
                continue;
            // toMap() returns a copy, so the edited record has to be written back into the list
            // before the row is reloaded.
            QVariantMap record = rows.at(i).toMap();
            record.insert(QStringLiteral("is_get"), QStringLiteral("1"));
            rows[i] = record;
            self->tableView()->reloadRows({IndexPath{0, i}});
        }
    });
}

void TJSuCouponVC::getAllCoupons()
{
    QVariantMap parameters;
    put(parameters, QStringLiteral("gid"), store().gameID());
    put(parameters, QStringLiteral("username"), store().userName());
    QPointer<TJSuCouponVC> self(this);
    postClaim(TJEndpoints::Sdkdetail_getcouponall, parameters, [self] {
        // Emptied before the reload, so that numberOfRowsInSection already answers 0. The next
        // header refresh fills the list again from the server.
        self->dataSource().clear();
        self->tableView()->reloadData();
    });
}

void TJSuCouponVC::goToBox()
{
    Application::sharedApplication().openServerURL(RawURL(store().iosWapBoxUrl()));
}

void TJSuCouponVC::goToMyCouponVC()
{
    // The new page is created only when there is a navigation controller to take it.
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(new TJSuMyCouponVC, true);
}

int TJSuCouponVC::numberOfRowsInSection(TableView *, int)
{
    return int(dataSource().size());
}

TableViewCell *TJSuCouponVC::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<TJSuCouponCell *>(tableView->dequeueReusableCell(TJSuCouponCell::kReuseIdentifier));
    cell->setModel(modelAt(indexPath.row));
    return cell;
}

// Reads is_get from the stored record, so the mark set by getCoupon counts as soon as the row is
// reloaded. At a scale of 1.5 an unclaimed row is 110 * 1.5 = 165 high.
double TJSuCouponVC::heightForRowAt(TableView *, const IndexPath &indexPath)
{
    // Claimed coupons stay in the list with no height; the others' rows are in points.
    return Value::boolValue(modelAt(indexPath.row).is_get) ? 0 : TJSuCouponCell::kRowHeight * PointScale::of(view());
}

void TJSuCouponVC::didSelectRowAt(TableView *, const IndexPath &indexPath)
{
    getCoupon(indexPath.row);
}
