#pragma once

#include <QtGlobal>

// One service call at a time from a tap in a props pane, held past the call's answer until
// the pane has been bound again with what the answer changed: a tap before that would act on
// what the pane showed before (claim twice, buy a pack already bought).
class NVTapGuard
{
public:
    // Takes the guard for a tap; false while it is held.
    bool take()
    {
        if (m_state != State::Free)
            return false;
        m_state = State::Sent;
        return true;
    }
    // The call failed or was refused: nothing changed, taps count again at once.
    void refused() { m_state = State::Free; }
    // The call went through: taps count again once the pane is bound anew.
    void answered()
    {
        if (m_state == State::Sent) {
            m_state = State::Answered;
            ++m_answers;
        }
    }
    // The pane has been bound with fresh data; a binding that comes before the answer does
    // not end the guard.
    void bound()
    {
        if (m_state == State::Answered)
            m_state = State::Free;
    }
    // For a pane that asks for its data itself: what a load asked now hands to bound(ticket).
    // Only a load asked after the answer ends the guard; one asked before may come back after
    // it and show what the call changed as it was.
    quint64 ticket() const { return m_state == State::Answered ? m_answers : 0; }
    void bound(quint64 ticket)
    {
        if (m_state == State::Answered && ticket == m_answers)
            m_state = State::Free;
    }
    bool isHeld() const { return m_state != State::Free; }

private:
    enum class State { Free, Sent, Answered };
    State m_state = State::Free;
    quint64 m_answers = 0;
};
