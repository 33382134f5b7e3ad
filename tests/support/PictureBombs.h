#pragma once

#include <QByteArray>
#include <QSize>

// Small files that decode to far more than they weigh, as a hostile server would send them.
namespace PictureBombs {

// A GIF whose logical screen is screen while each of its frames is one pixel: its reader says
// 1 by 1 and gives every frame at the screen's size.
QByteArray gifScreen(const QSize &screen, int frames);
// A flat grey progressive JPEG with its last scan repeated until it has scans scans: every scan
// costs a pass over all its blocks, whatever it weighs.
QByteArray progressiveJpeg(const QSize &size, int scans);
// A plain JPEG of size pixels.
QByteArray jpeg(const QSize &size);

} // namespace PictureBombs
