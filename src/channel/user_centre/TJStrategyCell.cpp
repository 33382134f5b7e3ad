#include "TJStrategyCell.h"

TJStrategyCell::TJStrategyCell(QWidget *parent)
    : TJSuPostCell(kReuseIdentifier, parent)
{
    setFrame(QRectF(0, 0, 375, heightForWidth(375)));
}

double TJStrategyCell::heightForWidth(double width)
{
    return TJSuPostCell::heightForWidth(width, kPictureRatio);
}

void TJStrategyCell::resizeEvent(QResizeEvent *event)
{
    TJSuPostCell::resizeEvent(event);
    layoutCard(pictureHeightForWidth(width(), kPictureRatio), 10);
}
