#pragma once

#include "Items.h"

#include <QList>
#include <functional>

class NVJHLimitBuyPopView;
class NVJHLimitTimePopView;
class NVJHLuckyGiftView;
class NVJHNoSetPopView;

// The pop-ups the props core shows by itself. One of a kind at a time: showing one
// dismisses the one of its kind still on screen. The lucky gift, the limited-time offer and the
// level gift come when their time comes, not on a tap: while the player is in another screen
// (sign-in, cashier, user centre, a props window, a notice or an alert) they wait, the latest of
// each kind, and show once no such screen is left; the show then answers nullptr.
namespace NVPropsPopUps {

using Block = std::function<void()>;

NVJHNoSetPopView *showNoSetPop();
// The get button runs get, then closes the pop-up.
NVJHLuckyGiftView *showLuckyGift(Block get);
// "立即前往" closes the pop-up and runs go; its own 5 s countdown closes it too.
NVJHLimitTimePopView *showLimitTimePop(Block go);
// The level gift's items; "前往" closes the pop-up and runs go.
NVJHLimitBuyPopView *showLimitBuyPop(const QList<Items> &items, Block go);
// Dismisses every pop-up of the four kinds, waiting ones too.
void dismissPopUps();

// The pop-ups of type T on screen that are not being dismissed, from every window.
template <typename T>
QList<T *> shown();
// How many pop-ups wait for the player to leave another screen.
int waiting();

} // namespace NVPropsPopUps
