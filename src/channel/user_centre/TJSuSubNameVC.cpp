/*
 * Lists the account's sub-accounts and lets the user add one, rename one or log out. The server
 * holds the list: a successful add or rename calls loadData again instead of editing m_dataSource.
 * The fold state is the exception, kept locally in m_dataSource, where both the cells and the row
 * heights read it. The page is data source and delegate of its own table, and asynchronous
 * callbacks hold it through a QPointer.
 */
#include "TJSuSubNameVC.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "ModalActivityIndicator.h"
#include "NetWorkManager.h"
#include "PointScale.h"
#include "ShareVale.h"
#include "TJAPICommon.h"
#include "TJEndpoints.h"
#include "TJSuLook.h"
#include "TJSuSuNameCell.h"
#include "TJSubNameAlert.h"
#include "TableView.h"
#include "TamMessage.h"
#include "UIColorPymExtention.h"
#include "UIImageViewTJExtension.h"
#include "Value.h"
#include "View.h"

#include <QPointer>

namespace {
const QColor kPurple = UIColorPymExtention::colorWithHexString(QStringLiteral("#6137E7"));

// The fields that the list and rename requests have in common; each adds its own to the returned
// map. Adding a sub-account uses different keys and does not start from here.
QVariantMap accountAndGame()
{
    ShareVale *store = ShareVale::sharedInstance();
    QVariantMap p;
    TJAPICommon::put(p, QStringLiteral("username"), store->userName());
    TJAPICommon::put(p, QStringLiteral("gid"), store->gameID());
    TJAPICommon::put(p, QStringLiteral("appid"), store->appID());
    return p;
}

// The page's action in the accent; a quiet one (logout) plain on a white card like the rows.
Button *wideButton(QWidget *parent, const QString &title, bool primary)
{
    auto *b = new Button(parent);
    b->setTitle(title);
    PointScale::setFont(b, 15);
    b->setTitleColor(primary ? QColor(Qt::white) : TJSuLook::quietText);
    b->setBackgroundColor(primary ? kPurple : QColor(Qt::white));
    b->setClipsToBounds(true);
    return b;
}
} // namespace

TJSuSubNameVC::TJSuSubNameVC(QObject *parent)
    : ViewController(parent)
{
}

void TJSuSubNameVC::viewDidLoad()
{
    ViewController::viewDidLoad();
    _initUI();
}

void TJSuSubNameVC::_initUI()
{
    setTitle(QStringLiteral("小号管理"));
    auto *page = qobject_cast<View *>(view());
    page->setBackgroundColor(TJSuLook::pageBackground);
    m_iconView = new ImageView(page);
    m_iconView->setClipsToBounds(true);
    UIImageViewTJExtension::setGameIconWithUrlStr(m_iconView, m_iconUrl, QStringLiteral("tj_noPic.png"));
    m_nameL = new Label(ShareVale::sharedInstance()->userName(), page);
    PointScale::setFont(m_nameL, 16, QFont::Medium);
    m_nameL->setTextColor(QColor(0x33, 0x33, 0x33));
    m_tableView = new TableView(page);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->registerCell(TJSuSuNameCell::kReuseIdentifier, [] { return new TJSuSuNameCell; });
    m_addBtn = wideButton(page, QStringLiteral("添加小号"), true);
    m_logoutBtn = wideButton(page, QStringLiteral("退出登录"), false);
    connect(m_addBtn, &Button::clicked, this, &TJSuSubNameVC::addSubName);
    connect(m_logoutBtn, &Button::clicked, this, &TJSuSubNameVC::doLogout);
    // Places the views before the request goes out, so the page is already complete while the list
    // is still empty.
    viewWillLayoutSubviews();
    loadData();
}

void TJSuSubNameVC::viewWillLayoutSubviews()
{
    // A layout pass can come before _initUI has made the views; there is nothing to place yet.
    if (!m_tableView)
        return;
    // In points, at the window's point scale.
    const PointScale::Frames at(view());
    PointScale::applyFonts(view(), at.scale());
    const double w = at.width();
    const double h = at.height();
    at(m_iconView, QRectF(20, 16, 60, 60));
    // Half of the icon's 60 points, which makes it a circle.
    m_iconView->setCornerRadius(at.px(30));
    at(m_nameL, QRectF(92, 16, w - 112, 60));
    // The list fills the column down to the page's actions, which stand at its foot as a
    // page's closing actions do: a short list leaves no blank band under the buttons.
    const double listTop = 92;
    // The 106 points taken off are two buttons of 40, the gap of 10 and the foot of 16. With h =
    // 600 the buttons start at 494 and the list gets 494 - 12 - 92 = 390. With h = 200 the floor
    // of 112 wins, leaving the list 8 points and letting the buttons run past the foot.
    const double buttonsTop = qMax(listTop + 20, h - 16 - 40 - 10 - 40);
    const double listHeight = qMax(0.0, buttonsTop - 12 - listTop);
    // A pixel of room under the rows: each row snaps to whole pixels on its own, and the last
    // card's edge is not cut where their sum rounds up.
    m_tableView->setFrame(QRectF(0, at.px(listTop), view()->width(), at.px(listHeight) + 1));
    at(m_addBtn, QRectF(15, buttonsTop, w - 30, 40));
    at(m_logoutBtn, QRectF(15, buttonsTop + 50, w - 30, 40));
    for (Button *b : {m_addBtn, m_logoutBtn})
        b->setCornerRadius(at.px(20));
}

void TJSuSubNameVC::loadData()
{
    QVariantMap p = accountAndGame();
    TJAPICommon::put(p, QStringLiteral("cpsId"), ShareVale::sharedInstance()->chanelid());
    // The reply may come after the page is gone; the pointer then reads null and the callback does
    // nothing.
    QPointer<TJSuSubNameVC> self(this);
    NetWorkManager::sharedInstance().PostCouponURL(
        QString::fromLatin1(TJEndpoints::Sdkhome_myxiaohao), p,
        [self](const QJsonValue &reply) {
            if (!self || TJAPICommon::status(reply, QStringLiteral("a")) != 1)
                return;
            // The whole list is replaced, and isShow is not among the record's listed fields, so
            // rows come back folded after each load. The assignment has to precede reloadData,
            // which asks this page for its rows again. A status other than 1 leaves the old list
            // standing.
            self->m_dataSource = Record::listFrom<TJSuSubNameModel>(Value::member(reply, QStringLiteral("c")));
            self->m_tableView->reloadData();
            self->viewWillLayoutSubviews();
        },
        [self](const UrlResponse &) {
            if (self)
                TamMessage::showMessage(TJAPICommon::kServerError, self->view());
        });
}

void TJSuSubNameVC::addSubName()
{
    QPointer<TJSuSubNameVC> self(this);
    TJSubNameAlert::present(this, QStringLiteral("添加新小号"), view(), [self](const QString &name) {
        if (self)
            self->addSubNameWithName(name);
    });
}

void TJSuSubNameVC::addSubNameWithName(const QString &name)
{
    // Each request shown here must end in a hide, which is why both the reply and the failure
    // callback contain one.
    ModalActivityIndicator::show(view());
    ShareVale *store = ShareVale::sharedInstance();
    // Exactly these five fields.
    QVariantMap p;
    TJAPICommon::put(p, QStringLiteral("z"), store->userName());
    TJAPICommon::put(p, QStringLiteral("c"), store->gameID());
    TJAPICommon::put(p, QStringLiteral("e"), store->chanelid());
    TJAPICommon::put(p, QStringLiteral("f"), store->appID());
    TJAPICommon::put(p, QStringLiteral("x"), name);
    QPointer<TJSuSubNameVC> self(this);
    NetWorkManager::sharedInstance().PostCouponURL(
        QString::fromLatin1(TJEndpoints::Login_addxiaohao), p,
        [self](const QJsonValue &reply) {
            if (!self)
                return;
            // Hidden before the status is looked at, so that a refusal clears the indicator as
            // well as a success.
            ModalActivityIndicator::hide(self->view());
            // This reply carries its status and message under "code" and "msg", while the list and
            // rename replies use "a" and "b".
            if (TJAPICommon::status(reply, QStringLiteral("code")) == 1)
                self->loadData();
            else
                TamMessage::showMessage(QStringLiteral("小号%1").arg(TJAPICommon::text(reply, QStringLiteral("msg"))),
                                        self->view());
        },
        [self](const UrlResponse &) {
            if (self)
                ModalActivityIndicator::hide(self->view());
        });
}

void TJSuSubNameVC::showEditSubnameAlterWithModel(const TJSuSubNameModel &model)
{
    QPointer<TJSuSubNameVC> self(this);
    // The record is captured by value: the list may be reloaded while the alert is open, and a
    // reference or row number could then point at something else.
    TJSubNameAlert::present(this, QStringLiteral("修改小号昵称"), view(), [self, model](const QString &name) {
        if (self)
            self->doEditSubNameWithModel(model, name);
    });
}

void TJSuSubNameVC::doEditSubNameWithModel(const TJSuSubNameModel &model, const QString &nickname)
{
    QVariantMap p = accountAndGame();
    // The sub-account is identified by its username; the nickname is the value being changed and
    // would not serve as a key.
    TJAPICommon::put(p, QStringLiteral("xiaohao"), model.username);
    TJAPICommon::put(p, QStringLiteral("nickname"), nickname);
    QPointer<TJSuSubNameVC> self(this);
    NetWorkManager::sharedInstance().PostCouponURL(
        QString::fromLatin1(TJEndpoints::Sdkhome_editxiaohao), p,
        [self](const QJsonValue &reply) {
            if (!self)
                return;
            if (TJAPICommon::status(reply, QStringLiteral("a")) == 1)
                self->loadData();
            else
                TamMessage::showMessage(TJAPICommon::text(reply, QStringLiteral("b")), self->view());
        },
        [self](const UrlResponse &) {
            if (self)
                TamMessage::showMessage(TJAPICommon::kServerError, self->view());
        });
}

void TJSuSubNameVC::doLogout()
{
    if (m_logoutBlock) {
        // The block may replace m_logoutBlock or close this page, so a local copy is run. Without
        // a block the button does nothing.
        const auto block = m_logoutBlock;
        block();
    }
}

int TJSuSubNameVC::numberOfRowsInSection(TableView *, int)
{
    return int(m_dataSource.size());
}

TableViewCell *TJSuSubNameVC::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    // Cells are reused between rows, so the model, the path and the block are all set again each
    // time; one left out would still belong to the row shown before.
    auto *cell = static_cast<TJSuSuNameCell *>(tableView->dequeueReusableCell(TJSuSuNameCell::kReuseIdentifier));
    cell->setModel(m_dataSource.value(indexPath.row));
    cell->setIndexPath(indexPath);
    QPointer<TJSuSubNameVC> self(this);
    cell->setDoRefreshBlock([self](const IndexPath &path, const TJSuSubNameModel &model) {
        // The path was stored when the cell was filled, and the list may have become shorter since
        // then.
        if (!self || path.row < 0 || path.row >= self->m_dataSource.size())
            return;
        // Written back before the reload, because heightForRowAt and the refilled cell both read
        // isShow from m_dataSource. With the old value the row would fold back at once.
        self->m_dataSource[path.row].isShow = model.isShow;
        self->m_tableView->reloadRows({path});
        self->viewWillLayoutSubviews();
    });
    return cell;
}

double TJSuSubNameVC::heightForRowAt(TableView *, const IndexPath &indexPath)
{
    // An out-of-range row yields a default record and thus the folded height. The constants are
    // points and the table wants pixels: an unfolded row at scale 1.5 is 96 * 1.5 = 144.
    const double points =
        m_dataSource.value(indexPath.row).isShow ? TJSuSuNameCell::kUnfoldedHeight : TJSuSuNameCell::kFoldedHeight;
    return points * PointScale::of(view());
}

void TJSuSubNameVC::didSelectRowAt(TableView *, const IndexPath &indexPath)
{
    // A tap on the row opens the rename alert; folding has its own button inside the cell.
    if (indexPath.row >= 0 && indexPath.row < m_dataSource.size())
        showEditSubnameAlterWithModel(m_dataSource.at(indexPath.row));
}
