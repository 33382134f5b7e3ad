#pragma once

#include "Items.h"

#include <QList>
#include <functional>

class NVJHLimitBuyPopView;
class NVJHLimitTimePopView;
class NVJHLuckyGiftView;
class NVJHNoSetPopView;

// The pop-ups the props core shows by itself. One of a kind at a time: showing one
// dismisses the one of its kind still on screen.
namespace NVPropsPopUps {

using Block = std::function<void()>;

NVJHNoSetPopView *showNoSetPop();
// The get button runs get, then closes the pop-up.
NVJHLuckyGiftView *showLuckyGift(Block get);
// "立即前往" closes the pop-up and runs go; its own 5 s countdown closes it too.
NVJHLimitTimePopView *showLimitTimePop(Block go);
// The level gift's items; "前往" closes the pop-up and runs go.
NVJHLimitBuyPopView *showLimitBuyPop(const QList<Items> &items, Block go);
// Dismisses every pop-up of the four kinds.
void dismissPopUps();

// The pop-ups of type T on screen that are not being dismissed, from every window.
template <typename T>
QList<T *> shown();

} // namespace NVPropsPopUps
