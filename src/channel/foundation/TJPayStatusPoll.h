#pragma once

#include "Dispatch.h"

#include <QString>
#include <functional>

// Asks the channel service whether an order is paid ("Pay/getUserSuccess"), named by the
// cashier's order number or, for a wallet payment, by its game order: at once, then every
// interval, a given number of times. paid runs on the first yes and ends the poll;
// exhausted runs at the interval after the last question went unanswered with a yes. A new
// start or a cancel ends the poll, and answers still on their way then count for nothing.
class TJPayStatusPoll
{
public:
    using Block = std::function<void()>;

    TJPayStatusPoll() = default;
    ~TJPayStatusPoll();
    TJPayStatusPoll(const TJPayStatusPoll &) = delete;
    TJPayStatusPoll &operator=(const TJPayStatusPoll &) = delete;

    void start(const QString &orderNumber, int questions, qint64 intervalMs, Block paid, Block exhausted = {});
    void startForGameOrder(const QString &cpExtend, int questions, qint64 intervalMs, Block paid,
                           Block exhausted = {});
    void cancel();
    bool isRunning() const { return m_timer.isActive(); }
    // Whether the server answered "not paid" since the last start (not only failed to answer).
    bool heardNo() const { return m_heardNo; }

private:
    void begin(int questions, qint64 intervalMs, Block paid, Block exhausted);
    void ask();

    DispatchTimer m_timer;
    QString m_orderNumber;
    QString m_cpExtend;
    bool m_heardNo = false;
    int m_left = 0;
    Block m_paid;
    Block m_exhausted;
    // Shared with the answers on their way: a poll that has ended or gone has moved it on.
    std::shared_ptr<quint64> m_generation = std::make_shared<quint64>(0);
};
