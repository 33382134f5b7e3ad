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
    m_cpExtend.clear();
    begin(questions, intervalMs, std::move(paid), std::move(exhausted));
}

void TJPayStatusPoll::startForGameOrder(const QString &cpExtend, int questions, qint64 intervalMs, Block paid,
                                        Block exhausted)
{
    cancel();
    m_orderNumber.clear();
    m_cpExtend = cpExtend;
    begin(questions, intervalMs, std::move(paid), std::move(exhausted));
}

void TJPayStatusPoll::begin(int questions, qint64 intervalMs, Block paid, Block exhausted)
{
    m_left = questions;
    m_heardNo = false;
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
    auto answered = [this, generation, asked](bool paid) {
        const std::shared_ptr<quint64> now = generation.lock();
        if (!now || *now != asked)
            return;
        if (!paid) {
            m_heardNo = true;
            return;
        }
        const Block block = m_paid;
        cancel();
        if (block)
            block();
    };
    auto unanswered = [] { qCInfo(lcChannel) << "the payment status got no answer"; };
    if (m_orderNumber.isEmpty() && !m_cpExtend.isEmpty())
        TJPayAPI::getUserSuccessWithCpExtend(m_cpExtend, std::move(answered), std::move(unanswered));
    else
        TJPayAPI::getUserSuccessWithOrderNumber(m_orderNumber, std::move(answered), std::move(unanswered));
}
