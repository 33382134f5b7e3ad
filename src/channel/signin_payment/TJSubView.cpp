#include "TJSubView.h"

#include "AlertController.h"
#include "TJPalette.h"
#include "TJSubNameAlert.h"
#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "ModalActivityIndicator.h"
#include "NetWorkManager.h"
#include "NSStringURLEncode.h"
#include "PointScale.h"
#include "ShareVale.h"
#include "TJAPICommon.h"
#include "TJEndpoints.h"
#include "TJSubViewCell.h"
#include "TableView.h"
#include "TamHrzNetTool.h"
#include "TamMessage.h"
#include "TextField.h"
#include "UIImageViewTJExtension.h"
#include "Value.h"

using TJAPICommon::put;

namespace {

const QString kNoPicture = QStringLiteral("tj_noPic.png");

ShareVale &store()
{
    return *ShareVale::sharedInstance();
}

// The fields the list and the creation share.
QVariantMap accountAndGame()
{
    QVariantMap p;
    put(p, "z", store().userName());
    put(p, "c", store().gameID());
    put(p, "e", store().chanelid());
    put(p, "f", store().appID());
    return p;
}

// In points: the title's line, the account row (avatar and name) and the rule under it, the
// add button's height and its distance from the card's foot. The title's glyphs have as
// much air over them as between them and the account row, and the account row as much
// again above the rule; three rows stay in sight between the rule and the add button.
constexpr double kTitleTop = 12;
constexpr double kTitleHeight = 24;
constexpr double kAccountTop = 49;
constexpr double kAvatar = 26;
constexpr double kRuleY = 91;
constexpr double kAddHeight = 36;
constexpr double kFootMargin = 12;
// From the list's foot to the add button.
constexpr double kAddGap = 5;
// Every rule, the header's and the rows', is inset as the rows' names are.
constexpr double kInset = 15;
constexpr double kColumn = 270;

} // namespace

TJSubView::TJSubView(QWidget *parent)
    : View(parent)
    , m_tableView(new TableView(this))
    , m_titleL(new Label(QStringLiteral("选择小号"), this))
    , m_nameL(new Label(this))
    , m_iconView(new ImageView(this))
    , m_addBtn(new Button(this))
    , m_line(new View(this))
{
    setBackgroundColor(Qt::white);

    m_iconView->setClipsToBounds(true);
    m_iconView->setImageName(NSStringURLEncode::getImagePath(kNoPicture));

    // Titled as the sign-in forms are; the account the sub-accounts belong to under it.
    PointScale::setFont(m_titleL, 18, QFont::Medium);
    m_titleL->setTextColor(QColor(0x33, 0x33, 0x33));
    m_titleL->setAlignment(Qt::AlignCenter);
    PointScale::setFont(m_nameL, 14);
    m_nameL->setTextColor(QColor(0x66, 0x66, 0x66));

    m_addBtn->setTitle(QStringLiteral("+ 添加小号"));
    m_addBtn->setTitleColor(TJPalette::orange);
    PointScale::setFont(m_addBtn, 15);
    m_addBtn->setBorder(1, TJPalette::orange);
    connect(m_addBtn, &Button::clicked, this, &TJSubView::addSub);

    m_line->setBackgroundColor(QColor(0xee, 0xee, 0xee));
    setFrame(QRectF(QPointF(0, 0), Size));
}

void TJSubView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    const double k = width() / Size.width();
    PointScale::applyFonts(this, k);
    m_titleL->setFrame(QRectF(0, kTitleTop * k, width(), kTitleHeight * k));
    m_iconView->setFrame(QRectF(kInset * k, kAccountTop * k, kAvatar * k, kAvatar * k));
    m_iconView->setCornerRadius(kAvatar / 2 * k);
    m_nameL->setFrame(QRectF((kInset + kAvatar + 8) * k, kAccountTop * k, (kColumn - kAvatar - 8) * k, kAvatar * k));
    // The add button closes the card at its foot, as far from it as the sign-in forms' last
    // button or link stands from theirs; the list between header and button: a short list
    // leaves no bare white under its last row.
    constexpr double foot = kAddGap + kAddHeight + kFootMargin;
    m_addBtn->setFrame(QRectF(kInset * k, height() - (kFootMargin + kAddHeight) * k, kColumn * k, kAddHeight * k));
    m_addBtn->setCornerRadius(kAddHeight / 2 * k);
    m_line->setFrame(QRectF(kInset * k, kRuleY * k, kColumn * k, qMax(1.0, k)));
    m_tableView->setFrame(QRectF(0, (kRuleY + 1) * k, width(), height() - (kRuleY + 1 + foot) * k));
    if (m_tableView->rowHeight() != TJSubViewCell::kRowHeight * k)
        m_tableView->setRowHeight(TJSubViewCell::kRowHeight * k);
}

void TJSubView::awakeFromNib()
{
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->registerCell(TJSubViewCell::kReuseIdentifier, [] { return new TJSubViewCell; });
    m_tableView->setRowHeight(TJSubViewCell::kRowHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    // A player at a keyboard picks a sub-account with Tab, the arrows and Enter.
    m_tableView->setRowsTakeKeys(true);
}

void TJSubView::setMyVC(ViewController *myVC)
{
    m_myVC = myVC;
}

void TJSubView::loadData()
{
    m_nameL->setText(store().userName());
    QVariantMap p = accountAndGame();
    put(p, "t", QStringLiteral("ios"));
    QPointer<TJSubView> self(this);
    NetWorkManager::sharedInstance().PostCouponURL(
        QString::fromLatin1(TJEndpoints::Login_xiaohao), p,
        [self](const QJsonValue &reply) {
            if (self)
                self->showList(reply);
        },
        [self](const UrlResponse &) {
            if (self)
                self->listUnreachable();
        });
}

// Without a list there is nothing to pick: the player goes back to the forms, where a new
// sign-in loads the picker again.
void TJSubView::listUnreachable()
{
    QWidget *host = parentWidget();
    doLogout();
    TamMessage::showMessage(TJAPICommon::kServerError, host ? host : this);
}

void TJSubView::showList(const QJsonValue &reply)
{
    const QJsonValue list = Value::member(reply, QStringLiteral("data"));
    if (list.isArray() && !list.toArray().isEmpty()) {
        UIImageViewTJExtension::setGameIconWithUrlStr(m_iconView, TJAPICommon::text(reply, QStringLiteral("headimage")),
                                                      kNoPicture);
        setDataSource(list);
    } else {
        m_iconView->setImageName(NSStringURLEncode::getImagePath(kNoPicture));
        TamMessage::showMessage(TJAPICommon::text(reply, QStringLiteral("msg")), this);
    }
}

void TJSubView::setDataSource(const QJsonValue &list)
{
    m_dataSource = Record::listFrom<TJSubViewModel>(list);
    m_tableView->reloadData();
}

void TJSubView::addSub()
{
    QPointer<TJSubView> self(this);
    TJSubNameAlert::present(m_myVC, QStringLiteral("添加新小号"), this, [self](const QString &name) {
        if (self)
            self->addSubNameWithName(name);
    });
}

void TJSubView::addSubNameWithName(const QString &name)
{
    ModalActivityIndicator::show(this);
    QVariantMap p = accountAndGame();
    put(p, "x", name);
    put(p, "t", QStringLiteral("ios"));
    QPointer<TJSubView> self(this);
    NetWorkManager::sharedInstance().PostCouponURL(
        QString::fromLatin1(TJEndpoints::Login_addxiaohao), p,
        [self](const QJsonValue &reply) {
            if (!self)
                return;
            ModalActivityIndicator::hide(self);
            if (TJAPICommon::status(reply, QStringLiteral("code")) == 1)
                self->setDataSource(Value::member(reply, QStringLiteral("data")));
            else
                TamMessage::showMessage(TJAPICommon::text(reply, QStringLiteral("msg")), self);
        },
        [self](const UrlResponse &) {
            if (!self)
                return;
            ModalActivityIndicator::hide(self);
            // The list stays as it was; the add button tries again.
            TamMessage::showMessage(TJAPICommon::kServerError, self);
        });
}

void TJSubView::checkLoginDataWithModel(const TJSubViewModel &model)
{
    ModalActivityIndicator::show(this);
    QVariantMap p;
    put(p, "username", store().userName());
    put(p, "cpsId", store().chanelid());
    put(p, "gid", store().gameID());
    put(p, "xh", model.username);
    put(p, "login_device", store().phoneType());
    put(p, "imeil", TJAPICommon::advertisingIdentifier());
    QPointer<TJSubView> self(this);
    auto unreachable = [self] {
        if (!self)
            return;
        ModalActivityIndicator::hide(self);
        TamMessage::showMessage(TJAPICommon::kServerError, self);
    };
    TamHrzNetTool::sharedTool().PostWithURLString(
        QString::fromLatin1(TJEndpoints::Index_adddllog), p,
        [self, model, unreachable](const QJsonValue &reply) {
            if (!self)
                return;
            // A reply that is no dictionary says nothing about the sub-account: the player
            // may choose again, as after a failed request.
            if (!reply.isObject())
                return unreachable();
            ModalActivityIndicator::hide(self);
            if (TJAPICommon::status(reply, QStringLiteral("a")) <= 0)
                self->showAlterWithTitle(TJAPICommon::text(reply, QStringLiteral("b")));
            else if (self->m_loginBlock)
                self->m_loginBlock(model);
        },
        [unreachable](const UrlResponse &) { unreachable(); });
}

void TJSubView::showAlterWithTitle(const QString &title)
{
    auto *alert = AlertController::alertControllerWithTitle(QStringLiteral("提示"), title);
    QPointer<TJSubView> self(this);
    alert->addAction({QStringLiteral("确定"), AlertAction::Style::Default, [self] {
                          if (self)
                              self->doLogout();
                      }});
    if (m_myVC)
        m_myVC->presentViewController(alert, true);
    else
        alert->deleteLater();
}

void TJSubView::doLogout()
{
    m_dataSource.clear();
    m_tableView->reloadData();
    hide();
    setParent(nullptr);
}

int TJSubView::numberOfRowsInSection(TableView *, int)
{
    return int(m_dataSource.size());
}

TableViewCell *TJSubView::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<TJSubViewCell *>(tableView->dequeueReusableCell(TJSubViewCell::kReuseIdentifier));
    const TJSubViewModel model = m_dataSource.value(indexPath.row);
    cell->nameL()->setText(model.nickname);
    cell->lastL()->setVisible(Value::boolValue(model.lasttime));
    cell->setRuleHidden(indexPath.row == m_dataSource.size() - 1);
    return cell;
}

void TJSubView::didSelectRowAt(TableView *, const IndexPath &indexPath)
{
    if (indexPath.row >= 0 && indexPath.row < m_dataSource.size())
        checkLoginDataWithModel(m_dataSource.at(indexPath.row));
}
