#pragma once

#include <QString>

// What is known about one order the player may pay, from its creation until a clear end: its
// numbers, who made it, and its state. Every road that pays or asks after the order reads and
// writes this one record (TJPayOrderBook keeps them).
//
// Only a clear answer changes what is known: a decoded success or the status poll's yes makes
// it Paid; a decoded refusal or the poll's clear "not paid" while nothing is on its way makes
// it NotPaid; anything else (an error page, a body that does not decode, a time-out, a lost
// connection) makes it Unknown. While it is Paying or Unknown nothing pays it again, and a
// Paid order is never paid again.
struct TJPayOrder {
    enum class State { Open, Paying, Paid, NotPaid, Unknown };

    // The game's order (the aggregation order id) and the client's order number of the
    // payment made for it last.
    QString cpExtend;
    QString orderNumber;
    // The account and sub-account signed in when the order was made, and the game's role.
    QString userName;
    QString subUserName;
    QString roleId;
    State state = State::Open;
    // A platform-coin top-up rather than a game order.
    bool topUp = false;
    // The page has heard the order's result: nothing tells it again.
    bool reported = false;

    // Whether a payment may go out for it now.
    bool mayPay() const { return state == State::Open || state == State::NotPaid; }
    bool isPaid() const { return state == State::Paid; }
};
