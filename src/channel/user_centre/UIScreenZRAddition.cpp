/*
 * Matches a screen's two sides, sorted so that orientation does not matter, against a table whose
 * index is the answer.
 */
#include "UIScreenZRAddition.h"

#include "Screen.h"

namespace UIScreenZRAddition {

int mek_physicalSize(const QRect &bounds)
{
    const int shorter = qMin(bounds.width(), bounds.height());
    const int longer = qMax(bounds.width(), bounds.height());
    static constexpr struct {
        int shorter, longer;
    } sizes[] = {{320, 480}, {320, 568}, {375, 667}, {414, 736}, {375, 812}};
    for (int i = 0; i < int(std::size(sizes)); ++i) {
        if (sizes[i].shorter == shorter && sizes[i].longer == longer)
            return i;
    }
    return -1;
}

bool zr_isIPhoneX()
{
    // The static keeps the first answer, so later screen changes go unnoticed.
    static const bool isX = mek_physicalSize(Screen::main().bounds()) == 4;
    return isX;
}

} // namespace UIScreenZRAddition
