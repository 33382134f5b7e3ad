#include "NVPropsPopUps.h"

#include "NVJHLimitBuyPopView.h"
#include "NVJHLimitTimePopView.h"
#include "NVJHLuckyGiftView.h"
#include "NVJHNoSetPopView.h"
#include "Window.h"

namespace NVPropsPopUps {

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

template QList<NVJHNoSetPopView *> shown();
template QList<NVJHLuckyGiftView *> shown();
template QList<NVJHLimitTimePopView *> shown();
template QList<NVJHLimitBuyPopView *> shown();

namespace {

template <typename T>
T *replace(T *view)
{
    for (T *earlier : shown<T>())
        earlier->dissmiss();
    view->show();
    return view;
}

} // namespace

NVJHNoSetPopView *showNoSetPop()
{
    return replace(new NVJHNoSetPopView);
}

NVJHLuckyGiftView *showLuckyGift(Block get)
{
    auto *view = new NVJHLuckyGiftView;
    view->closeBlock = std::move(get);
    return replace(view);
}

NVJHLimitTimePopView *showLimitTimePop(Block go)
{
    auto *view = new NVJHLimitTimePopView;
    view->viewBlock = std::move(go);
    return replace(view);
}

NVJHLimitBuyPopView *showLimitBuyPop(const QList<Items> &items, Block go)
{
    auto *view = new NVJHLimitBuyPopView;
    view->binData(items);
    view->closeBlock = std::move(go);
    return replace(view);
}

void dismissPopUps()
{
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
