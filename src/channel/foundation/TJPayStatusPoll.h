#pragma once

#include "Dispatch.h"

#include <QString>
#include <functional>

// Asks the channel service whether an order is paid ("Pay/getUserSuccess"), named by the
// cashier's order number or, for a wallet payment, by its game order, always for the account
// that made the order (whoever is signed in now).
//
// start: at once, then every interval, a given number of times. paid runs on the first yes and
// ends the poll; exhausted runs at the interval after the last question went without a yes.
// untilKnown: at once, then after pauses that double up to MaxPauseMs, until a clear answer:
// paid on a yes, notPaid on a decoded "not paid"; no answer (an error page, a time-out) only
// asks again later.
// A new start or a cancel ends the poll, and answers still on their way then count for nothing.
class TJPayStatusPoll
{
public:
    using Block = std::function<void()>;

    // What is asked about: an order number, else a game order, and the account that made it.
    struct Question {
        QString orderNumber;
        QString cpExtend;
        QString userName;
    };

    TJPayStatusPoll() = default;
    ~TJPayStatusPoll();
    TJPayStatusPoll(const TJPayStatusPoll &) = delete;
    TJPayStatusPoll &operator=(const TJPayStatusPoll &) = delete;

    void start(const Question &question, int questions, qint64 intervalMs, Block paid, Block exhausted = {});
    void untilKnown(const Question &question, qint64 firstPauseMs, Block paid, Block notPaid);
    void cancel();
    bool isRunning() const { return m_timer.isActive(); }
    // Whether the server answered "not paid" since the last start (not only failed to answer).
    bool heardNo() const { return m_heardNo; }
    // Whether some question since the last start got no answer.
    bool missedAnswer() const { return m_missedAnswer; }

    static constexpr qint64 MaxPauseMs = 60000;

private:
    void begin(const Question &question, Block paid);
    void ask();
    void askAgain();

    DispatchTimer m_timer;
    Question m_question;
    bool m_heardNo = false;
    bool m_missedAnswer = false;
    bool m_untilKnown = false;
    qint64 m_pause = 0;
    int m_left = 0;
    Block m_paid;
    Block m_exhausted;
    Block m_notPaid;
    // Shared with the answers on their way: a poll that has ended or gone has moved it on.
    std::shared_ptr<quint64> m_generation = std::make_shared<quint64>(0);
};
