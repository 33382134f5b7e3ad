#include "UIColorPymExtention.h"

namespace UIColorPymExtention {

namespace {
// The text is upper-cased before it is read.
int hexDigit(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

// A pair is read like the platform's hexadecimal scanner reads it: white space skipped,
// then hex digits up to the first other character ("5G" reads 5); no digit reads 0.
int hexPair(QStringView pair)
{
    int i = 0;
    while (i < pair.size() && pair[i].isSpace())
        ++i;
    int value = 0;
    for (; i < pair.size() && hexDigit(pair[i]) >= 0; ++i)
        value = value * 16 + hexDigit(pair[i]);
    return value;
}

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(qBound(0.0, alpha, 1.0)));
    return colour;
}
} // namespace

QColor colorWithHexString(const QString &text)
{
    QString hex = text.trimmed().toUpper();
    if (hex.size() > 5) {
        if (hex.startsWith(QLatin1String("0X")))
            hex.remove(0, 2);
        if (hex.startsWith(QLatin1Char('#')))
            hex.remove(0, 1);
    }
    if (hex.size() != 6)
        return QColor(0, 0, 0, 0);
    const QStringView view(hex);
    return QColor(hexPair(view.mid(0, 2)), hexPair(view.mid(2, 2)), hexPair(view.mid(4, 2)));
}

QColor fromHexValue(quint32 value, double alpha)
{
    return withAlpha(QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF), alpha);
}

QColor fromHexValue(quint32 value)
{
    const quint32 alphaBits = (value >> 24) & 0xFF;
    return fromHexValue(value, alphaBits ? alphaBits / 255.0 : 1.0);
}

QColor fromShortHexValue(quint32 value, double alpha)
{
    // One digit d stands for d * 17 of 255 (d / 15).
    return withAlpha(QColor(((value >> 8) & 0xF) * 17, ((value >> 4) & 0xF) * 17, (value & 0xF) * 17), alpha);
}

QColor fromShortHexValue(quint32 value)
{
    return fromShortHexValue(value, 1.0);
}

} // namespace UIColorPymExtention
