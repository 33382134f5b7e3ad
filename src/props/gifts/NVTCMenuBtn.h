#pragma once

#include "Button.h"
#include "NVTotalChargeModel.h"

// A tier button of the landscape cumulative-charge pane: the tier's title on tab art, the
// selected art while it is the tier shown.
class NVTCMenuBtn : public Button
{
    Q_OBJECT
public:
    explicit NVTCMenuBtn(QWidget *parent = nullptr);

    const TCList &model() const { return m_model; }
    void setModel(const TCList &model);

private:
    TCList m_model;
};
