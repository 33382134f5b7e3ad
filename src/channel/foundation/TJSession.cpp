#include "TJSession.h"

#include "TJPayOrderBook.h"
#include "TestHooks.h"

namespace {

struct State {
    quint64 generation = 0;
    bool signedIn = false;
    QString account;
    QString subAccount;
};

State &state()
{
    static State *s = [] {
        TestHooks::onReset([] {
            state() = State{state().generation + 1};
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
bool TJSession::begin(const QString &account, const QString &subAccount)
{
    State &s = state();
    const bool replaces = s.signedIn && (s.account != account || s.subAccount != subAccount);
    if (replaces)
        end();
    TJPayOrderBook::shared().signedOut();
    s.signedIn = true;
    s.account = account;
    s.subAccount = subAccount;
    return replaces;
}

// First of all: nothing owed to the old session's maker reaches the page from now on.
void TJSession::end()
{
    TJPayOrderBook::shared().signedOut();
    State &s = state();
    s.signedIn = false;
    s.account.clear();
    s.subAccount.clear();
    ++s.generation;
}

bool TJSession::isSignedIn()
{
    return state().signedIn;
}
