// The float tip over a stand-in props pane filled with rows of prop tiles: a short tip beside
// a prop of the top row and a long one from the lowest row, moved up to the pane's bottom in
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
    auto *bg = new ImageView(landscape ? QStringLiteral("NVFUNSDK.bundle/gifts/bg_supergifts")
                                       : QStringLiteral("NVFUNSDK.bundle/portrait/bg_supergifts"),
                             pane);
    static_cast<View *>(pane)->setFrame(paneFrame);
    bg->setFrame(QRectF(QPointF(), paneFrame.size()));
    bg->show();

    // Rows of tiles at an even pitch from the pane's top to the lowest, which lies near the
    // pane's bottom edge with room above the panel's frame for a name of two lines.
    const double top = s(60), lower = landscape ? s(278) : s(560);
    const int rowCount = landscape ? 3 : 6;
    const double pitch = (lower - top) / (rowCount - 1);
    const int columns = landscape ? 6 : 4;
    QList<Items> items = PropsScenes::rewards(columns * rowCount);
    const int tappedIndex = !long_ ? 0 : landscape ? columns * (rowCount - 1) + 3 : int(items.size()) - 1;
    if (long_)
        items[tappedIndex] = PropsScenes::rewards(5).at(4); // the treasure chest: the longest description
    const auto rowTop = [&](int i) { return top + pitch * (i / columns); };
    // Portrait rows stand in the middle of the canvas, their tiles in the middle of the rows.
    // Landscape tiles stand at the pitch of a pane's tile strips, so a tip beside one (157
    // wide, 55 past the tile's left) covers the next two whole and ends short of the third.
    constexpr double CardWidth = 340, CardLeft = (375 - CardWidth) / 2;
    const double step = landscape ? 76 : 88;
    const double tileLeft = (landscape ? 600 - step * (columns - 1) - 56 : CardWidth - step * (columns - 1) - 56) / 2
                            + (landscape ? 0 : CardLeft);
    // The portrait panes set their tiles on row cards, not on the window's art.
    if (!landscape) {
        for (int row = 0; row < rowCount; ++row) {
            auto *card = new View(pane);
            card->setBackgroundColor(QColor(0xfb, 0xee, 0xd3));
            card->setFrame(QRectF(s(CardLeft), rowTop(row * columns) - s(4), s(CardWidth), s(73)));
        }
    }
    QList<NVJHPropsButton *> tiles;
    for (int i = 0; i < items.size(); ++i) {
        auto *tile = new NVJHPropsButton(pane, landscape);
        tile->setFrame(QRectF(s(tileLeft + step * (i % columns)), rowTop(i), s(56), s(65)));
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
