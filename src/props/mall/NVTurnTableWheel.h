#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

class ImageView;
class NVPieceTurnView;
class QWidget;

// The eight pieces of a turntable. Each piece stands on a common pivot above the wheel's
// centre, turned by 45° from the one before, with its prize frame kept upright and its mask
// turned with it; piece 0 is the special piece and starts highlighted, and piece 4's name
// is turned back so that it reads upright at the bottom of the wheel.
namespace NVTurnTableWheel {

constexpr int PieceCount = 8;

// pieceSize is in design units of the form given; pivotAbove is the pivot's
// distance above the wheel's centre in pixels. arrowArt replaces the pieces' own arrow
// when it is not empty. zoom is the wheel's size against its art's: the pieces shrink with it.
QList<NVPieceTurnView *> build(ImageView *wheel, bool landscape, const QSizeF &pieceSize, double pivotAbove,
                               const QString &arrowArt = QString(), double zoom = 1.0);

// Lights a piece (selected, highlight frame, arrow) or puts it out.
void setHighlighted(NVPieceTurnView *piece, bool on);

// The piece highlighted now, or -1.
int highlightedPiece(const QList<NVPieceTurnView *> &pieces);

// The tip bubble of a piece's prize: beside the tip area inside the pane in landscape, over
// it inside the open portrait mall window in portrait (nothing when none is open).
void showPieceTip(NVPieceTurnView *piece, QWidget *pane, bool landscape);

} // namespace NVTurnTableWheel
