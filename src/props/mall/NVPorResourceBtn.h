#pragma once

#include "NVResourceBtn.h"

// A tier of the resource store in portrait: one row of the tier column, its title and
// price in white with a coloured shadow.
class NVPorResourceBtn : public NVResourceBtn
{
    Q_OBJECT
public:
    explicit NVPorResourceBtn(QWidget *parent = nullptr);
};
