#include "TJPayStatusPoll.h"

#include "Log.h"
#include "TJPayAPI.h"

TJPayStatusPoll::~TJPayStatusPoll()
{
    cancel();
}

void TJPayStatusPoll::start(const QString &orderNumber, int questions, qint64 intervalMs, Block paid,
                            Block exhausted)
{
    cancel();
    m_orderNumber = orderNumber;
    m_left = questions;
    m_paid = std::move(paid);
    m_exhausted = std::move(exhausted);
    m_timer.startAfter(intervalMs, intervalMs, [this] { ask(); });
    ask();
}

void TJPayStatusPoll::cancel()
{
    m_timer.cancel();
    ++*m_generation;
}

void TJPayStatusPoll::ask()
{
    if (m_left <= 0) {
        const Block exhausted = m_exhausted;
        cancel();
        if (exhausted)
            exhausted();
        return;
    }
    --m_left;
    const std::weak_ptr<quint64> generation = m_generation;
    const quint64 asked = *m_generation;
    TJPayAPI::getUserSuccessWithOrderNumber(
        m_orderNumber,
        [this, generation, asked](bool paid) {
            const std::shared_ptr<quint64> now = generation.lock();
            if (!paid || !now || *now != asked)
                return;
            const Block block = m_paid;
            cancel();
            if (block)
                block();
        },
        [] { qCInfo(lcChannel) << "the payment status got no answer"; });
}
