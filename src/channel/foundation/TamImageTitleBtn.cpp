#include "TamImageTitleBtn.h"

namespace {
constexpr double Spacing = 5;
}

TamImageTitleBtn::TamImageTitleBtn(QWidget *parent)
    : Button(parent)
{
}

void TamImageTitleBtn::awakeFromNib()
{
    // The image-above-title insets take half the gap they are given.
    layoutButtonWithEdgeInsetsStyle(0, 2 * Spacing);
}
