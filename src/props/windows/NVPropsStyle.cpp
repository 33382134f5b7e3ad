/*
 * Turns the design units of the props windows into pixel frames, lengths and fonts, and sets up
 * labels, texts and lists with them. The landscape flag picks the scale function, and named fonts
 * get their size from textPixels, which sets a floor for small texts. The functions keep no state
 * of their own: the fitting ones measure the text and widths as they stand at the call.
 */
#include "NVPropsStyle.h"

#include "Font.h"
#include "Label.h"
#include "TableView.h"
#include "NVJHDataFormat.h"
#include "NVPropsPalette.h"
#include "NVPropsTabBand.h"
#include "NVScale.h"
#include "ServiceRequestLayer.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

QRect NVPropsStyle::frame(bool landscape, double x, double y, double width, double height)
{
    return NVScaleFrame(landscape, x, y, width, height);
}

double NVPropsStyle::scale(bool landscape, double length)
{
    return landscape ? NVScaleLandscape(length) : NVScalePortrait(length);
}

double NVPropsStyle::points(bool landscape, double length)
{
    return scale(landscape, length);
}

QPointF NVPropsStyle::points(bool landscape, const QPointF &offset)
{
    return QPointF(points(landscape, offset.x()), points(landscape, offset.y()));
}

TextShadow NVPropsStyle::shadow(bool landscape, const QColor &color, const QPointF &offset, double blur)
{
    return TextShadow{color, points(landscape, offset), points(landscape, blur)};
}

int NVPropsStyle::textPixels(bool landscape, double size)
{
    const int given = int(std::lround(scale(landscape, size)));
    // The floor itself shrinks with the window. At scale 2 a size 5 text gives 10 against min(11,
    // 16), so 11 pixels; at scale 0.5 a size 6 text gives 3 against min(11, 4), so 4.
    const int floor = std::min(LeastTextPixels, int(std::lround(scale(landscape, SmallTextSize))));
    return std::max({1, given, floor});
}

QFont NVPropsStyle::font(bool landscape, const QString &name, double size)
{
    return Font::named(name, textPixels(landscape, size));
}

bool NVPropsStyle::usesDiscountArt(const QString &menuId)
{
    return menuId == QLatin1String("2") || menuId == QLatin1String("4") || menuId == QLatin1String("7");
}

QString NVPropsStyle::versionText()
{
    return QStringLiteral("V%1").arg(ServiceRequestLayer::propsSdkVersion());
}

void NVPropsStyle::setOnPlate(Label *label, bool landscape, double width, double height)
{
    QRect line = frame(landscape, 0, 0, width, height);
    if (const QWidget *plate = label->parentWidget())
        line.setRight(std::min(line.right(), plate->width() - 1 - qRound(scale(landscape, PlateInset))));
    label->setGeometry(line);
}

QFont NVPropsStyle::fittedFont(const QString &text, const QFont &font, double width, double minimumScale)
{
    QFont fitted = font;
    const int largest = font.pixelSize();
    // Rounded up so that the size never drops below the minimum: 15 pixels at 0.75 tries 15, 14,
    // 13 and 12. If none fits, the smallest is returned and the text is still too wide. The font
    // must be set in pixels, since pixelSize() is -1 for one set in points and the loop is then
    // skipped.
    const int smallest = std::max(1, int(std::ceil(largest * minimumScale)));
    for (int size = largest; size >= smallest; --size) {
        fitted.setPixelSize(size);
        if (QFontMetricsF(fitted).horizontalAdvance(text) <= width)
            break;
    }
    return fitted;
}

void NVPropsStyle::fitOnOneLine(Label *label, const QFont &font, double minimumScale)
{
    // Set the text and width first; a later change to either needs another call. Starting from the
    // given font, not the label's current one, keeps repeated calls from shrinking it further.
    label->setFont(fittedFont(label->text(), font, label->width(), minimumScale));
}

QString NVPropsStyle::balancedLines(const QString &text, const QFont &font, double width)
{
    const QFontMetricsF metrics(font);
    if (width <= 0 || text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('\n'))
        || metrics.horizontalAdvance(text) <= width)
        return text;
    QStringList characters;
    // Split by code point, so a surrogate pair is never cut in two.
    for (const char32_t c : text.toUcs4())
        characters.append(QString::fromUcs4(&c, 1));
    for (qsizetype lines = 2; lines <= characters.size(); ++lines) {
        // Rounded up, so the last row takes the shortfall: 5 characters on 2 lines give rows of 3
        // and 2.
        const qsizetype perLine = (characters.size() + lines - 1) / lines;
        QStringList rows;
        for (qsizetype i = 0; i < characters.size(); i += perLine)
            rows.append(characters.mid(i, perLine).join(QString()));
        if (std::all_of(rows.begin(), rows.end(), [&](const QString &row) { return metrics.horizontalAdvance(row) <= width; }))
            return rows.join(QLatin1Char('\n'));
    }
    // Even one character per row is too wide here, so the text stays unbroken.
    return text;
}

AttributedText NVPropsStyle::outlinedText(const QString &text)
{
    TextAttributes attributes;
    attributes.color = QColor(Qt::white);
    // A tenth of the font size around the glyphs: about a pixel on the smallest count.
    attributes.strokeWidth = -10;
    attributes.strokeColor = NVPropsPalette::Outline;
    return AttributedText(text, attributes);
}

void NVPropsStyle::showOutlined(Label *label, const QString &text)
{
    label->setAttributedText(outlinedText(text));
}

AttributedText NVPropsStyle::contentText(bool landscape, const QString &text)
{
    const NVJHDataFormat::AttributedText style = NVJHDataFormat::attContentText(text);
    TextAttributes attributes;
    // The spacing and indent arrive unscaled and are scaled here.
    attributes.paragraphStyle = ParagraphStyle{style.alignment, points(landscape, style.lineSpacing),
                                               points(landscape, style.firstLineHeadIndent)};
    return AttributedText(style.text, attributes);
}

void NVPropsStyle::paneList(TableView *table, double rowHeight)
{
    table->setBackgroundColor(Qt::transparent);
    table->setBounces(false);
    table->setAllowsSelection(false);
    // About a twelfth of a row deep: the tab menus' chevron at the rows' scale.
    table->setShowsEdgeCues(true, NVPropsTabBand::cueLook(qRound(rowHeight / 12)));
    // The height is used as given, so callers must pass pixels, not design units.
    table->setRowHeight(rowHeight);
}

Label *NVPropsStyle::label(QWidget *parent, bool landscape, const QString &fontName, double size, const QColor &color,
                           Qt::Alignment alignment, int lines)
{
    auto *label = new Label(parent);
    label->setFont(font(landscape, fontName, size));
    label->setTextColor(color);
    label->setAlignment(alignment);
    label->setNumberOfLines(lines);
    return label;
}

