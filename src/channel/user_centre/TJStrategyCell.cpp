/*
 * Row height and card layout both use kPictureRatio, so the table's row and the card drawn in it
 * keep the same proportions.
 */
#include "TJStrategyCell.h"

TJStrategyCell::TJStrategyCell(QWidget *parent)
    : TJSuPostCell(kReuseIdentifier, parent)
{
    // Scale 1 gives a starting frame; resizeEvent lays the card out again.
    setFrame(QRectF(0, 0, 375, heightForWidth(375, 1)));
}

double TJStrategyCell::heightForWidth(double width, double scale)
{
    return TJSuPostCell::heightForWidth(width, kPictureRatio, scale);
}

void TJStrategyCell::resizeEvent(QResizeEvent *event)
{
    TJSuPostCell::resizeEvent(event);
    const PointScale::Frames at(this);
    layoutCard(at, pictureHeightForWidth(at.width(), kPictureRatio), 10);
}
