/*
 * Reads hexadecimal digits into one number and splits it into colour channels; the text form hands
 * its result to the number form.
 */
#include "UIColorZRAdditions.h"

#include <cctype>

namespace UIColorZRAdditions {

QColor zr_colorWithRGBString(const QString &text, double alpha)
{
    if (text.size() < 6)
        return {};
    quint32 hex = 0;
    // Past six characters the first is skipped, whatever it is: "#FF8000" gives 0xFF8000.
    for (qsizetype i = text.size() > 6 ? 1 : 0; i < text.size(); ++i) {
        const char c = text.at(i).toLatin1();
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            break;
        hex = (hex << 4) | quint32(QChar::fromLatin1(c).isDigit() ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return zr_colorWithRGBHex(hex, alpha);
}

QColor zr_colorWithRGBHex(quint32 hex, double alpha)
{
    QColor color((hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF);
    // Opacity outside 0 to 1 is clamped.
    color.setAlphaF(float(qBound(0.0, alpha, 1.0)));
    return color;
}

} // namespace UIColorZRAdditions
