#pragma once

#include <QtGlobal>

// One props order at a time for the player, whichever window it comes from, and none from a
// pane that does not yet show its menu as it is after the last order that went through: a
// window closed with its order on the way and opened again, another window, or a pane bound
// from a load asked before that order's answer would let the player buy what was just bought.
class NVOrderGate
{
public:
    static NVOrderGate &shared()
    {
        static NVOrderGate gate;
        return gate;
    }

    // What a menu load asked now hands to the pane it binds: the orders answered so far.
    quint64 answers() const { return m_answers; }
    // A pane bound from a load asked at shownAsOf may order now.
    bool mayOrder(quint64 shownAsOf) const { return !m_onItsWay && shownAsOf == m_answers; }
    bool take(quint64 shownAsOf)
    {
        if (!mayOrder(shownAsOf))
            return false;
        m_onItsWay = true;
        return true;
    }
    // The order went through: every pane shown before is out of date.
    void answered()
    {
        m_onItsWay = false;
        ++m_answers;
    }
    // The order failed or was refused: nothing changed.
    void refused() { m_onItsWay = false; }

    void resetForTesting() { *this = NVOrderGate(); }

private:
    bool m_onItsWay = false;
    quint64 m_answers = 0;
};
