#pragma once

#include "View.h"

// The end-of-play notice: a dimmed cover with a white card that nothing closes. It takes
// every touch for as long as the process runs, over the whole of its parent however that
// is resized, with the card kept in the middle.
class TJGameOverView : public View
{
    Q_OBJECT
public:
    TJGameOverView(const QRectF &frame, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void placeCard();

    View *m_card = nullptr;
};
