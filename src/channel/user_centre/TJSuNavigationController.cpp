/*
 * Gives the bar its title font once the view has loaded; everything else comes from
 * TJNavigationController.
 */
#include "TJSuNavigationController.h"

#include "Font.h"
#include "NavigationBar.h"
#include "NavigationItem.h"

TJSuNavigationController::TJSuNavigationController(ViewController *rootViewController, QObject *parent)
    : TJNavigationController(rootViewController, parent)
{
}

void TJSuNavigationController::viewDidLoad()
{
    TJNavigationController::viewDidLoad();
    // Set after the base call, so this font replaces any the base class sets.
    navigationBar()->setTitleFont(Font::systemFontOfSize(TitleSize, QFont::Medium));
}
