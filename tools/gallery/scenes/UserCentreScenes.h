#pragma once

#include "Gallery.h"

#include <QString>

class NavigationController;
class TJPingTwoVC;
class TJPingVC;
class TJSuPagerVC;
class TJSuUserVC;
class ViewController;

namespace UserCentreScenes {

// The user centre of account over the sandbox, on its mine page once that has loaded.
TJSuUserVC *openMinePage(GalleryStage &stage, const QString &account);
// The page on top of the mine page's navigation after an action of it has pushed one.
template <class Page>
Page *topPage(TJSuUserVC *mine);
// The user centre of demo001 on a tab whose root is a pager.
ViewController *openTab(GalleryStage &stage, int tab);
template <class Pager>
Pager *openPagerTab(GalleryStage &stage, int tab)
{
    return qobject_cast<Pager *>(openTab(stage, tab));
}
// The pager's page at index, tapped to as a player does, once its first rows have come.
ViewController *showPagerPage(GalleryStage &stage, TJSuPagerVC *pager, int index);
// The game comments of demo001 (the strategy tab's second page), once their rows have come.
TJPingVC *openComments(GalleryStage &stage);
// The replies under the listed comment of that id (the first listed for 0), their avatars in.
TJPingTwoVC *pushReplies(GalleryStage &stage, TJPingVC *page, qint64 commentId = 0);

} // namespace UserCentreScenes

#include "NavigationController.h"
#include "TJSuUserVC.h"

template <class Page>
Page *UserCentreScenes::topPage(TJSuUserVC *mine)
{
    NavigationController *navigation = mine ? mine->navigationController() : nullptr;
    return navigation ? qobject_cast<Page *>(navigation->topViewController()) : nullptr;
}
