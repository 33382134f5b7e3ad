#pragma once

#include "NVPropsContentController.h"

// The content of the landscape gift and super-discount windows: the panes of menus 2 to 10.
class NVJHRightBaseController : public NVPropsContentController
{
    Q_OBJECT
public:
    NVJHRightBaseController();

protected:
    NVPropsPaneCell *makeBaseCell() const override;
    QString baseCellClass() const override { return QStringLiteral("NVRightViewCell"); }
};
