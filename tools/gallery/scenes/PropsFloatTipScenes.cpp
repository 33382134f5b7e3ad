// The float tip over a stand-in props pane filled with rows of prop tiles: a short tip beside
// a prop of the top row and a long one from the lowest row, moved up to the pane's bottom in
// landscape; in portrait both inside the window, the long one kept inside its right and
// bottom edges. The pane carries the gift window's close button and daily gift where the
// window's art leaves their corners plain.
#include "Gallery.h"
#include "PropsSceneItems.h"

#include "ImageView.h"
#include "NVFloatTipView.h"
#include "Label.h"
#include "NVJHPropsButton.h"
#include "NVPropsStyle.h"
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

// long: the lower row's tip (its third prop in landscape, its last in portrait).
void showTip(GalleryStage &stage, bool long_)
{
    const bool landscape = stage.landscape();
    auto s = landscape ? NVScaleLandscape : NVScalePortrait;
    Window *window = Window::applicationWindow();

    QWidget *pane;
    // Landscape: the gift window's panel, centred with a margin above and below.
    const QRectF paneFrame = landscape ? QRectF(s(48.5), s(20), s(570), s(335)) : QRectF(0, 0, s(375), s(667));
    if (landscape)
        pane = new View(window);
    else
        pane = new GalleryPortraitWindow(window);
    auto *bg = new ImageView(landscape ? QStringLiteral("NVFUNSDK.bundle/gifts/bg_supergifts")
                                       : QStringLiteral("NVFUNSDK.bundle/portrait/bg_supergifts"),
                             pane);
    static_cast<View *>(pane)->setFrame(paneFrame);
    // Portrait: the window's panel stands where the gift window draws it, under its tab strip.
    const QRectF art = landscape ? QRectF(QPointF(), paneFrame.size()) : QRectF(s(5), s(77), s(365), s(520));
    bg->setFrame(art);
    bg->show();
    // The close button and the daily gift where the gift window sets them: the close button on
    // the panel's upper right in landscape, below its left end in portrait.
    auto *close = new ImageView(landscape ? QStringLiteral("NVFUNSDK.bundle/gifts/main_close")
                                          : QStringLiteral("NVFUNSDK.bundle/portrait/main_close_gift"),
                                pane);
    close->setFrame(landscape ? QRectF(art.right() - s(71), s(20), s(60), s(60))
                              : QRectF(s(5), art.bottom() + s(14), s(55), s(42)));
    close->show();
    auto *gift = new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/img_float_gift"), pane);
    gift->setFrame(landscape ? QRectF(art.right() - s(62), art.bottom() - s(60), s(62), s(60))
                             : QRectF(s(313), s(542), s(62), s(60)));
    gift->show();

    // Landscape tiles stand on a host over the panel's cream, so the tip kept inside its host
    // stays off the panel's frame.
    QWidget *tileHost = pane;
    QPointF hostOrigin;
    if (landscape) {
        auto *cream = new View(pane);
        hostOrigin = QPointF(s(12), s(12));
        cream->setFrame(QRectF(hostOrigin, paneFrame.size() - QSizeF(s(24), s(24))));
        cream->show();
        tileHost = cream;
    }

    // The pane's title over its rows, set as the gift panes set theirs: after a rule and over
    // a line in landscape, centred in its frame in portrait.
    auto *title = NVPropsStyle::label(tileHost, landscape, QStringLiteral("YouSheBiaoTiHei"), 20, QColor(85, 53, 61),
                                      landscape ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    title->setText(QStringLiteral("限时礼包"));
    if (landscape) {
        const QPointF titleAt = QPointF(s(85), s(16)) - hostOrigin;
        title->setGeometry(QRectF(titleAt, QSizeF(s(200), s(25))).toRect());
        auto *titleLine = new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/title_left_line"), tileHost);
        titleLine->setFrame(QRectF(titleAt + QPointF(-s(8), s(5)), QSizeF(s(2), s(16))));
        auto *titleFoot = new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/title_bottom_line"), tileHost);
        titleFoot->setFrame(QRectF(titleAt + QPointF(0, s(27)), QSizeF(s(125), s(1))));
    } else {
        title->setGeometry(QRectF(s(30), s(92), s(150), s(30)).toRect());
    }

    // Rows of tiles at an even pitch under the title to the lowest, which lies near the
    // pane's bottom edge with room above the panel's frame for a name of two lines.
    const double top = landscape ? s(56) : s(138), lower = landscape ? s(208) : s(502);
    const int rowCount = landscape ? 3 : 5;
    const double pitch = (lower - top) / (rowCount - 1);
    const int columns = landscape ? 5 : 4;
    QList<Items> items = PropsScenes::rewards(columns * rowCount);
    const int tappedIndex = !long_ ? 0 : landscape ? columns * (rowCount - 1) + 2 : int(items.size()) - 1;
    if (long_)
        items[tappedIndex] = PropsScenes::rewards(5).at(4); // the treasure chest: the longest description
    const auto rowTop = [&](int i) { return top + pitch * (i / columns); };
    // Portrait rows stand in the middle of the canvas, their tiles in the middle of the rows.
    // Landscape tiles stand at the pitch of a pane's tile strips, so a tip beside one (157
    // wide, 55 past the tile's left) covers the next two whole; the rows end short of the
    // close button and the lower one's tip short of the daily gift.
    constexpr double CardWidth = 316, CardLeft = (375 - CardWidth) / 2;
    const double step = landscape ? 76 : 80;
    const double tileLeft = (landscape ? 570 - step * (columns - 1) - 56 : CardWidth - step * (columns - 1) - 56) / 2
                            + (landscape ? 0 : CardLeft);
    // The panes set their tiles on row cards, not on the window's art, in both orientations.
    const double cardLeft = landscape ? tileLeft - 28 : CardLeft;
    const double cardWidth = landscape ? step * (columns - 1) + 56 + 56 : CardWidth;
    for (int row = 0; row < rowCount; ++row) {
        auto *card = new View(tileHost);
        card->setBackgroundColor(QColor(0xfb, 0xee, 0xd3));
        card->setFrame(QRectF(QPointF(s(cardLeft), rowTop(row * columns) - s(4)) - hostOrigin, QSizeF(s(cardWidth), s(landscape ? 72 : 73))));
    }
    // The daily gift and the close button stand over the row cards, as the window raises its
    // own over the pane.
    gift->raise();
    close->raise();
    QList<NVJHPropsButton *> tiles;
    for (int i = 0; i < items.size(); ++i) {
        auto *tile = new NVJHPropsButton(tileHost, landscape);
        tile->setFrame(QRectF(QPointF(s(tileLeft + step * (i % columns)), rowTop(i)) - hostOrigin, QSizeF(s(56), s(65))));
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
