// The game screen's own alert: the game that cannot be shown any more.
#include "Gallery.h"

#include "AlertController.h"
#include "HostViewController.h"
#include "Window.h"

GALLERY_SCENE(host, game_cannot_show, "Game cannot be shown alert")
{
    Window::applicationWindow()->rootViewController()->presentViewController(Host::ViewController::gameCannotShowAlert(), false);
}
