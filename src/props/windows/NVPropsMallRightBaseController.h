#pragma once

#include "NVPropsContentController.h"

// The content of the landscape mall window: the panes of menus 11 to 15.
class NVPropsMallRightBaseController : public NVPropsContentController
{
    Q_OBJECT
public:
    NVPropsMallRightBaseController();

protected:
    NVPropsPaneCell *makeBaseCell() const override;
    QString baseCellClass() const override { return QStringLiteral("NVPropsRightBaseCell"); }
};
