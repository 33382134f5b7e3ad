#include "NVTurnTableWheel.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVFloatTipView.h"
#include "NVPieceTurnView.h"
#include "NVPorPropsMallView.h"
#include "NVPropsStyle.h"
#include "NVScale.h"

#include <QTransform>

namespace {
const QString ChosenArt = QStringLiteral("NVFUNSDK.bundle/mall/frame_turnable_choose");
const QString SpecialArt = QStringLiteral("NVFUNSDK.bundle/mall/frame_specialitem");
} // namespace

QList<NVPieceTurnView *> NVTurnTableWheel::build(ImageView *wheel, bool landscape, const QSizeF &pieceSize,
                                                 double pivotAbove, const QString &arrowArt, double zoom)
{
    const QSizeF size(NVPropsStyle::scale(landscape, pieceSize.width() * zoom),
                      NVPropsStyle::scale(landscape, pieceSize.height() * zoom));
    const QPointF pivot = QRectF(QPointF(), wheel->size()).center() - QPointF(0, pivotAbove);
    QList<NVPieceTurnView *> pieces;
    for (int i = 0; i < PieceCount; ++i) {
        auto *piece = new NVPieceTurnView(wheel, landscape, zoom);
        const double degrees = 45.0 * i;
        // The piece's bottom centre stands on the pivot and the piece turns about it.
        piece->setFrame(QRectF(QPointF(), size));
        piece->setCenter(pivot + QTransform().rotate(degrees).map(QPointF(0, -size.height() / 2)));
        piece->setTransform(QTransform().rotate(degrees));
        // Turned rectangles overlap near the hub: each piece takes presses on its own sector.
        piece->setSector(360.0 / PieceCount);
        // The prize frame stays upright with its picture; the mask turns on with the piece.
        piece->setPartTurn(piece->iconBg(), -degrees);
        piece->setPartTurn(piece->maskingBg(), degrees);
        if (!arrowArt.isEmpty())
            piece->arrow()->setImageName(arrowArt);
        if (i == 0)
            piece->iconBg()->setImageName(SpecialArt);
        if (i == PieceCount / 2)
            piece->setPartTurn(piece->name(), 180);
        setHighlighted(piece, i == 0);
        piece->setUserInteractionEnabled(true);
        piece->show();
        pieces << piece;
    }
    return pieces;
}

void NVTurnTableWheel::setHighlighted(NVPieceTurnView *piece, bool on)
{
    piece->selectBtn()->setSelected(on);
    piece->selectBtn()->setBackgroundImage(on ? ChosenArt : QString(), Button::Normal);
    piece->selectBtn()->setBackgroundImage(on ? ChosenArt : QString(), Button::Highlighted);
    piece->arrow()->setHidden(!on);
    // A run lights and puts out the same pieces over and over: each keeps both looks.
    piece->setRasterizedState(on ? 1 : 0);
}

int NVTurnTableWheel::highlightedPiece(const QList<NVPieceTurnView *> &pieces)
{
    for (int i = 0; i < pieces.size(); ++i) {
        if (pieces[i]->selectBtn()->isSelected())
            return i;
    }
    return -1;
}

void NVTurnTableWheel::showPieceTip(NVPieceTurnView *piece, QWidget *pane, bool landscape)
{
    auto *tip = new NVFloatTipView(landscape);
    tip->setType(piece->type());
    tip->setModel(piece->item());
    if (landscape) {
        tip->showBeside(pane, piece->tipsAreaIn(pane), NVScaleLandscape);
        return;
    }
    QWidget *host = NVFloatTipView::portraitWindow<NVPorPropsMallView>();
    tip->showInPortraitWindow(host, host ? piece->tipsAreaIn(host) : QRectF());
}
