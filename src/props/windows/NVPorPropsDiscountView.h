#pragma once

#include "NVJHPorPropsGiftsView.h"

// The super-discount window in portrait: the portrait gift window over the entries of menu
// group "3", on the discount panel.
class NVPorPropsDiscountView : public NVJHPorPropsGiftsView
{
    Q_OBJECT
public:
    NVPorPropsDiscountView();

    QString menuGroup() const override { return QStringLiteral("3"); }
};
