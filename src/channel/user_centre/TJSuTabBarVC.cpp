/*
 * Builds the tabbed user centre, hands it to the SDK through a link object, and controls how it
 * may close. Loading the view adds the five pages, each wrapped in its own navigation controller.
 * A logout started on the first page runs logout(), which marks the centre as dismissable, calls
 * the owner's block and then dismisses. The constructor also records each centre in a file-wide
 * list of weak pointers, which closeAll() walks to take centres down without running their logout
 * blocks.
 */
#include "TJSuTabBarVC.h"

#include "Button.h"
#include "KeyFocus.h"
#include "NSStringURLEncode.h"
#include "ShareVale.h"
#include "TJAPICommon.h"
#include "TJEndpoints.h"
#include "TJPalette.h"
#include "TJSuNavigationController.h"
#include "TJSuStrategyVC.h"
#include "TJSuUserVC.h"
#include "TJSuWebVC.h"
#include "TJSuWelfareVC.h"
#include "TJUserCentreLink.h"
#include "UIColorPymExtention.h"

#include <QPointer>

namespace {

// Adapter between the SDK's abstract link and this class: one call makes a centre that carries the
// caller's logout block, the other closes the open ones.
struct UserCentreLink : TJUserCentreLink {
    ViewController *userCentreWithLogoutBlock(std::function<void()> logoutBlock) override
    {
        auto *centre = new TJSuTabBarVC;
        centre->setLogoutBlock(std::move(logoutBlock));
        return centre;
    }
    void closeWithSession() override { TJSuTabBarVC::closeAll(); }
};

// Every user centre made and not yet deleted.
QList<QPointer<TJSuTabBarVC>> s_centres;

QString sdkImage(const char *name)
{
    return NSStringURLEncode::getImagePath(QString::fromLatin1(name));
}

// Gives the first page of a tab's stack as the wanted type. A missing tab, an empty stack or a
// page of another type each ends in null, since value() and qobject_cast return null instead of
// failing.
template <class Page>
Page *rootOf(ViewController *tab)
{
    auto *navigation = qobject_cast<NavigationController *>(tab);
    return navigation ? qobject_cast<Page *>(navigation->viewControllers().value(0)) : nullptr;
}

} // namespace

TJSuTabBarVC::TJSuTabBarVC(QObject *parent)
    : TabBarController(parent)
{
    // Weak pointers to deleted centres have turned null; dropping them here keeps the list from
    // growing with each opening.
    s_centres.removeAll(nullptr);
    s_centres.append(this);
}

void TJSuTabBarVC::closeAll()
{
    // Works on a copy, because dismissing can delete centres or run code that opens another and so
    // changes the list during the loop.
    const QList<QPointer<TJSuTabBarVC>> centres = s_centres;
    for (const QPointer<TJSuTabBarVC> &centre : centres) {
        if (!centre)
            continue;
        // Cleared before the dismissal, so that nothing the closing sets off can still run the
        // block.
        centre->m_logoutBlock = nullptr;
        // Asked of its presenter, the whole chain goes: the centre and every page over it.
        if (ViewController *presenter = centre->presentingViewController())
            presenter->dismissViewControllerAnimated(false);
    }
}

void TJSuTabBarVC::registerWithSDK()
{
    // A function-local static lives until the program ends, so the pointer handed over stays
    // valid, and registering again reuses the same object.
    static UserCentreLink link;
    TJUserCentreLink::setShared(&link);
}

int TJSuTabBarVC::supportedInterfaceOrientations() const
{
    return InterfaceOrientationMask::Portrait;
}

InterfaceOrientation TJSuTabBarVC::preferredInterfaceOrientationForPresentation() const
{
    return InterfaceOrientation::Portrait;
}

// The timestamp is read once and used both in the signed text and in the address, so the two
// agree. The fields of the signed text are joined in a fixed order, and changing that order
// changes the digest. The multi-argument arg() fills the places in one pass, so a percent sign
// inside a user name is not taken for another place.
QString TJSuTabBarVC::taskPageUrl()
{
    ShareVale *store = ShareVale::sharedInstance();
    const QString userName = store->userName();
    const QString time = NSStringURLEncode::getNowTimeTimestamp();
    const QString sign = NSStringURLEncode::md5String(
        QStringLiteral("username=%1&appkey=%2&logintime=%3").arg(userName, TJEndpoints::userCentreKey(), time));
    return QStringLiteral("%1%2?username=%3&device=ios&imel=%4&gameid=%5&logintime=%6&sign=%7")
        .arg(TJEndpoints::baseUrl(), QLatin1String(TJEndpoints::Agreement_rw), userName,
             TJAPICommon::advertisingIdentifier(), store->gameID(), time, sign);
}

QString TJSuTabBarVC::servicePageUrl()
{
    ShareVale *store = ShareVale::sharedInstance();
    return QStringLiteral("%1%2?username=%3&type=ios&cpsId=%4&appid=%5")
        .arg(TJEndpoints::baseUrl(), QLatin1String(TJEndpoints::Sdkservicesdk_kefu_index), store->userName(),
             store->chanelid(), store->appID());
}

void TJSuTabBarVC::viewDidLoad()
{
    TabBarController::viewDidLoad();
    setBarBackgroundColor(Qt::white);
    setBarShadowColor(QColor(250, 250, 250));
    setTintColor(UIColorPymExtention::colorWithHexString(QStringLiteral("#4988FD")));
    setUnselectedItemTintColor(TJPalette::secondaryText);
    if (auto *page = qobject_cast<View *>(view()))
        page->setBackgroundColor(Qt::white);
    // Esc on a tab's first page leaves the centre, as the close button on 我的 does.
    KeyFocus::setBackAction(view(), [this] {
        TJSuUserVC *user = userVC();
        if (!user || !user->closeBtn())
            return false;
        user->closeBtn()->click();
        return true;
    });
    // The centre grows with a large window: its tabs, and each tab's bar with its pages.
    setScalesWithWindow(true);
    addChildVcs();
}

// Tabs are added in the order of the Tab enum, because userVC(), taskVC() and serviceVC() find
// their pages by that index. A tab inserted before 任务 would shift Task from 2 to 3 and needs the
// enum changed with it.
void TJSuTabBarVC::addChildVcs()
{
    auto *mine = new TJSuUserVC;
    QPointer<TJSuTabBarVC> self(this);
    mine->setLogoutBlock([self] {
        if (self)
            self->logout();
    });
    addChildViewControllerWithTitle(mine, QStringLiteral("我的"), sdkImage("tj_tabbar_one0"),
                                    sdkImage("tj_tabbar_one1"));
    addChildViewControllerWithTitle(new TJSuWelfareVC, QStringLiteral("福利"), sdkImage("tj_tabbar_two0"),
                                    sdkImage("tj_tabbar_two1"));

    // Both addresses belong to the moment the user centre opened.
    auto *task = new TJSuWebVC;
    task->setName(QStringLiteral("任务"));
    task->setUrl(taskPageUrl());
    addChildViewControllerWithTitle(task, QStringLiteral("任务"), sdkImage("tj_tabbar_three0"),
                                    sdkImage("tj_tabbar_three1"));
    addChildViewControllerWithTitle(new TJSuStrategyVC, QStringLiteral("攻略"), sdkImage("tj_tabbar_four0"),
                                    sdkImage("tj_tabbar_four1"));
    auto *service = new TJSuWebVC;
    service->setName(QStringLiteral("客服"));
    service->setUrl(servicePageUrl());
    addChildViewControllerWithTitle(service, QStringLiteral("客服"), sdkImage("tj_tabbar_five0"),
                                    sdkImage("tj_tabbar_five1"));
}

void TJSuTabBarVC::addChildViewControllerWithTitle(ViewController *page, const QString &title,
                                                    const QString &image, const QString &selectedImage)
{
    page->setTitle(title);
    auto *navigation = new TJSuNavigationController(page);
    navigation->setScalesWithWindow(true);
    addTab(navigation, TabBarItem{title, image, selectedImage});
}

void TJSuTabBarVC::logout()
{
    // Set before anything else: the override below drops a dismissal while this is false and
    // nothing is presented.
    m_isShouldDismiss = true;
    if (m_logoutBlock) {
        // The block may delete this centre, and the member with it, so a local copy is run and the
        // weak pointer is checked before going on.
        const auto block = m_logoutBlock;
        QPointer<TJSuTabBarVC> self(this);
        block();
        if (!self)
            return;
    }
    dismissViewControllerAnimated(true);
}

// A dropped request returns before the base class is reached, so its completion does not run
// either. With a page presented over the centre the request passes even when m_isShouldDismiss is
// false.
void TJSuTabBarVC::dismissViewControllerAnimated(bool animated, std::function<void()> completion)
{
    if (!presentedViewController() && !m_isShouldDismiss)
        return;
    TabBarController::dismissViewControllerAnimated(animated, std::move(completion));
}

TJSuUserVC *TJSuTabBarVC::userVC() const
{
    return rootOf<TJSuUserVC>(viewControllers().value(Mine));
}

TJSuWebVC *TJSuTabBarVC::taskVC() const
{
    return rootOf<TJSuWebVC>(viewControllers().value(Task));
}

TJSuWebVC *TJSuTabBarVC::serviceVC() const
{
    return rootOf<TJSuWebVC>(viewControllers().value(Service));
}
