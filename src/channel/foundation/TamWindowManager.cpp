/*
 * Picks the front window by preference: a key window that covers the screen, then the covering
 * window nearest the end of the list, then the key window whatever its state, null included.
 */
#include "TamWindowManager.h"

#include "Log.h"
#include "Screen.h"
#include "Window.h"

namespace {
bool coversScreen(const Window *window)
{
    return window->rect() == Screen::main().bounds() && !window->isHidden() && window->isOpaque();
}
} // namespace

Window *TamWindowManager::topWindow()
{
    Window *key = Window::keyWindow();
    if (key && coversScreen(key)) {
        qCInfo(lcChannel) << "keyWindow =" << key;
        return key;
    }
    const QList<Window *> windows = Window::windows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        if (coversScreen(*it))
            return *it;
    }
    return key;
}
