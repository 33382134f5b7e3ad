/*
 * Talks to the X server over a connection of its own: it copies pixels from the root window,
 * injects input through XTEST and walks the window tree. Xlib buffers requests, so the input
 * methods end in a flush or a sync to get them out. A window manager may put a frame between the
 * root and an application's window, which is why several queries climb or descend the tree. The
 * methods use the connection unchecked, so isOpen() has to be asked first.
 */
#include "XScreen.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <functional>

XScreen::XScreen()
    : m_display(XOpenDisplay(nullptr))
{
}

XScreen::~XScreen()
{
    if (m_display)
        XCloseDisplay(m_display);
}

QSize XScreen::size() const
{
    const int screen = DefaultScreen(m_display);
    return QSize(DisplayWidth(m_display, screen), DisplayHeight(m_display, screen));
}

QImage XScreen::grab(QRect area) const
{
    // XGetImage fails for an area reaching off the root, so it is clipped first. The result can be
    // smaller than asked: 10x10 at (-5,-5) becomes 5x5 at (0,0).
    area = area.intersected(QRect(QPoint(0, 0), size()));
    if (area.isEmpty())
        return {};
    XImage *image = XGetImage(m_display, DefaultRootWindow(m_display), area.x(), area.y(), unsigned(area.width()),
                              unsigned(area.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage out(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // The shifts fit a visual with eight bits a channel and red on top: 0x336699 splits
            // into 0x33, 0x66 and 0x99.
            line[x] = qRgb(int((p & image->red_mask) >> 16), int((p & image->green_mask) >> 8), int(p & image->blue_mask));
        }
    }
    XDestroyImage(image);
    return out;
}

QImage XScreen::grab() const
{
    return grab(QRect(QPoint(0, 0), size()));
}

QColor XScreen::pixel(QPoint at) const
{
    const QImage one = grab(QRect(at, QSize(1, 1)));
    // A point off the screen gives an invalid colour, not black.
    return one.isNull() ? QColor() : QColor(one.pixel(0, 0));
}

void XScreen::moveTo(QPoint at)
{
    // Screen -1 means the one the pointer is on. The motion is only queued here; the caller's
    // flush or sync sends it, ahead of the button event.
    XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime);
}

void XScreen::press(QPoint at)
{
    moveTo(at);
    XTestFakeButtonEvent(m_display, Button1, True, CurrentTime);
    // Sends the press without waiting for it to be handled. The button stays down until release().
    XFlush(m_display);
}

void XScreen::release(QPoint at)
{
    moveTo(at);
    XTestFakeButtonEvent(m_display, Button1, False, CurrentTime);
    XFlush(m_display);
}

void XScreen::click(QPoint at)
{
    press(at);
    release(at);
    sync();
}

void XScreen::wheel(QPoint at, int notches)
{
    moveTo(at);
    // X reports the wheel as buttons 4 (up) and 5 (down).
    const unsigned button = notches > 0 ? Button5 : Button4;
    // Each notch is one press and release, so -3 gives three pairs of button 4. With 0 only the
    // pointer moves.
    for (int i = 0; i < qAbs(notches); ++i) {
        XTestFakeButtonEvent(m_display, button, True, CurrentTime);
        XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    }
    sync();
}

void XScreen::fakeKey(unsigned long keysym, bool shifted)
{
    const KeyCode code = XKeysymToKeycode(m_display, keysym);
    const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
    // The keyboard map has no key for this keysym, so nothing is sent, not even shift.
    if (!code)
        return;
    if (shifted)
        XTestFakeKeyEvent(m_display, shift, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent(m_display, shift, False, CurrentTime);
}

void XScreen::type(const QString &text)
{
    for (const QChar c : text) {
        const char ascii = c.toLatin1();
        // Characters outside printable ASCII are dropped silently, line breaks included;
        // key("Return") sends those.
        if (ascii < 0x20 || ascii > 0x7e)
            continue;
        // A printable ASCII character is its own keysym; some need shift on a US layout.
        const bool shifted = c.isUpper() || QByteArrayLiteral("~!@#$%^&*()_+{}|:\"<>?").contains(ascii);
        fakeKey(KeySym(ascii), shifted);
    }
    sync();
}

void XScreen::key(const char *keysymName, bool shifted)
{
    fakeKey(XStringToKeysym(keysymName), shifted);
    sync();
}

void XScreen::resizeWindow(unsigned long window, QSize size)
{
    XResizeWindow(m_display, window, unsigned(size.width()), unsigned(size.height()));
    // This waits for the server only. A window manager may apply the size later, and the
    // application redraws in its own time, so callers have to poll for the result.
    sync();
}

void XScreen::sync() const
{
    XSync(m_display, False);
}

QRect XScreen::windowOnScreen(unsigned long window) const
{
    XWindowAttributes attributes;
    Window child;
    int x = 0;
    int y = 0;
    // The attributes give a position relative to the parent, which may be a frame, so the window's
    // own origin is translated to root coordinates instead.
    if (!XGetWindowAttributes(m_display, window, &attributes)
        || !XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child))
        return {};
    return QRect(x, y, attributes.width, attributes.height);
}

unsigned long XScreen::rootChildOf(unsigned long window) const
{
    Window root = 0;
    Window parent = window;
    Window *children = nullptr;
    unsigned int count = 0;
    // Climbs until the parent is the root and returns the last window before it: for a window
    // inside a frame inside the root, the frame. The child list is not needed, but Xlib allocates
    // it on each query and it has to be freed.
    while (parent != DefaultRootWindow(m_display)) {
        window = parent;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
    }
    return window;
}

QRect XScreen::frameOnScreen(unsigned long window) const
{
    window = rootChildOf(window);
    if (!window)
        return {};
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return {};
    // X leaves the border out of the width but places x and y at its outer corner, so a 100 wide
    // window with a border of 2 covers 104.
    const int border = attributes.border_width;
    return QRect(attributes.x, attributes.y, attributes.width + 2 * border, attributes.height + 2 * border);
}

unsigned long XScreen::windowOfProcess(qint64 pid) const
{
    // True means the atom is not created; if it does not exist, no window can carry the property.
    const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return 0;
    const auto ownedBy = [&](Window window) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        bool owned = false;
        if (XGetWindowProperty(m_display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success
            && data) {
            // Xlib hands back 32-bit items as C longs, eight bytes each on 64-bit Linux, hence the
            // cast to unsigned long.
            owned = format == 32 && count == 1 && qint64(*reinterpret_cast<unsigned long *>(data)) == pid;
            XFree(data);
        }
        XWindowAttributes attributes;
        return owned && XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
    };
    // The root's children, and theirs where a window manager has framed them.
    std::function<Window(Window, int)> search = [&](Window parent, int depth) -> Window {
        Window root = 0;
        Window up = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, parent, &root, &up, &children, &count))
            return 0;
        Window found = 0;
        // Goes depth first and stops at the first match. Starting from depth 2 it reaches three
        // levels below the root: children, grandchildren and their children.
        for (unsigned int i = 0; i < count && !found; ++i)
            found = ownedBy(children[i]) ? children[i] : (depth > 0 ? search(children[i], depth - 1) : 0);
        if (children)
            XFree(children);
        return found;
    };
    return search(DefaultRootWindow(m_display), 2);
}

void XScreen::iconify(unsigned long window)
{
    XIconifyWindow(m_display, window, DefaultScreen(m_display));
    sync();
}

bool XScreen::isViewable(unsigned long window) const
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
}

bool XScreen::isAbove(unsigned long a, unsigned long b) const
{
    // Stacking order exists only among siblings, so both windows are first replaced by their
    // ancestors directly under the root.
    a = rootChildOf(a);
    b = rootChildOf(b);
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!a || !b || !XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return false;
    // Bottom to top.
    int at = -1;
    int bt = -1;
    for (unsigned int i = 0; i < count; ++i) {
        if (children[i] == a)
            at = int(i);
        if (children[i] == b)
            bt = int(i);
    }
    if (children)
        XFree(children);
    // An index still at -1 means that window left the root's list in between. Two windows under
    // the same frame get equal indexes, so neither is above the other.
    return at >= 0 && bt >= 0 && at > bt;
}

bool XScreen::hasInputFocus(unsigned long window) const
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    // The focus may be None or PointerRoot, which are no real windows; the walk then does not
    // start and the answer is false. Otherwise it climbs from the focused window, so focus in a
    // descendant counts too.
    for (Window w = focus; w && w != PointerRoot && w != DefaultRootWindow(m_display);) {
        if (w == window)
            return true;
        Window root = 0;
        Window parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, w, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        w = parent;
    }
    return false;
}

void XScreen::closeWindow(unsigned long window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window. It is a request: the application decides whether to close, and sync() does not wait
    // for that.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    sync();
}
