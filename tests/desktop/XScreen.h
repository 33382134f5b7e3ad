#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

struct _XDisplay;

// The X server as a person meets it: what the screen shows, read back from the server, and
// real input (the XTEST extension), delivered by the server to whichever window is there.
class XScreen
{
public:
    XScreen();
    ~XScreen();
    XScreen(const XScreen &) = delete;
    XScreen &operator=(const XScreen &) = delete;

    bool isOpen() const { return m_display != nullptr; }

    // Pixels of the root window: what is on the screen, whoever drew it.
    QColor pixel(QPoint at) const;
    QImage grab(QRect area) const;
    QImage grab() const;
    QSize size() const;

    void click(QPoint at);
    // Turns the mouse wheel at a point: notches > 0 scroll down, < 0 up.
    void wheel(QPoint at, int notches);
    void press(QPoint at);
    void release(QPoint at);
    // Types text of printable ASCII characters, one key at a time.
    void type(const QString &text);
    // A key by its X name ("Return", "BackSpace"), with shift held when shifted.
    void key(const char *keysymName, bool shifted = false);
    // Resizes a top-level window, as a window manager does when the user drags its edge.
    void resizeWindow(unsigned long window, QSize size);
    // A top-level window's rectangle on the screen, and its frame's: the window manager's window
    // around it, title bar and borders included (the window itself when nothing frames it).
    QRect windowOnScreen(unsigned long window) const;
    QRect frameOnScreen(unsigned long window) const;
    // The mapped top-level window of the process pid (by the _NET_WM_PID it sets), or 0.
    unsigned long windowOfProcess(qint64 pid) const;
    // Asks a top-level window to close, as a window manager's close button does (WM_DELETE_WINDOW).
    void closeWindow(unsigned long window);
    // Asks the window manager to minimise a top-level window, as its title bar's button does.
    void iconify(unsigned long window);
    // Whether the window and all its ancestors are mapped.
    bool isViewable(unsigned long window) const;
    // Whether top-level window a (its frame) stands above top-level window b.
    bool isAbove(unsigned long a, unsigned long b) const;
    // Whether the keyboard's input focus is in the window (or one inside it).
    bool hasInputFocus(unsigned long window) const;
    // Waits until the server has handled every request sent so far.
    void sync() const;

private:
    void moveTo(QPoint at);
    // The root's child that holds the window (its frame where a window manager framed it), or 0.
    unsigned long rootChildOf(unsigned long window) const;
    void fakeKey(unsigned long keysym, bool shifted);

    _XDisplay *m_display = nullptr;
};
