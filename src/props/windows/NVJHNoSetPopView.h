#pragma once

#include "NVPropsPopUp.h"

class Button;
class ImageView;

// The notice shown in place of a window whose menu group has no menus; only its close
// button closes it.
class NVJHNoSetPopView : public NVPropsPopUp
{
    Q_OBJECT
public:
    NVJHNoSetPopView();

    // Puts the cover and the pop-up on the application window.
    void show();

    ImageView *backBg() const { return m_backBg; }
    Button *closeBtn() const { return m_closeBtn; }

private:
    void drawIt() override;

    ImageView *m_backBg;
    Button *m_closeBtn;
};
