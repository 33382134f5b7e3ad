// The floating assistant button over the game, docked on the right edge, and the
// end-of-play notice that covers everything.
#include "Gallery.h"

#include "Screen.h"
#include "TJGameOverView.h"
#include "TJSession.h"
#include "TamHelperBtn.h"
#include "Window.h"

GALLERY_SCENE(channel, floating_button_docked_right, "Floating button: docked right")
{
    TJSession::begin(); // the button shows for a signed-in player
    TamHelperBtn::show();
}

GALLERY_SCENE(channel, game_over, "End-of-play notice over the game and the button")
{
    TJSession::begin(); // the button shows for a signed-in player
    TamHelperBtn::show();
    auto *overlay = new TJGameOverView(Screen::main().bounds(), Window::applicationWindow());
    overlay->show();
    overlay->raise();
}
