// The sub-account picker on the sign-in card, listing demo001's sub-accounts from the sandbox,
// the one played last marked.
#include "Gallery.h"
#include "GallerySandbox.h"

#include "Cover.h"

#include "Sandbox.h"
#include "Screen.h"
#include "ShareVale.h"
#include "TJLoginVC.h"
#include "TJSubView.h"
#include "ViewFromXib.h"
#include "Window.h"

GALLERY_SCENE(channel, SubAccount_picker, "Sub-account picker with demo001's list")
{
    if (Sandbox *services = Gallery::sandbox()) {
        // 勇者二号 played last, so its row carries the mark.
        if (Account *account = services->accounts().byName(QStringLiteral("demo001"))) {
            if (SubAccount *sub = AccountBook::subAccount(*account, QStringLiteral("xh100002")))
                AccountBook::checkIn(*account, *sub);
        }
    }
    ShareVale::sharedInstance()->setUserName(QStringLiteral("demo001"));

    Window *window = Window::applicationWindow();
    // The sign-in window's dim, which the picker stands in on the card.
    auto *dim = new View(window);
    Cover::fillParent(dim);
    dim->setBackgroundColor(QColor(0, 0, 0, 128));
    auto *card = new View(dim);
    // At the sign-in card's size and scale.
    const double k = TJLoginVC::cardScale(window);
    card->setFrame(QRectF(QPointF(0, 0), TJSubView::Size * k));
    card->setCenter(QRectF(Screen::main().bounds()).center());
    TJLoginVC::dressCard(card, k);
    auto *picker = ViewFromXib<TJSubView>(card);
    picker->resize(card->size());
    picker->setMyVC(window->rootViewController());
    dim->show();
    dim->raise();
    picker->loadData();
    stage.waitFor([picker] { return picker->dataSource().size() == 3; });
}
