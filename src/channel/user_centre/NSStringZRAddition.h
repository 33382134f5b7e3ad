#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

// Text measuring for the comment field.
namespace NSStringZRAddition {

enum class LineBreakMode { WordWrapping, CharWrapping };

// The size of the text in the font, wrapped within size's width (lines from the top, all
// counted), unrounded.
QSizeF zr_sizeWithFont(const QString &text, const QFont &font, const QSizeF &size, LineBreakMode mode);
// The same on one unlimited line.
QSizeF zr_sizeWithFont(const QString &text, const QFont &font);

} // namespace NSStringZRAddition
