#include "NVPropsGiftWindow.h"

#include "Button.h"
#include "CollectionView.h"
#include "Cover.h"
#include "KeyFocus.h"
#include "Dispatch.h"
#include "KroSafe.h"
#include "Label.h"
#include "Log.h"
#include "NVJHCountdown.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVJHPropsModel.h"
#include "NVPropsContentController.h"
#include "NVPropsSDK.h"
#include "NVPropsStyle.h"
#include "NVPropsTabBand.h"
#include "NVPropsTabMenu.h"
#include "NotificationCenter.h"
#include "NVOrderGate.h"
#include "Screen.h"
#include "ViewController.h"
#include "Window.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace {
const QString kPaySuccess = QStringLiteral("NVPROPSPAYSUCCESSNotification");
// The limited-time offer closes itself on this countdown; a window leaves it running.
const QString kLimitTimePopClose = QStringLiteral("LimitTimePopClose");
constexpr qint64 kRebindMs = 1000;

bool isPrivilegeMenu(const QString &menuId)
{
    return menuId == QLatin1String("3") || menuId == QLatin1String("4") || menuId == QLatin1String("5");
}
} // namespace

NVPropsGiftWindow::NVPropsGiftWindow(bool landscape)
    : m_landscape(landscape)
    , m_drawnScale(NVPropsStyle::scale(landscape, 1))
{
    setGeometry(box());
    // The gift and super-discount windows share menus: each names its panes' countdowns apart.
    static quint64 opened = 0;
    NVJHCountdown::setScope(this, QStringLiteral("window%1/").arg(++opened));
}

NVPropsGiftWindow::~NVPropsGiftWindow()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    delete m_coverView;
}

QWidget *NVPropsGiftWindow::hostView()
{
    Window *window = Window::applicationWindow();
    if (ViewController *root = window->rootViewController())
        return root->view();
    return window;
}

QList<NVPropsGiftWindow *> NVPropsGiftWindow::openWindows(const QString &group)
{
    QList<NVPropsGiftWindow *> found;
    for (QObject *child : hostView()->children()) {
        auto *window = qobject_cast<NVPropsGiftWindow *>(child);
        if (window && !window->m_closed && (group.isEmpty() || window->menuGroup() == group))
            found << window;
    }
    return found;
}

QRect NVPropsGiftWindow::box() const
{
    const QRect screen = Screen::main().bounds();
    const double width = NVPropsStyle::scale(m_landscape, m_landscape ? 667 : 375);
    const double height = NVPropsStyle::scale(m_landscape, m_landscape ? 375 : 667);
    const double x = (screen.width() - width) / 2;
    const double y = (screen.height() - height) / 2;
    const int left = int(std::lround(x));
    const int top = int(std::lround(y));
    return QRect(left, top, int(std::lround(x + width)) - left, int(std::lround(y + height)) - top);
}

void NVPropsGiftWindow::prepareMenu()
{
    menu()->setUserInfo(m_userInfo);
    menu()->setDiscountLook(menuGroup() == QLatin1String("3"));
}

void NVPropsGiftWindow::centreOnHost()
{
    if (const QWidget *host = parentWidget())
        move(int(std::lround((host->width() - width()) / 2.0)), int(std::lround((host->height() - height()) / 2.0)));
}

bool NVPropsGiftWindow::turnIfDue()
{
    if (m_closed || m_orderOnItsWay || Screen::main().isLandscape() == m_landscape)
        return false;
    qCInfo(lcProps) << "props window of menu group" << menuGroup() << "turns with the host window";
    emit turned();
    return true;
}

void NVPropsGiftWindow::drawAgainAtNewScale()
{
    if (turnIfDue())
        return;
    const QRect to = box();
    if (m_closed || to.size() == size())
        return;
    // The tabs as the player left them; an open tab's place, in window coordinates, at the new scale.
    const double ratio = NVPropsStyle::scale(m_landscape, 1) / m_drawnScale;
    const auto rescaled = [ratio](const QRectF &rect) {
        return QRectF(rect.topLeft() * ratio, rect.size() * ratio);
    };
    QList<NVJHMenuItem> tabs = menu()->menuArray();
    for (NVJHMenuItem &tab : tabs)
        tab.touchRect = rescaled(tab.touchRect);
    m_currentItem.touchRect = rescaled(m_currentItem.touchRect);

    // Hidden while it is made again: showing it then shows every view made meanwhile.
    QWidget::hide();
    // Controllers first: each takes its own view with it; then the views left.
    QList<QPointer<QObject>> drawn;
    for (QObject *child : children()) {
        if (child != m_viewModel)
            drawn << child;
    }
    std::stable_partition(drawn.begin(), drawn.end(), [](const QPointer<QObject> &child) {
        return !child->isWidgetType();
    });
    for (const QPointer<QObject> &child : std::as_const(drawn))
        delete child.data();

    m_drawnScale = NVPropsStyle::scale(m_landscape, 1);
    resize(to.size());
    centreOnHost();
    drawIt();
    placeVersionLabel(sdkVersion());
    sdkVersion()->raise();
    content()->setUserInfo(m_userInfo);
    prepareMenu();
    // Where it stood among its siblings: a pop-up opened over it stays over it.
    QWidget::show();
    menu()->bindMeniWithArray(tabs.isEmpty() ? m_menuGiftsInfo : tabs, m_index);
    // The shown pane at once from what was loaded; the menu's selection then reloads it.
    if (!m_lastMenu.menu_id.isEmpty() && viewModel()->mDict().contains(m_lastMenu.menu_id))
        bindViewWithItem(shownItem(), viewModel()->mDict(), m_lastindex);
}

QRect NVPropsGiftWindow::frame(double x, double y, double width, double height) const
{
    return NVPropsStyle::frame(m_landscape, x, y, width, height);
}

Label *NVPropsGiftWindow::sdkVersion()
{
    if (!m_sdkVersion) {
        m_sdkVersion = new Label(this);
        m_sdkVersion->setFont(NVPropsStyle::font(m_landscape, QStringLiteral("FZCuYuan-M03S"), 12));
        m_sdkVersion->setTextColor(Qt::white);
        m_sdkVersion->setText(NVPropsStyle::versionText());
        m_sdkVersion->setAlignment((m_landscape ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
    return m_sdkVersion;
}

void NVPropsGiftWindow::placeVersionLabel(Label *label)
{
    const QRect size = frame(m_landscape ? 10 : 0, 0, 60, VersionLabelHeight);
    const int x = m_landscape ? size.x() : width() - int(NVPropsStyle::scale(false, 70));
    label->setGeometry(QRect(x, height() - size.height(), size.width(), size.height()));
}

NVJHPropsGiftsViewModel *NVPropsGiftWindow::viewModel()
{
    if (!m_viewModel)
        m_viewModel = new NVJHPropsGiftsViewModel(this);
    return m_viewModel;
}

Button *NVPropsGiftWindow::makeCloseButton(QWidget *parent, const QString &image, const QRectF &designFrame)
{
    auto *button = new Button(parent);
    button->setBackgroundImage(image);
    button->setAccessibleName(QStringLiteral("关闭"));
    button->setGeometry(frame(designFrame.x(), designFrame.y(), designFrame.width(), designFrame.height()));
    connect(button, &QAbstractButton::clicked, this, [this] { closeClick(); });
    KeyFocus::setBackButton(this, button);
    return button;
}

void NVPropsGiftWindow::wireMenuAndContent()
{
    QPointer<NVPropsGiftWindow> self(this);
    menu()->setCellMenuSelectedBlock([self](const NVJHMenuItem &item, int position) {
        if (self)
            self->selectEntry(item, position);
    });
    content()->setEventHandlerBlock([self](qint64 kind, const QVariant &payload) {
        if (self)
            self->handleSubviewEvenType(kind, payload);
    });
}

CollectionView *NVPropsGiftWindow::stripCollectionView(double width, double height)
{
    CollectionViewFlowLayout layout;
    layout.scrollDirection = CollectionViewFlowLayout::ScrollDirection::Horizontal;
    layout.itemSize = QSizeF(NVPropsStyle::scale(false, width), NVPropsStyle::scale(false, height));
    layout.minimumLineSpacing = NVPropsStyle::points(false, 2);
    layout.minimumInteritemSpacing = 0;
    auto *collection = new CollectionView(layout);
    collection->setBackgroundColor(Qt::transparent);
    NVPropsTabBand::showCues(collection, false);
    return collection;
}

void NVPropsGiftWindow::showWithIndex(int position)
{
    open(position, 0);
}

void NVPropsGiftWindow::takeOver(NVPropsGiftWindow *other)
{
    m_userInfo = other->m_userInfo;
    m_menuGiftsInfo = other->m_menuGiftsInfo;
    m_propsCloseBlock = std::exchange(other->m_propsCloseBlock, nullptr);
    const int position = other->m_index;
    const qint64 tier = other->m_lastindex;
    // The pane's record as it was shown: its reload keeps the picks the player made in it.
    m_lastMenu = other->m_lastMenu;
    m_shownRecord = other->m_shownRecord;
    other->close(0);
    open(position, tier);
    // Where the other stood, under what was opened over it (a chooser, a tip's pop-up).
    if (Cover *below = other->m_coverView; below && below->parentWidget() == m_coverView->parentWidget()) {
        m_coverView->stackUnder(below);
        stackUnder(below);
    }
}

void NVPropsGiftWindow::open(int position, qint64 subViewIndex)
{
    // The openers pass a position inside the list; anything else opens the nearest entry.
    const int last = int(m_menuGiftsInfo.size()) - 1;
    if (position < 0 || position > last) {
        if (last >= 0)
            qCWarning(lcProps) << "props window opened at" << position << "of" << last + 1 << "entries";
        position = std::clamp(position, 0, std::max(last, 0));
    }
    QWidget *host = hostView();
    m_coverView = new Cover(host, 0.5, Cover::BlurStyle::Dark, 0.4);
    // The cover follows the host's size; the panel is centred on it again at once, and drawn
    // again at the new scale (or turned) once the size has settled.
    connect(m_coverView, &Cover::resized, this, &NVPropsGiftWindow::centreOnHost);
    connect(m_coverView, &Cover::settled, this, &NVPropsGiftWindow::drawAgainAtNewScale);
    setGeometry(box());
    placeVersionLabel(sdkVersion());
    sdkVersion()->raise();
    setParent(host);
    QWidget::show();
    raise();
    content()->setUserInfo(m_userInfo);
    prepareMenu();
    menu()->bindMeniWithArray(m_menuGiftsInfo, position);
    m_index = position;
    m_lastindex = subViewIndex;
    if (!m_menuGiftsInfo.isEmpty())
        loadDataSourcesWithItem(m_menuGiftsInfo.at(position), m_lastindex);
    NotificationCenter::defaultCenter().addObserver(kPaySuccess, this, [this](const Notification &) { refreshData(); });
}

void NVPropsGiftWindow::selectEntry(const NVJHMenuItem &item, int position)
{
    if (m_closed)
        return;
    m_currentItem = item;
    m_hasCurrentItem = true;
    m_index = position;
    if (m_lastMenu.menu_id != item.menu_id)
        m_lastindex = 0;
    loadDataSourcesWithItem(item, m_lastindex);
}

QString NVPropsGiftWindow::currentMenuId() const
{
    if (m_hasCurrentItem)
        return m_currentItem.menu_id;
    return m_menuGiftsInfo.value(m_index).menu_id;
}

NVJHMenuItem NVPropsGiftWindow::shownItem() const
{
    if (m_hasCurrentItem)
        return m_currentItem;
    if (!m_lastMenu.menu_id.isEmpty())
        return m_lastMenu;
    return m_menuGiftsInfo.value(m_index);
}

void NVPropsGiftWindow::loadDataSourcesWithItem(const NVJHMenuItem &item, qint64 subViewIndex)
{
    if (m_closed)
        return;
    const QJsonObject dic{{QStringLiteral("game_id"), m_userInfo.game_id},
                          {QStringLiteral("server_id"), m_userInfo.service_id},
                          {QStringLiteral("role_id"), m_userInfo.superrole_id},
                          {QStringLiteral("menu_id"), item.menu_id}};
    QPointer<NVPropsGiftWindow> self(this);
    const quint64 load = ++m_menuLoads;
    const quint64 askedAt = NVOrderGate::shared().answers();
    viewModel()->loadMenuDataWithDic(
        dic,
        [self, item, subViewIndex, load, askedAt](const NVMenuTable &data) {
            // Only the reply to the latest load is bound. One for another entry would give the
            // shown tab's pane the other's goods; an earlier one for the same entry can come
            // back last and would bind what the menu was before an order went through (and free
            // the next order on it) or the tab as it was before the player opened or closed it.
            if (!self || self->m_closed || load != self->m_menuLoads || item.menu_id != self->currentMenuId())
                return;
            // The record the pane shows has the player's picks.
            if (self->m_lastMenu.menu_id == item.menu_id)
                keepPicksOf(self->m_shownRecord, menuRecord<NVTimeLimitGiftModel>(data, item.menu_id));
            self->bindViewWithItem(item, data, subViewIndex);
            // The pane may order once it shows what a load asked after the last order's answer
            // brought; a binding from what the window had (a redraw at a new scale) changes nothing.
            self->m_shownAsOf = askedAt;
        },
        nullptr);
    // The countdowns of the menu left behind stop; the shown menu's count on until its reply
    // binds it again (a redraw at a new scale has just started them, and a reply that never
    // comes would leave them blank).
    if (!m_lastMenu.menu_id.isEmpty() && m_lastMenu.menu_id != item.menu_id)
        removeTimeKeyWith(NVJHCountdown::scopedKey(m_lastMenu.menu_id + QLatin1Char('-'), this));
}

void NVPropsGiftWindow::keepPicksOf(const std::shared_ptr<NVMenuReplyModel> &shown,
                                    const std::shared_ptr<NVTimeLimitGiftModel> &loaded)
{
    const auto before = std::dynamic_pointer_cast<NVTimeLimitGiftModel>(shown);
    if (before && loaded && before != loaded)
        keepPicks(*loaded, *before);
}

void NVPropsGiftWindow::bindViewWithItem(const NVJHMenuItem &item, const NVMenuTable &data, qint64 subViewIndex)
{
    content()->bindViewWithEvent(item.menu_id, data, subViewIndex);
    m_lastMenu = item;
    m_shownRecord = data.value(item.menu_id);
}

bool NVPropsGiftWindow::isOrdering() const
{
    return !NVOrderGate::shared().mayOrder(m_shownAsOf);
}

void NVPropsGiftWindow::reloadShown()
{
    if (const NVJHMenuItem shown = shownItem(); !shown.menu_id.isEmpty())
        loadDataSourcesWithItem(shown, m_lastindex);
}

void NVPropsGiftWindow::refreshData()
{
    if (m_hasCurrentItem)
        loadDataSourcesWithItem(m_currentItem, m_lastindex);
    else if (m_index < m_menuGiftsInfo.size())
        loadDataSourcesWithItem(m_menuGiftsInfo.at(m_index), m_lastindex);
}

void NVPropsGiftWindow::reloadAndRebindMenu()
{
    reloadShown();
    // The menu again a second later, for its red dots; nothing once the window has gone.
    QPointer<NVPropsGiftWindow> self(this);
    Dispatch::after(kRebindMs, this, [self] {
        if (self && !self->m_closed)
            self->menu()->bindMeniWithArray(self->m_menuGiftsInfo, self->m_index);
    });
}

void NVPropsGiftWindow::handleSubviewEvenType(qint64 kind, const QVariant &payload)
{
    if (m_closed)
        return;
    // Before any selection has been reported, the pane's events belong to the entry bound last.
    const QString menuId = shownItem().menu_id;
    const NVJSuperRoleModel role = m_userInfo;
    switch (kind) {
    case 0: {
        const QVariantMap buy = payload.toMap();
        const QString goodId = buy.value(QStringLiteral("good_id")).toString();
        const QString remark = buy.value(QStringLiteral("remarks")).toString();
        order(goodId, buy.value(QStringLiteral("title")).toString(), buy.value(QStringLiteral("money")).toString(),
              [this, menuId, goodId, remark, role](auto success, auto failure) {
                  viewModel()->commonChargeWithMenuID(menuId, goodId, remark, role, success, failure);
              });
        break;
    }
    case 1:
        reloadAndRebindMenu();
        break;
    case 8: {
        // Only the privilege menus have a tier to buy; anything else would be an order without a good.
        if (!isPrivilegeMenu(menuId)) {
            qCWarning(lcProps) << "privilege buy outside the privilege menus dropped; menu" << menuId;
            return;
        }
        const List row = payload.toMap().value(menuId).value<List>();
        if (row.ID.isEmpty()) {
            qCWarning(lcProps) << "privilege buy without a tier dropped; menu" << menuId;
            return;
        }
        order(row.ID, row.title, row.total_money, [this, menuId, row, role](auto success, auto failure) {
            viewModel()->commonChargeWithMenuID(menuId, row.ID, row.ID, role, success, failure);
        });
        break;
    }
    case 9:
        close(1);
        break;
    default:
        break;
    }
}

void NVPropsGiftWindow::order(const QString &goodId, const QString &name, const QString &money,
                              const OrderRequest &request)
{
    if (goodId.isEmpty()) {
        qCWarning(lcProps) << "buy without a good dropped";
        return;
    }
    // One props order at a time: repeated taps while one is on its way, or before the pane
    // shows the pack as the service has it now, send nothing.
    if (!NVOrderGate::shared().take(m_shownAsOf))
        return;
    m_orderOnItsWay = true;
    const NVJSuperRoleModel role = m_userInfo;
    QPointer<NVPropsGiftWindow> self(this);
    request(
        [self, role, goodId, name, money](const QJsonObject &data) {
            // Handed over even when the window has closed meanwhile: the service has issued the order.
            chargeWithOrderID(role, KroSafe::kro_safeStringForKeyPath(data, QStringLiteral("order_id")),
                              KroSafe::kro_safeStringForKeyPath(data, QStringLiteral("remark")), goodId, name, money);
            NVOrderGate::shared().answered();
            if (self)
                self->m_orderOnItsWay = false;
            // Every open window shows its menu as it is now (one opened since may show it as it
            // was); the sender first turns if the host turned meanwhile, and loads as it opens.
            const QList<NVPropsGiftWindow *> open = openWindows();
            for (const QPointer<NVPropsGiftWindow> &window : QList<QPointer<NVPropsGiftWindow>>(open.begin(), open.end())) {
                if (window && !window->m_closed && (window != self || !window->turnIfDue()))
                    window->reloadShown();
            }
        },
        [self](const QString &) {
            NVOrderGate::shared().refused();
            if (self) {
                self->m_orderOnItsWay = false;
                self->turnIfDue();
            }
        });
}

void NVPropsGiftWindow::chargeWithOrderID(const NVJSuperRoleModel &role, const QString &orderId, const QString &remark,
                                          const QString &goodId, const QString &goodName, const QString &money)
{
    const QJsonObject order{{QStringLiteral("super_user_id"), role.super_user_id},
                            {QStringLiteral("good_id"), goodId},
                            {QStringLiteral("good_name"), goodName},
                            {QStringLiteral("game_order_sn"), orderId},
                            {QStringLiteral("money"), money},
                            {QStringLiteral("service_id"), role.service_id},
                            {QStringLiteral("service_name"), role.service_name},
                            {QStringLiteral("role_id"), role.role_id},
                            {QStringLiteral("role_name"), role.role_name},
                            {QStringLiteral("remark"), remark}};
    const QString text = QString::fromUtf8(QJsonDocument(order).toJson(QJsonDocument::Indented));
    NVPropsSDKDelegate *delegate = NVPropsSDK::sharedInstance()->delegate();
    if (!delegate) {
        qCWarning(lcProps) << "props order dropped: no one takes orders";
        return;
    }
    delegate->props_order(text);
}

void NVPropsGiftWindow::closeClick()
{
    close(0);
}

void NVPropsGiftWindow::close(int code)
{
    if (m_closed)
        return;
    m_closed = true;
    const CloseBlock block = m_propsCloseBlock;
    QPointer<NVPropsGiftWindow> self(this);
    if (block)
        block(code);
    // A recharge close stops the panes' countdowns as every close does; only this window's
    // own, so another props window open beside it counts on.
    removeTimeKeyWith(NVJHCountdown::scopedKey(QString(), this));
    if (!self)
        return;
    Dispatch::mainAsync([self] {
        if (!self)
            return;
        NotificationCenter::defaultCenter().removeObserver(self.data());
        delete self->m_coverView;
        self->hide();
        self->deleteLater();
    });
}

void NVPropsGiftWindow::removeTimeKeyWith(const QString &prefix)
{
    NVJHCountdown::shareInstance()->removeTimeKeyWith(prefix, {kLimitTimePopClose});
}
