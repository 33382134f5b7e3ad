/*
 * Opens the gift window on a single menu for the gift scenes and holds the stage until the pane's
 * pictures have loaded, so that a scene gets back a pane ready to be drawn or tapped.
 */
#include "PropsGiftSceneWindow.h"

#include "ImageView.h"
#include "NVGiftPanes.h"
#include "NVPropsContentController.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsPaneCell.h"
#include "PropsSceneItems.h"
#include "TableView.h"

#include <QPointer>

namespace PropsGiftScenes {

QJsonObject seedMenu(const QString &menuId)
{
    return PropsScenes::servedMenu(menuId);
}

NVPropsPaneCell *showGiftPane(GalleryStage &stage, const QString &menuId, const QJsonObject &data)
{
    NVGiftPanes::registerPanes();
    // Every id but "2" gets the limit-buy name, so another menu needs its own case.
    const QString name = menuId == QLatin1String("2") ? QStringLiteral("限时礼包") : QStringLiteral("限购礼包");
    NVPropsGiftWindow *window = PropsScenes::showGiftMenu(stage, {menuId}, {name}, menuId, data);
    NVPropsPaneCell *pane = window ? window->content()->currentCell() : nullptr;
    if (pane) {
        // Laid out before the wait, so that pictures in the rows are counted.
        for (TableView *table : pane->findChildren<TableView *>())
            table->layoutIfNeeded();
        waitForPictures(stage, pane);
    }
    return pane;
}

void waitForPictures(GalleryStage &stage, QWidget *view)
{
    // Guarded: the window may rebind its pane while the pictures load.
    QPointer<QWidget> guard(view);
    stage.waitFor([guard] {
        if (!guard)
            return true;
        // Searched afresh at each check; views without an address would never finish, so they are
        // skipped.
        for (ImageView *image : guard->findChildren<ImageView *>())
            if (!image->imageURL().isEmpty() && !image->isShowingRemoteImage())
                return false;
        return true;
    });
}

} // namespace PropsGiftScenes
