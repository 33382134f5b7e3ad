#pragma once

#include "Clock.h"
#include "Cover.h"
#include "Label.h"
#include "NVJHMenuItem.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVJSuperRoleModel.h"
#include "NVMenuReplyModel.h"
#include "NVTimeLimitGiftModel.h"
#include "View.h"

#include <QPointer>
#include <functional>

class Button;
class CollectionView;
class ImageView;
class Label;
class NVPropsContentController;
class NVPropsTabMenu;

// What every props window does in either form, told on the gift window: it shows itself with
// its cover over the host view, loads the menu the player picks from the props service, binds
// it into the content pane, cancels the countdowns of the pane it leaves, turns a pane's buy
// into a props order for the aggregation core, reloads after a payment, and closes. A reply
// for an entry other than the one selected now is dropped; one order is sent at a time and
// none without a good, and after an issued order none until the pane is bound again (the
// window reloads it); once closed it starts nothing more. When the desktop window takes a new
// size the window is centred on it at once and, once the resizing has settled, drawn again at
// the new scale; when the desktop window has turned, it asks to be replaced by the other form
// (turned), which takes over its tab, tier and close block. The super-discount window is this
// window with other art; the mall window routes its own pane events.
class NVPropsGiftWindow : public View
{
    Q_OBJECT
public:
    // 0 for an ordinary close, 1 when a pane asked for a recharge.
    using CloseBlock = std::function<void(int)>;

    ~NVPropsGiftWindow() override;

    void setUserInfo(const NVJSuperRoleModel &userInfo) { m_userInfo = userInfo; }
    const NVJSuperRoleModel &userInfo() const { return m_userInfo; }
    void setMenuGiftsInfo(const QList<NVJHMenuItem> &menus) { m_menuGiftsInfo = menus; }
    const QList<NVJHMenuItem> &menuGiftsInfo() const { return m_menuGiftsInfo; }
    void setPropsCloseBlock(CloseBlock block) { m_propsCloseBlock = std::move(block); }

    // Opens on the first entry.
    void show() { showWithIndex(0); }
    // Opens on the entry at position, kept inside the list.
    void showWithIndex(int position);
    // Both close the window: close block with 0, the countdowns of its menus cancelled.
    void closeClick();
    void dissmiss() { closeClick(); }
    bool isClosed() const { return m_closed; }
    // Opens in place of other, a window of the same group in the form the host window has left:
    // the same role, menus, tab and tier; other closes without telling its opener, whose close
    // block this window now holds.
    void takeOver(NVPropsGiftWindow *other);
    // Reloads the shown entry (the first before any selection); the pay-success observer.
    void refreshData();
    void loadDataSourcesWithItem(const NVJHMenuItem &item, qint64 subViewIndex);
    // Binds the data of item into the pane; a form with a second-level menu or art per menu
    // adds its own steps first.
    virtual void bindViewWithItem(const NVJHMenuItem &item, const NVMenuTable &data, qint64 subViewIndex);
    virtual void handleSubviewEvenType(qint64 kind, const QVariant &payload);
    // Cancels the live countdowns that begin with prefix (all when empty), but never the
    // engine's own nor the limited-time pop-up's self-close.
    static void removeTimeKeyWith(const QString &prefix);

    // The menu group the window shows: "1" gift, "2" mall, "3" super discount.
    virtual QString menuGroup() const { return QStringLiteral("1"); }
    bool isLandscape() const { return m_landscape; }
    bool hasCurrentItem() const { return m_hasCurrentItem; }
    const NVJHMenuItem &currentItem() const { return m_currentItem; }
    int index() const { return m_index; }
    const NVJHMenuItem &lastMenu() const { return m_lastMenu; }
    qint64 lastindex() const { return m_lastindex; }
    // A props order is on its way, or one went through and the pane does not show its menu as
    // it is since: a buy sends nothing.
    bool isOrdering() const;
    // The menu record the pane was last bound with.
    const std::shared_ptr<NVMenuReplyModel> &shownRecord() const { return m_shownRecord; }
    Cover *coverView() const { return m_coverView; }
    Label *sdkVersion();
    NVJHPropsGiftsViewModel *viewModel();
    virtual NVPropsTabMenu *menu() = 0;
    virtual NVPropsContentController *content() = 0;
    virtual Button *closeButton() const = 0;

signals:
    // The host window turned to the other orientation while this window was open and no
    // props order of it was on its way.
    void turned();

public:

    // The view windows and their covers are added to: the application window's root view
    // controller's view, or the window itself when it has none.
    static QWidget *hostView();
    // The open (not closing) props windows on the host view, of every group or of one.
    static QList<NVPropsGiftWindow *> openWindows(const QString &group = QString());

protected:
    // The version label's strip along the window's bottom edge, in design units.
    static constexpr double VersionLabelHeight = 15;

    explicit NVPropsGiftWindow(bool landscape);

    // Makes the form's views at the current scale: at construction and again whenever the
    // window is drawn at a new scale. Everything it makes is a child of the window (directly
    // or through the views and controllers it makes), so that drawing again can take it all
    // away; the members that hold those views are guarded pointers.
    virtual void drawIt() = 0;
    // The box: the design canvas scaled and centred on the screen.
    QRect box() const;
    QRect frame(double x, double y, double width, double height) const;
    void setLastindex(qint64 index) { m_lastindex = index; }
    void wireMenuAndContent();
    // The close button in parent with its art at a frame of design units; a tap closes the window.
    Button *makeCloseButton(QWidget *parent, const QString &image, const QRectF &designFrame);
    // The horizontal collection view of a portrait tab strip, items of width by height design units.
    static CollectionView *stripCollectionView(double width, double height);
    // The entry the shown pane belongs to: the one selected, else the one bound, else the opening one.
    NVJHMenuItem shownItem() const;
    // Reloads the shown entry now and binds the menu again a second later (for its red dots).
    void reloadAndRebindMenu();
    // Sends an order through request and hands the issued order for goodId to the aggregation core.
    using OrderRequest =
        std::function<void(NVJHPropsGiftsViewModel::DictionaryBlock, NVJHPropsGiftsViewModel::FailureBlock)>;
    void order(const QString &goodId, const QString &name, const QString &money, const OrderRequest &request);

private:
    // The entry a menu reply must be for to be bound: the selected one, or the first before any selection.
    QString currentMenuId() const;
    // Centres the box, at the size it was drawn at, on the host as it is now.
    void centreOnHost();
    // Gives the tab menu the role and the window's one tab look before it is bound.
    void prepareMenu();
    // Draws every view again at the current scale when it is not the one the window was drawn
    // at, keeping the tab, the tier, the open second-level menu and the data loaded so far.
    void drawAgainAtNewScale();
    // Says turned when the host window's orientation is not this window's form, unless an
    // order is on its way (its answer asks again).
    bool turnIfDue();
    // Loads the shown entry's menu again.
    void reloadShown();
    void open(int position, qint64 subViewIndex);
    // A time-limited menu loaded again keeps the picks the player made in the record it
    // replaces (at the opening's second load, a drawing at a new scale, a refresh).
    static void keepPicksOf(const std::shared_ptr<NVMenuReplyModel> &shown,
                            const std::shared_ptr<NVTimeLimitGiftModel> &loaded);
    // Bottom left in landscape, bottom right in portrait.
    void placeVersionLabel(Label *label);
    void selectEntry(const NVJHMenuItem &item, int position);
    void close(int code);
    static void chargeWithOrderID(const NVJSuperRoleModel &role, const QString &orderId, const QString &remark,
                                  const QString &goodId, const QString &goodName, const QString &money);

    bool m_landscape;
    NVJSuperRoleModel m_userInfo;
    QList<NVJHMenuItem> m_menuGiftsInfo;
    CloseBlock m_propsCloseBlock;
    QPointer<Cover> m_coverView;
    QPointer<Label> m_sdkVersion;
    NVJHPropsGiftsViewModel *m_viewModel = nullptr;
    NVJHMenuItem m_currentItem;
    bool m_hasCurrentItem = false;
    int m_index = 0;
    NVJHMenuItem m_lastMenu;
    std::shared_ptr<NVMenuReplyModel> m_shownRecord; // the record of m_lastMenu the pane was bound with
    qint64 m_lastindex = 0;
    quint64 m_menuLoads = 0; // menu requests sent; a reply binds only if it answers the last
    bool m_orderOnItsWay = false; // this window's order, not yet answered
    quint64 m_shownAsOf = 0;      // the orders answered when the load the pane shows was asked
    bool m_closed = false;
    double m_drawnScale; // one design unit in pixels when the views were made
};
