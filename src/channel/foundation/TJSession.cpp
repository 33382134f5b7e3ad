#include "TJSession.h"

#include "TestHooks.h"

namespace {

struct State {
    quint64 generation = 0;
    bool signedIn = false;
};

State &state()
{
    static State *s = [] {
        TestHooks::onReset([] {
            state().signedIn = false;
            ++state().generation;
        });
        return new State;
    }();
    return *s;
}

} // namespace

TJSession::Ticket::Ticket()
    : m_generation(state().generation)
{
}

bool TJSession::Ticket::isLive() const
{
    return m_generation == state().generation;
}

void TJSession::begin()
{
    state().signedIn = true;
}

void TJSession::end()
{
    state().signedIn = false;
    ++state().generation;
}

bool TJSession::isSignedIn()
{
    return state().signedIn;
}
