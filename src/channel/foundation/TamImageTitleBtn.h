#pragma once

#include "Button.h"

// A button that stands its image above its title, 5 points apart.
class TamImageTitleBtn : public Button
{
    Q_OBJECT
public:
    explicit TamImageTitleBtn(QWidget *parent = nullptr);

    // Lays image and title out; the form that builds the button calls it once image and
    // title are set.
    void awakeFromNib();
};
