/*
 * Fixes the base class's first argument to false for portrait tiers.
 */
#include "NVPorResourceBtn.h"

NVPorResourceBtn::NVPorResourceBtn(QWidget *parent)
    : NVResourceBtn(false, parent)
{
}
