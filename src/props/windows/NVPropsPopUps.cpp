/*
 * Shows the props pop-ups, dismissing earlier ones of the same kind, and holds back those that
 * come by themselves while another screen covers the game. A held pop-up is only a block stored
 * under its type's name; when KeyFocus reports changed covers, a queued check makes and shows what
 * waits, if the player is back. The no-set pop-up neither waits nor guards its presses.
 */
#include "NVPropsPopUps.h"

#include "NVJHLimitBuyPopView.h"
#include "NVJHLimitTimePopView.h"
#include "NVJHLuckyGiftView.h"
#include "NVJHNoSetPopView.h"
#include "Dispatch.h"
#include "KeyFocus.h"
#include "Window.h"

#include <QHash>
#include <algorithm>
#include <typeinfo>
#include <utility>

namespace NVPropsPopUps {

// Searches the direct children of the windows, where present() puts a pop-up. One that is
// dismissed but not yet removed is left out.
template <typename T>
QList<T *> shown()
{
    QList<T *> views;
    for (Window *window : Window::windows()) {
        for (T *view : window->findChildren<T *>(Qt::FindDirectChildrenOnly)) {
            if (!view->isDismissed())
                views << view;
        }
    }
    return views;
}

// The template's body is visible only in this source, so each kind that other sources ask for
// needs its instantiation here.
template QList<NVJHNoSetPopView *> shown();
template QList<NVJHLuckyGiftView *> shown();
template QList<NVJHLimitTimePopView *> shown();
template QList<NVJHLimitBuyPopView *> shown();

namespace {

template <typename T>
T *replace(T *view)
{
    // Done before show(), because afterwards the new view could be found and dismissed with the
    // earlier ones.
    for (T *earlier : shown<T>())
        earlier->dissmiss();
    view->show();
    return view;
}

// The pop-ups that wait, by kind, each a block that makes and shows it.
QHash<QByteArray, std::function<void()>> &waitingShows()
{
    static QHash<QByteArray, std::function<void()>> shows;
    return shows;
}

// Whether a screen other than the props pop-ups stands over the game: a cover that no pop-up owns.
bool playerIsElsewhere()
{
    QList<QWidget *> popUpCovers;
    for (Window *window : Window::windows()) {
        for (NVPropsPopUp *view : window->findChildren<NVPropsPopUp *>(Qt::FindDirectChildrenOnly))
            popUpCovers << view->coverView();
    }
    const QList<QWidget *> covers = KeyFocus::shared().shownCovers();
    // With two covers up, one of them a pop-up's, the other makes this true; with no covers, or
    // only those of pop-ups, it is false.
    return std::any_of(covers.cbegin(), covers.cend(), [&](QWidget *cover) { return !popUpCovers.contains(cover); });
}

void showWaiting()
{
    if (waitingShows().isEmpty() || playerIsElsewhere())
        return;
    // The list is emptied before the blocks run: a pop-up being shown may change the covers or add
    // a waiting entry, which must not disturb this loop. The hash gives no fixed order between
    // kinds.
    const auto shows = std::exchange(waitingShows(), {});
    for (const std::function<void()> &show : shows)
        show();
}

void watchScreens()
{
    // The static makes the connection once, however often a pop-up has to wait; a second
    // connection would queue the check twice.
    static const bool watching = [] {
        // Asked again once the screens have changed, after what changed them is done.
        QObject::connect(&KeyFocus::shared(), &KeyFocus::coversChanged, &KeyFocus::shared(),
                         [] { Dispatch::mainAsync(showWaiting); });
        return true;
    }();
    Q_UNUSED(watching);
}

// Makes and shows a pop-up of type T now, or once the player is back over the game.
template <typename T>
T *showWhenFree(std::function<T *()> make)
{
    const auto show = [make] {
        // The pop-up is made inside the block, so one that waits does not exist yet and its press
        // guard starts when it appears.
        T *view = replace(make());
        view->guardPresses();
        return view;
    };
    if (!playerIsElsewhere())
        return show();
    watchScreens();
    // A second request of the same kind replaces the waiting one, so only the latest is shown. The
    // null result tells the caller that there is no view yet.
    waitingShows().insert(QByteArray(typeid(T).name()), show);
    return nullptr;
}

} // namespace

int waiting()
{
    return int(waitingShows().size());
}

NVJHNoSetPopView *showNoSetPop()
{
    return replace(new NVJHNoSetPopView);
}

NVJHLuckyGiftView *showLuckyGift(Block get)
{
    return showWhenFree<NVJHLuckyGiftView>([get = std::move(get)] {
        auto *view = new NVJHLuckyGiftView;
        view->closeBlock = get;
        return view;
    });
}

NVJHLimitTimePopView *showLimitTimePop(Block go)
{
    return showWhenFree<NVJHLimitTimePopView>([go = std::move(go)] {
        auto *view = new NVJHLimitTimePopView;
        view->viewBlock = go;
        return view;
    });
}

NVJHLimitBuyPopView *showLimitBuyPop(const QList<Items> &items, Block go)
{
    // The items are copied into the block, which may run long after this call has returned.
    return showWhenFree<NVJHLimitBuyPopView>([items, go = std::move(go)] {
        auto *view = new NVJHLimitBuyPopView;
        view->binData(items);
        view->closeBlock = go;
        return view;
    });
}

void dismissPopUps()
{
    // Cleared as well, or a waiting pop-up would still come up once the covers change.
    waitingShows().clear();
    for (NVPropsPopUp *view : shown<NVJHNoSetPopView>())
        view->dissmiss();
    for (NVPropsPopUp *view : shown<NVJHLuckyGiftView>())
        view->dissmiss();
    for (NVPropsPopUp *view : shown<NVJHLimitTimePopView>())
        view->dissmiss();
    for (NVPropsPopUp *view : shown<NVJHLimitBuyPopView>())
        view->dissmiss();
}

} // namespace NVPropsPopUps
