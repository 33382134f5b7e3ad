#pragma once

#include <QString>


// What the mall's tiers show while their free activation counts down.
namespace NVFreeActivation {

// Days, hours and minutes of the remaining seconds, "1天1时1分"; seconds are not shown.
QString countText(qint64 remainingSeconds);

} // namespace NVFreeActivation
