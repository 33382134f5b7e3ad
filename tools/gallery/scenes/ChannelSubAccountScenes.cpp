// The sub-account picker on the sign-in card, listing demo001's sub-accounts from the sandbox,
// the one played last marked.
#include "Gallery.h"

#include "Sandbox.h"
#include "Screen.h"
#include "Settings.h"
#include "ShareVale.h"
#include "TJSubView.h"
#include "ViewFromXib.h"
#include "Window.h"

#include <memory>

namespace {

// One sandbox for the gallery run, started on first use.
Sandbox *sandbox()
{
    static std::unique_ptr<Sandbox> running;
    if (!running) {
        QString error;
        auto data = SandboxData::load(SandboxData::defaultFolder(), &error);
        if (!data)
            return nullptr;
        running = std::make_unique<Sandbox>(std::move(*data));
        if (!running->start({}, &error)) {
            running.reset();
            return nullptr;
        }
    }
    return running.get();
}

} // namespace

GALLERY_SCENE(channel, SubAccount_picker, "Sub-account picker with demo001's list")
{
    Sandbox *services = sandbox();
    if (services) {
        Settings::setOverride("services", "channel_base", services->channelBase());
        // 勇者二号 played last, so its row carries the mark.
        if (Account *account = services->accounts().byName(QStringLiteral("demo001"))) {
            if (SubAccount *sub = AccountBook::subAccount(*account, QStringLiteral("xh100002")))
                AccountBook::checkIn(*account, *sub);
        }
    }
    ShareVale::sharedInstance()->setUserName(QStringLiteral("demo001"));

    Window *window = Window::applicationWindow();
    auto *dim = new View(window);
    dim->setFrame(Screen::main().bounds());
    dim->setBackgroundColor(QColor(0, 0, 0, 102));
    auto *card = new View(dim);
    card->setFrame(QRectF(0, 0, 300, 310));
    card->setCenter(QRectF(Screen::main().bounds()).center());
    card->setCornerRadius(8);
    card->setClipsToBounds(true);
    auto *picker = ViewFromXib<TJSubView>(card);
    picker->setMyVC(window->rootViewController());
    dim->show();
    dim->raise();
    picker->loadData();
    stage.waitFor([picker] { return picker->dataSource().size() == 3; });
}
