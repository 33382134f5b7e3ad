// The turntable's wheel pieces and its prize pop-up: a ring of eight turned pieces with the
// first one selected, and the prize pop-up of the welfare and of the online-time turntable.
// Prop pictures come from the sandbox.
#include "Gallery.h"
#include "PropsSceneItems.h"

#include "Button.h"
#include "CollectionView.h"
#include "ImageView.h"
#include "Label.h"
#include "NVJHTurnTableGiftCell.h"
#include "NVPieceTurnView.h"
#include "NVScale.h"
#include "NVTurnTableGiftView.h"
#include "Screen.h"
#include "ViewController.h"
#include "Window.h"

#include <QTransform>

GALLERY_SCENE(props, wheel_ring, "Wheel: eight turned pieces, the first selected")
{
    QWidget *game = Window::applicationWindow()->rootViewController()->view();
    const QList<Items> items = PropsScenes::rewards(8);
    const QSizeF size(NVScaleCurrent(95), NVScaleCurrent(118));
    const QPointF hub = QRectF(game->rect()).center();
    QList<NVPieceTurnView *> pieces;
    for (int i = 0; i < 8; ++i) {
        auto *piece = new NVPieceTurnView(game, Screen::main().isLandscape());
        const double degrees = 45.0 * i;
        piece->setFrame(QRectF(QPointF(), size));
        piece->setCenter(hub + QTransform().rotate(degrees).map(QPointF(0, -size.height() / 2)));
        piece->setTransform(QTransform().rotate(degrees));
        piece->setItem(items[i]);
        piece->name()->setText(QStringLiteral("%1 * %2").arg(items[i].name, QString::number(items[i].amount)));
        piece->name()->setLineBreakMode(Qt::ElideMiddle);
        const bool selected = i == 0;
        piece->selectBtn()->setSelected(selected);
        piece->selectBtn()->setBackgroundImage(selected ? QStringLiteral("NVFUNSDK.bundle/mall/frame_turnable_choose") : QString());
        piece->arrow()->setHidden(!selected);
        piece->show();
        pieces << piece;
    }
    stage.waitFor([pieces] {
        for (NVPieceTurnView *piece : pieces) {
            if (!piece->icon()->isShowingRemoteImage())
                return false;
        }
        return true;
    });
    for (NVPieceTurnView *piece : pieces)
        piece->update();
}

GALLERY_SCENE(props, prizes_welfare, "Prize pop-up: welfare turntable, the reply as it came")
{
    PropsScenes::showPrizes(stage, 12, PropsScenes::rewards(5));
}

GALLERY_SCENE(props, prizes_draw_again, "Prize pop-up: online-time turntable, a prize twice and one past the cap")
{
    QList<Items> reply = PropsScenes::rewards(3);
    reply[0].amount = 2;
    reply[1].amount = 0;
    reply[2].amount = 1000000;
    PropsScenes::showPrizes(stage, 15, NVTurnTableGiftView::singlePrizes(reply));
}
