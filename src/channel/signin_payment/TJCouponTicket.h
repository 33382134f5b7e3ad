#pragma once

#include <initializer_list>

#include <QRectF>

class QWidget;
namespace PointScale {
class Frames;
}

// The one ticket every coupon list draws: the value on a coloured stub at the left, a
// perforation with a notch at each end, the details on white to the right.
namespace TJCouponTicket {

// The stub's width, left of the perforation, in points of the ticket's art.
constexpr double kStubWidth = 112;

// A label of the ticket and its band: its top from the card's top, and its height, in points.
struct Line
{
    QWidget *view;
    double top;
    double height;
};

// Lays out a ticket on card (in points): the stub's lines across the stub, the details from the
// perforation's right to the card's inner edge.
void layOut(const PointScale::Frames &at, const QRectF &card, std::initializer_list<Line> stub,
            std::initializer_list<Line> details);

} // namespace TJCouponTicket
