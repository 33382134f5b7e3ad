#pragma once

// The floating assistant button as the SDK's logout needs it. The button registers itself
// with setShared() when it is made; until then a logout has no button to hide and no
// heartbeat to stop.
class TJFloatingButtonLink
{
public:
    virtual ~TJFloatingButtonLink() = default;

    virtual void hide() = 0;
    // Cancels the heartbeat timer and clears it, when there is one.
    virtual void cancelHeartbeat() = 0;

    static TJFloatingButtonLink *shared() { return s_shared; }
    // Not owned; nullptr when the button goes.
    static void setShared(TJFloatingButtonLink *button) { s_shared = button; }

private:
    inline static TJFloatingButtonLink *s_shared = nullptr;
};
