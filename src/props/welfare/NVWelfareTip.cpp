#include "NVWelfareTip.h"

#include "NVFloatTipView.h"
#include "NVJHPorPropsGiftsView.h"
#include "NVJHPropsButton.h"
#include "NVPropsPaneCell.h"
#include "NVScale.h"
#include "TableView.h"

namespace {

template <typename T>
T *ancestor(QWidget *view)
{
    for (QWidget *up = view ? view->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto *found = qobject_cast<T *>(up))
            return found;
    }
    return nullptr;
}

QWidget *landscapeHost(NVJHPropsButton *tile, NVWelfareTip::Host kind)
{
    auto *pane = ancestor<NVPropsPaneCell>(tile);
    if (kind == NVWelfareTip::Host::Pane || !pane)
        return pane;
    auto *table = ancestor<TableView>(pane);
    return table && table->parentWidget() ? table->parentWidget() : static_cast<QWidget *>(pane);
}

} // namespace

void NVWelfareTip::show(NVJHPropsButton *tile, bool landscape, Host host, double portraitLift)
{
    auto *tip = new NVFloatTipView(landscape);
    tip->setModel(tile->model());
    if (landscape)
        tip->showBeside(landscapeHost(tile, host), tile, NVScaleLandscape);
    else
        tip->showInPortraitWindow(NVFloatTipView::portraitWindow<NVJHPorPropsGiftsView>(), tile, portraitLift);
}
