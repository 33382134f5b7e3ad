#include "TJStrategyCell.h"

TJStrategyCell::TJStrategyCell(QWidget *parent)
    : TJSuPostCell(kReuseIdentifier, parent)
{
    setFrame(QRectF(0, 0, 375, kRowHeight));
}

void TJStrategyCell::resizeEvent(QResizeEvent *event)
{
    TJSuPostCell::resizeEvent(event);
    layoutCard(kRowHeight - kMargin - kTextHeight, 10);
}
