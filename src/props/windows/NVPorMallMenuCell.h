#pragma once

#include "NVPorMenuTabCell.h"

// A tab of the portrait mall strip; the selected tab's name stands a little higher and larger.
class NVPorMallMenuCell : public NVPorMenuTabCell
{
    Q_OBJECT
public:
    explicit NVPorMallMenuCell(const QString &reuseIdentifier = QStringLiteral("NVPorMallMenuCell"));

protected:
    void applyArt(bool selected) override;
};
