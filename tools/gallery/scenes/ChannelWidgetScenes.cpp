// The channel SDK's small widgets on a white page: the tab strip with its second item
// selected, the busy indicator with a title, the page-load progress line half way and
// standing at its stop.
#include "Gallery.h"

#include "Screen.h"
#include "TJProgressDP.h"
#include "TJTab.h"
#include "TJWebProgressLayer.h"
#include "View.h"
#include "Window.h"

namespace {
View *whitePage()
{
    auto *window = new Window;
    window->makeKeyAndVisible();
    auto *page = new View(window);
    page->setBackgroundColor(Qt::white);
    page->setFrame(Screen::main().bounds());
    page->show();
    return page;
}

void progressLineAt(double target)
{
    View *page = whitePage();
    auto *line = TJWebProgressLayer::layerWithFrame(QRectF(0, 0, page->width(), 4), page);
    line->show();
    while (line->strokeEnd() < target - 1e-9)
        line->pathChanged();
}
} // namespace

GALLERY_SCENE(channel, widget_tab_strip, "Channel tab strip: second item selected")
{
    View *page = whitePage();
    const double width = qMin(page->width() - 40, 360);
    // In the channel's purple, as the user centre's own segment bars and filters.
    auto *strip = new TJTab(QRectF((page->width() - width) / 2, 80, width, 36), 1, QColor(0x61, 0x37, 0xe7), page);
    strip->setItemsWithTitle({"全部", "未使用", "已过期"}, Qt::white, QColor(0x61, 0x37, 0xe7), QColor(80, 80, 80), Qt::white,
                             15, 1);
    strip->show();
}

GALLERY_SCENE(channel, widget_busy_indicator, "Channel busy indicator with a title")
{
    View *page = whitePage();
    auto *indicator = new TJProgressDP(QRectF((page->width() - 80) / 2, page->height() / 2 - 80, 80, 80), page);
    indicator->showWithTitle("加载中");
    // Past the first step of the title and into the dots' turn.
    stage.settle(450);
}

GALLERY_SCENE(channel, widget_progress_half, "Channel page-load progress line at 0.5")
{
    progressLineAt(0.5);
}

GALLERY_SCENE(channel, widget_progress_stop, "Channel page-load progress line at its stop (0.97)")
{
    progressLineAt(0.97);
}
