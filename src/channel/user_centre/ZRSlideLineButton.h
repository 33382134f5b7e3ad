#pragma once

#include "Button.h"

#include <QList>

class View;

// A button with thin separator lines 22 pt high, vertically centred, at its left edge, its
// right edge, both or neither.
class ZRSlideLineButton : public Button
{
    Q_OBJECT
public:
    enum LinePosition : unsigned { None = 0, Left = 1, Right = 2, Both = 3 };

    explicit ZRSlideLineButton(QWidget *parent = nullptr);

    void setLineColor(const QColor &color);
    QColor lineColor() const { return m_lineColor; }
    void setLinePosition(unsigned position);
    unsigned linePosition() const { return m_linePosition; }
    QList<View *> lineViews() const { return m_lineViews; }

    void layoutSubviews();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QColor m_lineColor = Qt::black;
    unsigned m_linePosition = None;
    QList<View *> m_lineViews;
};
