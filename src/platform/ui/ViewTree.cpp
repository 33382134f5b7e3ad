#include "ViewTree.h"

namespace ViewTree {

void bringSubviewToFront(QWidget *view)
{
    if (view && view->parentWidget())
        view->raise();
}

void sendSubviewToBack(QWidget *view)
{
    if (view && view->parentWidget())
        view->lower();
}

} // namespace ViewTree
