#pragma once

class Window;

// Answers the window the player is looking at.
class TamWindowManager
{
public:
    // The front-most visible, opaque window that covers the whole screen; the key window
    // when it is one, or when none is (then possibly nullptr).
    static Window *topWindow();
};
