#pragma once

#include "HostViewController.h"
#include "SandboxFixture.h"
#include "SandboxPlayerChannel.h"

#include <QJsonObject>
#include <QList>
#include <QSize>
#include <memory>

class NVPropsGiftWindow;
class QWidget;

// The demo game page on the real shell, core and props SDK against the sandbox, on a screen
// of the given size (landscape when wider than high): the start-up notice is closed, demo001
// signs in from the page's "login" button and a role is reported from its role fields, so the
// props SDK is ready to open windows and its timers run on the sandbox's manual clock. Closing
// it closes the props windows and returns the process's singletons to their first state.
class PropsRoadGame
{
public:
    // roleFields overrides the page's own role fields (role_id, role_level, service_id, ...).
    explicit PropsRoadGame(QSize screenSize, const QJsonObject &roleFields = {});
    ~PropsRoadGame();

    SandboxFixture f;
    SandboxPlayerChannel channel;

    // False when a step of the set-up failed.
    bool ready() const { return bool(m_screen); }
    Host::ViewController *screen() const { return m_screen.get(); }

    // Fills the page's fields named in fields, then presses the page's button of that id.
    void press(const QString &button, const QJsonObject &fields = {}) const;
    // The callbacks the page logged, oldest first.
    QList<QJsonObject> callbacks() const;
    // The newest callback with this action once the page logged it times; empty when it did not.
    QJsonObject heard(const QString &action, int times = 1) const;

    // The first open window of the menu group once one is open; nullptr when none opens.
    static NVPropsGiftWindow *openWindow(const QString &group);
    // A finger's tap on the middle of widget.
    static void tap(QWidget *widget);

private:
    std::unique_ptr<Host::ViewController> m_screen;
};
