#pragma once

#include "PaneHarness.h"

#include "NVJHShopGiftCoinCell.h"
#include "NVPropsContentController.h"
#include "NVPropsPaneCell.h"

#include <QJsonArray>
#include <memory>

class NVDayWelfareContent;
class NVJHExchangeGiftView;
class TableView;

// A prop item of a pack or a reply.
QJsonObject prop(const QString &name, int amount);
// A coin-shop pack: id, title, price, status and its props.
QJsonObject pack(const QString &id, qint64 status = 0, const QString &coins = "20", int props = 1);
// The "gift" array of a coins reply with these statuses.
QJsonArray steps(const QList<qint64> &statuses);

// What the fake service answers to the three shop calls; a test changes them before bind().
struct DayShopAnswers {
    QJsonObject coins;
    QJsonArray games;
    QJsonArray packs;
};

// The daily welfare pane as its window's content controller makes and binds it, in one
// orientation, with the three shop calls answered from its shop answers. These come before
// the harness, so they outlive the fake service whose routes read them: a call still on the
// wire when a test ends is answered while the harness goes.
struct DayPane : DayShopAnswers, PaneHarness {
    explicit DayPane(bool inLandscape);
    ~DayPane();

    // Binds menu 9 (or data without it) and waits until the three shop replies are shown.
    void bind(bool withRecord = true);
    NVDayWelfareContent *content() const;
    // The shop rows on screen, in order (switches to the shop tab).
    QList<NVJHShopGiftCoinCell *> rows() const;
    // Taps the exchange button of row and returns the pop-up it opened.
    NVJHExchangeGiftView *openExchange(int row);

};

// Scrolls the shop list so that the row stands whole in it, as a player would before a tap;
// answers the row's cell after the scroll.
NVJHShopGiftCoinCell *revealShopRow(TableView *list, NVJHShopGiftCoinCell *row);
