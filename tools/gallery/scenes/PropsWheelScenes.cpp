// The turntable's wheel pieces and its prize pop-up: the eight pieces on their disc with the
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
#include "NVTurnTableWheel.h"
#include "Screen.h"
#include "ViewController.h"
#include "Window.h"

GALLERY_SCENE(props, wheel_ring, "Wheel: eight pieces dressed on their disc, the first selected")
{
    QWidget *game = Window::applicationWindow()->rootViewController()->view();
    const QList<Items> items = PropsScenes::rewards(8);
    // The welfare wheel's disc at its full design size, its pieces as a pane dresses them:
    // prize frames upright, the bottom piece's name turned to read upright.
    auto *wheel = new ImageView(QStringLiteral("NVFUNSDK.bundle/mall/turnable_welfare"), game);
    QRectF disc(QPointF(), QSizeF(NVScaleCurrent(265), NVScaleCurrent(281)));
    disc.moveCenter(QRectF(game->rect()).center());
    wheel->setGeometry(disc.toRect());
    wheel->show();
    const QList<NVPieceTurnView *> pieces = NVTurnTableWheel::build(
        wheel, Screen::main().isLandscape(), QSizeF(93, 118), NVScaleCurrent(14), QStringLiteral("NVFUNSDK.bundle/mall/arrow_welfare"));
    for (int i = 0; i < pieces.size(); ++i) {
        pieces[i]->setItem(items[i]);
        pieces[i]->name()->setLineBreakMode(Qt::ElideMiddle);
        pieces[i]->name()->setText(QStringLiteral("%1 * %2").arg(items[i].name, QString::number(items[i].amount)));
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
