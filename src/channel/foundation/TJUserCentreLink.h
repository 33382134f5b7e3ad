#pragma once

#include <functional>

class ViewController;

// The user centre as the floating button opens it. The user-centre screens register it with
// setShared() when the application sets the channel up; until then the button has nothing
// to open.
class TJUserCentreLink
{
public:
    virtual ~TJUserCentreLink() = default;

    // A new user centre, not yet presented, that runs logoutBlock when the player logs out.
    virtual ViewController *userCentreWithLogoutBlock(std::function<void()> logoutBlock) = 0;
    // The player signs out: an open user centre closes, with every page over it, and runs
    // no logout block.
    virtual void closeWithSession() = 0;

    static TJUserCentreLink *shared() { return s_shared; }
    // Not owned; nullptr when the user centre goes.
    static void setShared(TJUserCentreLink *link) { s_shared = link; }

private:
    inline static TJUserCentreLink *s_shared = nullptr;
};
