#pragma once

#include "NVPropsContentController.h"

// The content of the portrait mall window: the panes of menus 11 to 15.
class NVPorMallContentController : public NVPropsContentController
{
    Q_OBJECT
public:
    NVPorMallContentController();

protected:
    NVPropsPaneCell *makeBaseCell() const override;
    QString baseCellClass() const override { return QStringLiteral("NVPorContentMallCell"); }
};
