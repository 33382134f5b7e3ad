#pragma once

#include "Items.h"
#include "View.h"

#include <QHash>

class Button;
class ImageView;
class Label;

// One sector of a turntable: the prize icon in its frame over the mask art, the prize name,
// a selection layer with its pointer arrow and an invisible tip area over the icon. The
// pane places, turns and selects the piece; the piece draws, holds its prize and reports
// taps on its tip area.
//
// A pane turns the whole piece (and may turn its parts inside it), so the parts never show
// as widgets of their own: they live on a hidden stage that the piece paints through its
// transform, and a tap is mapped back through the inverse to the part under it. The piece
// keeps its turned appearance between changes, since a wheel is repainted whole while a
// run moves the highlight over two of its pieces: a pane that changes a part (selection,
// art, name text, a part's turn) calls update(), which drops it.
class NVPieceTurnView : public View
{
    Q_OBJECT
public:
    // Laid out in the form (landscape or portrait) of the window its wheel is in, at zoom times
    // the form's scale: a wheel drawn smaller than its art's size draws its pieces as much smaller.
    NVPieceTurnView(QWidget *parent, bool landscape, double zoom = 1.0);

    ImageView *maskingBg() const { return m_maskingBg; }
    ImageView *iconBg() const { return m_iconBg; }
    ImageView *icon() const { return m_icon; }
    Label *name() const { return m_name; }
    Button *selectBtn() const { return m_selectBtn; }
    ImageView *arrow() const { return m_arrow; }
    Button *tipsBtn() const { return m_tipsBtn; }

    // Keeps the prize, loads its icon and shows its name.
    void setItem(const Items &item);
    const Items &item() const { return m_item; }
    // The tip kind handed to the tip bubble (the online-time turntable sets 15).
    void setType(qint64 type) { m_type = type; }
    qint64 type() const { return m_type; }

    // Repaints the piece with its parts as they are now.
    void update();
    // Turns one part of the piece (the prize frame with its icon, the mask, the name) about its
    // own centre, against or with the piece's turn. A part's subviews turn with it.
    void setPartTurn(QWidget *part, double degrees);
    double partTurn(QWidget *part) const { return m_partTurns.value(part); }

    // The piece's share of its wheel: a sector of this angle with its apex at the piece's foot
    // (the middle of its bottom edge, where the wheel turns it). Only presses on the sector
    // reach the piece, so a press where turned neighbours overlap goes to the piece it is on.
    void setSector(double degrees);

    // The tip area's action: asks for the prize's tip bubble.
    void tapTurnView(Button *sender);
    // The box round the tip area as the piece shows it (turned), in host's coordinates.
    QRectF tipsAreaIn(const QWidget *host) const;
    // The box round one of the piece's parts (or a subview of one) as the piece shows it
    // (turned with the piece; a part's own turn is about its centre), in host's coordinates.
    QRectF partAreaIn(const QWidget *part, const QWidget *host) const;
    // Where a tip bubble of tipSize goes beside the tapped tip area (its bounds in the host's
    // coordinates), kept above the bottom of the pane and, in portrait, inside the screen.
    static QRectF tipFrame(const QRectF &tapped, const QSizeF &tipSize, bool landscape);

signals:
    // The tip area was tapped: whoever hosts tips shows the prize's bubble beside sender.
    void tipRequested(NVPieceTurnView *piece, Button *sender);

protected:
    void paintContent(QPaintEvent *event) override;
    void layerBoundsChanged() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void drawIt();
    // The stage's frontmost enabled button under a point of the piece's widget, or nullptr.
    Button *buttonAt(const QPointF &widgetPoint) const;

    bool m_landscape;
    double m_zoom;
    QWidget *m_stage;
    ImageView *m_maskingBg;
    ImageView *m_iconBg;
    ImageView *m_icon;
    Label *m_name;
    Button *m_selectBtn;
    ImageView *m_arrow;
    Button *m_tipsBtn;
    Items m_item;
    qint64 m_type = 0;
    double m_sector = 0;
    QSizeF m_sectorSize;
    Button *m_pressed = nullptr;
    QHash<QWidget *, double> m_partTurns;
};
