// The float tip over a stand-in props pane with two rows of prop tiles: a short tip beside a
// prop of the upper row and a long one from the lower row, moved up to the pane's bottom in
// landscape; in portrait both inside the window, the long one kept inside its right and
// bottom edges.
#include "Gallery.h"
#include "PropsSceneItems.h"

#include "ImageView.h"
#include "NVFloatTipView.h"
#include "NVJHPropsButton.h"
#include "NVScale.h"
#include "View.h"
#include "Window.h"

namespace {

// The stand-in portrait window the tip finds by its class.
class GalleryPortraitWindow : public View
{
public:
    using View::View;
};

// long: the lower row's tip (its fourth prop in landscape, its last in portrait).
void showTip(GalleryStage &stage, bool long_)
{
    const bool landscape = stage.landscape();
    auto s = landscape ? NVScaleLandscape : NVScalePortrait;
    Window *window = Window::applicationWindow();

    QWidget *pane;
    const QRectF paneFrame = landscape ? QRectF(s(33), s(4), s(600), s(367)) : QRectF(0, 0, s(375), s(667));
    if (landscape)
        pane = new View(window);
    else
        pane = new GalleryPortraitWindow(window);
    auto *bg = new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/bg_supergifts"), pane);
    static_cast<View *>(pane)->setFrame(paneFrame);
    bg->setFrame(QRectF(QPointF(), paneFrame.size()));
    bg->show();

    // Two rows of tiles, the lower one near the pane's bottom edge, with room above the
    // panel's frame for a name of two lines.
    QList<Items> items = PropsScenes::rewards(landscape ? 12 : 8);
    const int columns = landscape ? 6 : 4;
    const int tappedIndex = !long_ ? 0 : landscape ? columns + 3 : int(items.size()) - 1;
    if (long_)
        items[tappedIndex] = PropsScenes::rewards(5).at(4); // the treasure chest: the longest description
    const double top = s(60), lower = landscape ? s(278) : s(590);
    // The portrait panes set their tiles on row cards, not on the window's art.
    if (!landscape) {
        for (const double y : {top, lower}) {
            auto *row = new View(pane);
            row->setBackgroundColor(QColor(0xfb, 0xee, 0xd3));
            row->setFrame(QRectF(s(30), y - s(4), s(340), s(73)));
        }
    }
    QList<NVJHPropsButton *> tiles;
    for (int i = 0; i < items.size(); ++i) {
        auto *tile = new NVJHPropsButton(pane, landscape);
        tile->setFrame(QRectF(s(40 + 88 * (i % columns)), i < columns ? top : lower, s(56), s(65)));
        tile->setModel(items.at(i));
        tile->QWidget::show();
        tiles << tile;
    }
    pane->show();
    PropsScenes::waitForIcons(stage, tiles);

    auto *tip = new NVFloatTipView(landscape);
    NVJHPropsButton *tapped = tiles.at(tappedIndex);
    tip->setModel(tapped->model());
    if (landscape)
        tip->showBeside(NVFloatTipView::superview(tapped, 1), tapped, NVScaleLandscape);
    else
        tip->showInPortraitWindow(NVFloatTipView::portraitWindow<GalleryPortraitWindow>(), tapped);
}

} // namespace

GALLERY_SCENE(props, float_tip_short, "Float tip: a short description")
{
    showTip(stage, false);
}

GALLERY_SCENE(props, float_tip_long, "Float tip: a long description from the lower row, kept inside the pane")
{
    showTip(stage, true);
}
