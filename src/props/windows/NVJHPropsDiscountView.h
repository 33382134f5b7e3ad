#pragma once

#include "NVJHPropsGiftsView.h"

// The super-discount window in landscape: the landscape gift window over the entries of menu
// group "3", with the discount panel and its own close-button place.
class NVJHPropsDiscountView : public NVJHPropsGiftsView
{
    Q_OBJECT
public:
    NVJHPropsDiscountView();

    QString menuGroup() const override { return QStringLiteral("3"); }
};
