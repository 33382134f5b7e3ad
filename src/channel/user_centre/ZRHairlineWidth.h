#pragma once

// One device pixel in points: 1 divided by the main screen's scale, worked out on first use.
double ZRHairlineWidth();
