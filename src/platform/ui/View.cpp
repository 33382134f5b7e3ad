/*
 * Builds a plain container, leaving its setup to the view mixin.
 */
#include "View.h"

View::View(QWidget *parent)
    : ViewMixin<QWidget>(parent)
{
}
