/*
 * Places a ticket's lines in two columns, handing each frame to at in points.
 */
#include "TJCouponTicket.h"

#include "PointScale.h"

namespace TJCouponTicket {

void layOut(const PointScale::Frames &at, const QRectF &card, std::initializer_list<Line> stub,
            std::initializer_list<Line> details)
{
    for (const Line &line : stub)
        at(line.view, QRectF(card.left(), card.top() + line.top, kStubWidth, line.height));
    // On a card 300 wide at 0, details start at 128 and are 160 wide.
    const double left = card.left() + kStubWidth + 16;
    const double width = card.right() - left - 12;
    for (const Line &line : details)
        at(line.view, QRectF(left, card.top() + line.top, width, line.height));
}

} // namespace TJCouponTicket
