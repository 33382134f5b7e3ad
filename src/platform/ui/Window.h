#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "ViewController.h"
#include "ViewMixin.h"

// A window: a full-size layer of the screen. The application window carries the root
// view controller; other windows (overlays, floating buttons) stack above it and let
// touches through wherever they show nothing. A window with a visible background colour
// shows something everywhere, so it takes every touch.
class Window : public ViewMixin<QWidget>
{
    Q_OBJECT
public:
    Window();
    ~Window() override;

    ViewController *rootViewController() const { return m_root; }
    // Takes ownership; the controller's view fills the window.
    void setRootViewController(ViewController *controller);

    // Shows the window above the others and makes it the key window.
    void makeKeyAndVisible();
    bool isKeyWindow() const;
    // Showing a window (show(), setHidden(false)) puts it above the others without
    // making it key.
    void setVisible(bool visible) override;

    // Windows of a higher level stand above those of a lower one, whenever either is shown or
    // made: an alert's window (AlertLevel) above every screen (NormalLevel) opened before or after.
    static constexpr int NormalLevel = 0;
    static constexpr int AlertLevel = 2000;
    void setWindowLevel(int level);
    int windowLevel() const { return m_level; }

    // A drawing hint kept for whoever looks for the front-most opaque window; true by default.
    void setOpaque(bool opaque) { m_opaque = opaque; }
    bool isOpaque() const { return m_opaque; }

    void setBackgroundColor(const QColor &color) override;

    // The key window, or nullptr when none is shown.
    static Window *keyWindow();
    // The application window (the application delegate's window), made on first use.
    static Window *applicationWindow();
    // Every window, from the back to the front.
    static QList<Window *> windows();

    // The window that holds widget, or nullptr.
    static Window *of(const QWidget *widget);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateMask();
    // Raises the windows above the normal level over the others, lowest level first.
    static void keepLevels();

    QPointer<ViewController> m_root;
    bool m_opaque = true;
    int m_level = NormalLevel;
};
