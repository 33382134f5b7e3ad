/*
 * Polls the channel service about one order from a single timer and turns the first decisive
 * answer into one callback. Both entry points cancel the running poll, set their mode's fields,
 * arm the timer and ask at once. Each answer carries the generation number current when its
 * question went out, and cancel() moves that number on, so a late answer changes nothing in a
 * newer poll.
 */
#include "TJPayStatusPoll.h"

#include "Log.h"
#include "TJPayAPI.h"

TJPayStatusPoll::~TJPayStatusPoll()
{
    cancel();
}

void TJPayStatusPoll::start(const Question &question, int questions, qint64 intervalMs, Block paid,
                            Block exhausted)
{
    cancel();
    m_untilKnown = false;
    m_left = questions;
    m_exhausted = std::move(exhausted);
    m_notPaid = nullptr;
    begin(question, std::move(paid));
    m_timer.startAfter(intervalMs, intervalMs, [this] { ask(); });
    ask();
}

void TJPayStatusPoll::untilKnown(const Question &question, qint64 firstPauseMs, Block paid, Block notPaid)
{
    cancel();
    m_untilKnown = true;
    m_pause = qMax<qint64>(1, firstPauseMs);
    m_exhausted = nullptr;
    m_notPaid = std::move(notPaid);
    begin(question, std::move(paid));
    m_timer.startAfter(m_pause, m_pause, [this] { askAgain(); });
    ask();
}

// The next question waits twice as long as this one did, up to the longest pause.
void TJPayStatusPoll::askAgain()
{
    // A first pause of 5000 gives waits of 5000, 10000, 20000, 40000, then 60000 each time.
    m_pause = qMin(m_pause * 2, MaxPauseMs);
    m_timer.startAfter(m_pause, m_pause, [this] { askAgain(); });
    ask();
}

void TJPayStatusPoll::begin(const Question &question, Block paid)
{
    m_question = question;
    m_heardNo = false;
    m_missedAnswer = false;
    m_paid = std::move(paid);
}

void TJPayStatusPoll::cancel()
{
    m_timer.cancel();
    ++*m_generation;
}

void TJPayStatusPoll::ask()
{
    if (!m_untilKnown) {
        // With 3 questions every 2000 ms the questions go out at 0, 2000 and 4000, and exhausted
        // runs at 6000, leaving the last one an interval to be answered. With 0 questions it runs
        // inside start() itself.
        if (m_left <= 0) {
            // Copied out and run after cancel(), so a callback that starts a new poll neither has
            // it cancelled nor replaces the function while it runs.
            const Block exhausted = m_exhausted;
            cancel();
            if (exhausted)
                exhausted();
            return;
        }
        --m_left;
    }
    const std::weak_ptr<quint64> generation = m_generation;
    const quint64 asked = *m_generation;
    const auto current = [generation, asked] {
        // The lock fails once the poll is destroyed, so the answers test this before they touch
        // any member.
        const std::shared_ptr<quint64> now = generation.lock();
        return now && *now == asked;
    };
    auto answered = [this, current](bool paid) {
        if (!current())
            return;
        if (!paid) {
            // In the counted mode a no is just recorded and the timer asks again.
            m_heardNo = true;
            if (m_untilKnown) {
                const Block notPaid = m_notPaid;
                cancel();
                if (notPaid)
                    notPaid();
            }
            return;
        }
        const Block block = m_paid;
        cancel();
        if (block)
            block();
    };
    auto unanswered = [this, current] {
        qCInfo(lcChannel) << "the payment status got no answer";
        if (current())
            m_missedAnswer = true;
    };
    // The order number wins when both are given.
    if (m_question.orderNumber.isEmpty() && !m_question.cpExtend.isEmpty())
        TJPayAPI::getUserSuccessWithCpExtend(m_question.cpExtend, std::move(answered), std::move(unanswered),
                                             m_question.userName);
    else
        TJPayAPI::getUserSuccessWithOrderNumber(m_question.orderNumber, std::move(answered), std::move(unanswered),
                                                m_question.userName);
}
