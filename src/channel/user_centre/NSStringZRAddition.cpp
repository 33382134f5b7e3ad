/*
 * Measures text with QFontMetricsF inside a limit rectangle; the short form calls the long one
 * with a very large limit.
 */
#include "NSStringZRAddition.h"

#include <QFontMetricsF>

namespace NSStringZRAddition {

QSizeF zr_sizeWithFont(const QString &text, const QFont &font, const QSizeF &size, LineBreakMode mode)
{
    const QFontMetricsF metrics(font);
    const int flags = mode == LineBreakMode::CharWrapping ? Qt::TextWrapAnywhere : Qt::TextWordWrap;
    const QRectF limit(0, 0, size.width(), size.height());
    // A word wider than the limit can make this rectangle wider, so the width is cut to it below.
    const QRectF used = metrics.boundingRect(limit, Qt::AlignLeft | Qt::AlignTop | flags, text);
    // An empty text still takes one line.
    return QSizeF(qMin(used.width(), size.width()), qMax(used.height(), metrics.height()));
}

QSizeF zr_sizeWithFont(const QString &text, const QFont &font)
{
    return zr_sizeWithFont(text, font, QSizeF(1e6, 1e6), LineBreakMode::WordWrapping);
}

} // namespace NSStringZRAddition
