#include "TJSession.h"

#include "TJPayOrderBook.h"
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

// The page hears results again only once it has heard this sign-in's loginNotify.
void TJSession::begin()
{
    TJPayOrderBook::shared().signedOut();
    state().signedIn = true;
}

// First of all: nothing owed to the old session's maker reaches the page from now on.
void TJSession::end()
{
    TJPayOrderBook::shared().signedOut();
    state().signedIn = false;
    ++state().generation;
}

bool TJSession::isSignedIn()
{
    return state().signedIn;
}
