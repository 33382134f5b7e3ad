#include "NVFreeActivation.h"

#include <limits>

QString NVFreeActivation::countText(qint64 remainingSeconds)
{
    // The service's seconds fit a 32-bit count; anything beyond is clamped rather than wrapped.
    const qint64 s = qBound(qint64(0), remainingSeconds, qint64(std::numeric_limits<qint32>::max()));
    return QStringLiteral("%1天%2时%3分").arg(QString::number(s / 86400), QString::number((s / 3600) % 24), QString::number((s / 60) % 60));
}
