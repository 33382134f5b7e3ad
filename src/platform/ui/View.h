#pragma once

#include "ViewMixin.h"

#include <QWidget>

// A plain view: a container with the kit's view features and no content of its own.
class View : public ViewMixin<QWidget>
{
    Q_OBJECT
public:
    explicit View(QWidget *parent = nullptr);
};
