#pragma once

#include "View.h"

class Button;

// The foot of a pay page (the cashier, the platform-coin top-up): a white band holding the pay
// pill as wide as the page's cards, always in sight under what scrolls, so a toast over the
// page never lands on it.
class TJPayBar : public View
{
    Q_OBJECT

public:
    // Roomy and compact (a low window) band heights, and the pill's, in points.
    static constexpr double kHeight = 68;
    static constexpr double kCompactHeight = 60;
    static constexpr double kPill = 44;
    static constexpr double kCompactPill = 40;

    explicit TJPayBar(QWidget *page);

    Button *payBtn() const { return m_payBtn; }

    // Lays the band along the page's foot at the scale k, its pill from left and width wide
    // (pixels); returns the band's top.
    double place(double left, double width, double k, bool compact);

private:
    Button *m_payBtn = nullptr;
};
