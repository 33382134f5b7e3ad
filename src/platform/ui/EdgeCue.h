#pragma once

#include <QColor>
#include <QWidget>

// A small chevron at an edge of a scrolling view, pointing out past that edge, while the
// view's content goes on hidden beyond it: the cue for a menu or a row of tiles that must
// not show a scroll bar. It sits in the room between the edge and where the content is
// clipped when that room holds it, else just inside the edge, and takes no touches.
class EdgeCue : public QWidget
{
    Q_OBJECT
public:
    enum class Edge { Top, Bottom, Left, Right };
    struct Look {
        QColor chevron = QColor(255, 240, 179);
        // A soft pill under the chevron, so it reads on any art.
        QColor backdrop = QColor(0, 0, 0, 90);
        // Pixels across the chevron's point (its length along the edge is twice that).
        int size = 14;
    };

    EdgeCue(Edge edge, const Look &look, QWidget *parent);
    Edge edge() const { return m_edge; }

    // Shows the cue at its edge of area when hidden, in room pixels of blank band between the
    // edge and the clipped content (centred there when the band holds it).
    void place(const QRect &area, bool hidden, int room);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Edge m_edge;
    Look m_look;
};
