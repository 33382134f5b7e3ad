/*
 * Breaks text into lines once, in the constructor, then measures and draws the result. Line breaks
 * and inline images are first swapped for characters the layout can handle; one pass sets the
 * lines, and a second may move some ends so that a paragraph does not finish on one or two
 * characters. layOut() leaves the line count, size and truncation behind, and drawing and the line
 * queries go no further than that count. Where unformatted text is cut off, a separate elided
 * layout stands in for the last line.
 */
#include "TextBlock.h"

#include "Image.h"
#include "WordBreaks.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace {

// The width given to lines that must not wrap.
constexpr qreal Unlimited = 1e7;
// Stands in the layout for an inline image: no glyph of its own, and as wide as the image
// through letter spacing.
constexpr QChar ImageSpace = QChar(0x200B);

bool decorates(const TextAttributes &attributes)
{
    // A stroke of either sign needs an outline drawn; only a positive one also hides the glyphs'
    // own fill, in formatsOf().
    return attributes.shadow || attributes.strokeWidth.value_or(0) != 0;
}

QList<QTextLayout::FormatRange> formatsOf(const AttributedText &text)
{
    QList<QTextLayout::FormatRange> formats;
    for (const AttributedText::Range &range : text.ranges()) {
        QTextLayout::FormatRange format;
        format.start = range.start;
        format.length = range.length;
        const TextAttributes &a = range.attributes;
        if (a.font)
            format.format.setFont(*a.font);
        if (a.color)
            format.format.setForeground(*a.color);
        // Comes after the colour and so replaces it; an image that gives no pattern leaves the
        // colour standing. The transparent foreground of an outline is set later still and
        // overrides both.
        if (a.patternImage) {
            const QBrush pattern = Image::named(*a.patternImage).pattern();
            if (pattern.style() != Qt::NoBrush)
                format.format.setForeground(pattern);
        }
        if (a.strikeThrough)
            format.format.setFontStrikeOut(*a.strikeThrough);
        // A positive stroke width draws the outline alone.
        if (a.strokeWidth && *a.strokeWidth > 0)
            format.format.setForeground(Qt::transparent);
        formats.append(format);
    }
    const QString &string = text.string();
    for (int i = 0; i < string.size(); ++i) {
        if (string.at(i) != AttributedText::AttachmentCharacter)
            continue;
        const std::optional<TextAttachment> image = text.attributesAt(i).attachment;
        QTextLayout::FormatRange format;
        format.start = i;
        format.length = 1;
        // Absolute spacing counts in pixels, where a font's default is a percentage. A missing
        // image or a negative width adds no room.
        format.format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.format.setFontLetterSpacing(image ? qMax(0.0, image->bounds.width()) : 0);
        formats.append(format);
    }
    return formats;
}

// QTextLayout breaks lines only at the Unicode line separator.
QString layoutText(const QString &text)
{
    // Every replacement keeps the length, because formats, attachments and displayedText() use the
    // same positions in both texts. The pair "\r\n" must go first, or it would give two line
    // breaks; it becomes a space and a separator, so "a\r\nb" stays four characters long.
    QString out = text;
    out.replace(QLatin1String("\r\n"), QStringLiteral(" \u2028"));
    out.replace(QLatin1Char('\n'), QChar::LineSeparator);
    out.replace(QLatin1Char('\r'), QChar::LineSeparator);
    out.replace(AttributedText::AttachmentCharacter, ImageSpace);
    return out;
}

// A line that would end inside a Chinese word ends before the word instead, at the last
// place before it where the line-break rules allow an end; a word longer than the line
// stays split.
void keepWordsWhole(QTextLine &line, const QString &laid, const QList<int> &inside, qreal width)
{
    const int start = line.textStart();
    const int end = start + line.textLength();
    // The binary search needs inside to be sorted. A line that ends the text or ends outside a
    // word is left as it is.
    if (end >= laid.size() || !std::binary_search(inside.begin(), inside.end(), end))
        return;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, laid);
    // Stopping above start keeps at least one character on the line, so the layout moves on.
    for (int p = end - 1; p > start; --p) {
        if (std::binary_search(inside.begin(), inside.end(), p))
            continue;
        breaks.setPosition(p);
        if (breaks.isAtBoundary()) {
            // Gives the line a count of characters, not a position: with start 10 and p 14 it
            // holds four, and the next line begins at 14.
            line.setNumColumns(p - start, width);
            return;
        }
    }
    // A word longer than the line breaks inside after all, but not before a mark that never
    // starts a line: "坐骑进阶|丹·传说" rather than "坐骑进阶丹|·传说".
    if (!WordBreaks::neverStartsLine(laid.at(end)))
        return;
    // Unlike the loop above, this one may stop inside a word; it passes over only the places where
    // the next line would open with such a mark.
    for (int p = end - 1; p > start; --p) {
        if (WordBreaks::neverStartsLine(laid.at(p)))
            continue;
        breaks.setPosition(p);
        if (breaks.isAtBoundary()) {
            line.setNumColumns(p - start, width);
            return;
        }
    }
}

bool startsParagraph(const QString &text, int position)
{
    // A line made by wrapping follows some other character, so it gets no first-line indent and
    // can be the tail of a paragraph in orphanFreeEnds().
    return position == 0 || text.at(position - 1) == QChar::LineSeparator;
}

// The fewest characters a paragraph's last line should hold.
constexpr int kOrphan = 2;

// The characters from start to end that show: no spaces, line breaks or image places.
int shownCharacters(const QString &text, int start, int end)
{
    // The line separator counts as a space, so "ab" and its separator give 2. The count is in
    // UTF-16 units: a character stored as a pair counts twice.
    int shown = 0;
    for (int i = start; i < end; ++i)
        shown += text.at(i).isSpace() || text.at(i) == ImageSpace ? 0 : 1;
    return shown;
}

} // namespace

TextBlock::TextBlock(const AttributedText &text, const QFont &font, qreal maxWidth, int maxLines, Qt::TextElideMode elide,
                     QTextOption::WrapMode wrap)
    : m_text(text)
    , m_font(font)
    , m_layout(std::make_unique<QTextLayout>(layoutText(text.string()), font))
{
    // The style at the first character stands for the whole text.
    const ParagraphStyle paragraph = text.isEmpty() ? ParagraphStyle{} : text.attributesAt(0).paragraphStyle.value_or(ParagraphStyle{});
    // Left unset without a style, so draw() then keeps the alignment its caller passes.
    if (!text.isEmpty() && text.attributesAt(0).paragraphStyle)
        m_paragraphAlignment = paragraph.alignment;
    // A negative maxWidth sets no limit. A single line is not wrapped either: it runs on, and the
    // width check further down finds it too long.
    const bool wraps = maxWidth >= 0 && maxLines != 1;
    const qreal lineWidth = maxWidth >= 0 ? maxWidth : Unlimited;
    QTextOption option;
    option.setWrapMode(wraps ? wrap : QTextOption::NoWrap);
    m_layout->setTextOption(option);
    m_layout->setFormats(formatsOf(text));

    const QString &string = text.string();
    for (int i = 0; i < string.size(); ++i) {
        if (string.at(i) != AttributedText::AttachmentCharacter)
            continue;
        // Filled before layOut() runs, which reads the list to make room for images above and
        // below each line.
        if (const auto image = text.attributesAt(i).attachment)
            m_attachments.append(Attachment{i, *image});
    }
    // Neighbouring characters with equal attributes are joined into one stretch, so their glyphs
    // are outlined and shadowed as one shape.
    for (int i = 0; i < string.size();) {
        const TextAttributes here = text.attributesAt(i);
        int end = i + 1;
        while (end < string.size() && text.attributesAt(end) == here)
            ++end;
        if (decorates(here))
            m_decorated.append(Decorated{i, end - i, here});
        i = end;
    }

    const QString &laid = m_layout->text();
    const int length = int(laid.size());
    if (length == 0)
        return;
    const QList<int> inside = wraps ? WordBreaks::insideWords(laid) : QList<int>();
    layOut(paragraph, lineWidth, wraps, maxLines, inside, {});
    // A paragraph that would end on one or two characters ends on a few more, taken from the
    // line above, when the lines stay as many.
    if (wraps) {
        if (const QHash<int, int> ends = orphanFreeEnds(laid, inside); !ends.isEmpty()) {
            const int lines = m_lines;
            const bool truncated = m_truncated;
            layOut(paragraph, lineWidth, wraps, maxLines, inside, ends);
            // The layout holds only its latest lines, so when the trial changes the line count or
            // the truncation, a third pass without forced ends brings the first result back.
            if (m_lines != lines || m_truncated != truncated)
                layOut(paragraph, lineWidth, wraps, maxLines, inside, {});
        }
    }
    // An unwrapped line can hold all its text and still be too wide: 250 in a width of 200 is
    // reported as 200 and truncated.
    if (maxWidth >= 0 && m_size.width() > maxWidth) {
        m_size.setWidth(maxWidth);
        m_truncated = true;
    }

    // The elided line has a single font, so formatted text keeps its last line as laid out.
    if (m_truncated && text.ranges().isEmpty() && m_lines > 0) {
        const QTextLine last = m_layout->lineAt(m_lines - 1);
        // Takes everything from the last line on, with line breaks turned into spaces, so hidden
        // text counts towards the elision: "ab\ncd" held to one line shows "ab cd" if that fits.
        QString rest = laid.mid(last.textStart());
        rest.replace(QChar::LineSeparator, QLatin1Char(' '));
        const QString elided = QFontMetricsF(font).elidedText(rest, elide, maxWidth >= 0 ? maxWidth : m_size.width());
        m_elidedLast = std::make_unique<QTextLayout>(elided, font);
        m_elidedLast->beginLayout();
        QTextLine line = m_elidedLast->createLine();
        line.setLineWidth(Unlimited);
        // The same position as the line it replaces, so the indent and height stay and draw() can
        // treat both alike.
        line.setPosition(last.position());
        m_elidedLast->endLayout();
    }
}

void TextBlock::layOut(const ParagraphStyle &paragraph, qreal lineWidth, bool wraps, int maxLines,
                       const QList<int> &inside, const QHash<int, int> &ends)
{
    const QString &laid = m_layout->text();
    const int length = int(laid.size());
    // Starts afresh, as the constructor may run this up to three times on the same layout.
    m_lines = 0;
    m_truncated = false;
    qreal y = 0;
    qreal width = 0;
    m_layout->beginLayout();
    for (;;) {
        QTextLine line = m_layout->createLine();
        if (!line.isValid())
            break;
        const qreal indent = startsParagraph(laid, line.textStart()) ? paragraph.firstLineHeadIndent : 0;
        // The indent is taken off the width, so an indented first line still ends at the right
        // edge.
        line.setLineWidth(wraps ? qMax(0.0, lineWidth - indent) : Unlimited);
        if (!inside.isEmpty())
            keepWordsWhole(line, laid, inside, qMax(0.0, lineWidth - indent));
        // ends maps a line's number to the text position where it must end. It is applied after
        // keepWordsWhole() and so has the last word.
        if (const auto end = ends.constFind(m_lines); end != ends.constEnd())
            line.setNumColumns(*end - line.textStart(), qMax(0.0, lineWidth - indent));
        if (m_lines > 0)
            y += paragraph.lineSpacing;
        // Inline images may reach above or below the fonts of the line.
        qreal above = 0;
        qreal below = 0;
        // Image bounds count y upwards from the baseline. With y -4 and height 20 on a line of
        // ascent 12 and descent 3, the image reaches 16 above and 4 below, which adds 4 above the
        // line and 1 below.
        for (const Attachment &a : std::as_const(m_attachments)) {
            if (a.position < line.textStart() || a.position >= line.textStart() + line.textLength())
                continue;
            above = qMax(above, a.image.bounds.y() + a.image.bounds.height() - line.ascent());
            below = qMax(below, -a.image.bounds.y() - line.descent());
        }
        line.setPosition(QPointF(indent, y + above));
        y += above + line.height() + below;
        width = qMax(width, indent + line.naturalTextWidth());
        ++m_lines;
        // A maxLines of 0 or less sets no limit. Text left after the last permitted line makes the
        // block truncated.
        if (maxLines > 0 && m_lines == maxLines) {
            m_truncated = line.textStart() + line.textLength() < length;
            break;
        }
    }
    m_layout->endLayout();
    m_size = QSizeF(width, y);
}

QHash<int, int> TextBlock::orphanFreeEnds(const QString &laid, const QList<int> &inside) const
{
    QHash<int, int> ends;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, laid);
    // Starts at the second line, since characters can only come from a line above.
    for (int i = 1; i < m_lines; ++i) {
        const QTextLine last = m_layout->lineAt(i);
        const int start = last.textStart();
        const int end = start + last.textLength();
        const bool endsParagraph = end >= laid.size() || laid.at(end - 1) == QChar::LineSeparator;
        // A line that starts its paragraph has no line of that paragraph above it, and the last
        // line of truncated text has more text after it.
        if (!endsParagraph || startsParagraph(laid, start) || (i == m_lines - 1 && m_truncated))
            continue;
        if (shownCharacters(laid, start, end) > kOrphan)
            continue;
        const QTextLine above = m_layout->lineAt(i - 1);
        // The latest end for the line above that gives the last line enough, where a line may
        // end and outside a word, keeping enough on the line above.
        for (int p = start - 1; p > above.textStart(); --p) {
            if (std::binary_search(inside.begin(), inside.end(), p))
                continue;
            breaks.setPosition(p);
            if (!breaks.isAtBoundary() || shownCharacters(laid, p, end) <= kOrphan)
                continue;
            // The first place that serves the last line decides, as an earlier one would leave
            // still less above. Where a line may end after every character, ten above and one
            // below become eight and three; four and one stay, because only two would remain
            // above.
            if (shownCharacters(laid, above.textStart(), p) > kOrphan)
                ends.insert(i - 1, p);
            break;
        }
    }
    return ends;
}

// Defined here, where QTextLayout is a complete type, as the unique_ptr members need it to delete
// their layouts.
TextBlock::~TextBlock() = default;
TextBlock::TextBlock(TextBlock &&) noexcept = default;
TextBlock &TextBlock::operator=(TextBlock &&) noexcept = default;

QString TextBlock::displayedText() const
{
    if (!m_elidedLast)
        return m_text.string();
    const QTextLine last = m_layout->lineAt(m_lines - 1);
    // The lines before the elided one come from the original text, with its own line breaks; the
    // layout's position fits because layoutText() keeps lengths.
    return m_text.string().left(last.textStart()) + m_elidedLast->text();
}

QStringList TextBlock::lineTexts() const
{
    QStringList lines;
    const QString &laid = m_layout->text();
    for (int i = 0; i < m_lines; ++i) {
        const QTextLine line = m_layout->lineAt(i);
        // Lines come from the laid text, so they hold its separators and image places instead of
        // the original characters.
        lines << (i == m_lines - 1 && m_elidedLast ? m_elidedLast->text() : laid.mid(line.textStart(), line.textLength()));
    }
    return lines;
}

QRectF TextBlock::attachmentRect(const Attachment &attachment, const QPointF &origin) const
{
    const QTextLine line = m_layout->lineForTextPosition(attachment.position);
    // An image past the last line shown gets a null rectangle, which images() leaves out.
    if (!line.isValid() || line.lineNumber() >= m_lines)
        return {};
    const QRectF &bounds = attachment.image.bounds;
    // The painter counts y downwards, so the bounds are turned over: y -4 and height 20 put the
    // top edge 16 above the baseline.
    const qreal baseline = origin.y() + line.y() + line.ascent();
    return QRectF(origin.x() + line.cursorToX(attachment.position) + bounds.x(), baseline - bounds.y() - bounds.height(),
                  bounds.width(), bounds.height());
}

QList<TextBlock::PlacedImage> TextBlock::images() const
{
    QList<PlacedImage> placed;
    for (const Attachment &a : m_attachments) {
        const QRectF rect = attachmentRect(a, QPointF());
        if (!rect.isNull())
            placed.append(PlacedImage{a.image.imageName, rect});
    }
    return placed;
}

// Shadows and outlines of the decorated stretches of one line, drawn before its glyphs.
void TextBlock::drawDecorations(QPainter &painter, const QPointF &origin, int lineNumber, const QColor &color) const
{
    const QTextLine line = m_layout->lineAt(lineNumber);
    const int lineStart = line.textStart();
    const int lineEnd = lineStart + line.textLength();
    for (const Decorated &d : m_decorated) {
        // A stretch may run over several lines; each call takes only the part on its own line, and
        // from >= to means there is none.
        const int from = qMax(d.start, lineStart);
        const int to = qMin(d.start + d.length, lineEnd);
        if (from >= to)
            continue;
        QPainterPath glyphs;
        for (const QGlyphRun &run : line.glyphRuns(from, to - from)) {
            const QRawFont raw = run.rawFont();
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < indexes.size(); ++i)
                glyphs.addPath(raw.pathForGlyph(indexes.at(i)).translated(positions.at(i)));
        }
        // The glyph positions already lie within the layout, so adding the origin that line.draw()
        // also gets puts the shapes right under the glyphs.
        glyphs.translate(origin);
        const TextAttributes &a = d.attributes;
        const QFont font = a.font.value_or(m_font);
        // A font set in points reports a pixel size of -1, so its point size is used instead. The
        // stroke is a percentage of this size: -3 at size 20 gives 0.6, doubled to 1.2.
        const qreal size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
        // The system's stroke is centred on the outline; drawn under the glyphs, twice as
        // wide shows the same outline around them.
        const qreal strokeWidth = qAbs(a.strokeWidth.value_or(0)) / 100 * size * 2;
        QPainterPath shape = glyphs;
        if (strokeWidth > 0) {
            QPainterPathStroker stroker;
            stroker.setWidth(strokeWidth);
            stroker.setJoinStyle(Qt::RoundJoin);
            stroker.setCapStyle(Qt::RoundCap);
            shape = stroker.createStroke(glyphs).united(glyphs);
        }
        if (a.shadow) {
            const TextShadow &shadow = *a.shadow;
            const QPainterPath cast = shape.translated(shadow.offset);
            if (shadow.blurRadius <= 0) {
                painter.fillPath(cast, shadow.color);
            } else {
                // Softened by shrinking and growing back, as the layer shadows are.
                const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
                // Leaves room for the blur to spread: a radius of 3 adds 6 on each side.
                const QRectF area = cast.boundingRect().adjusted(-2 * shadow.blurRadius, -2 * shadow.blurRadius,
                                                                 2 * shadow.blurRadius, 2 * shadow.blurRadius);
                // The image is in device pixels: an area of 50 by 20 at a ratio of 2 needs 100 by
                // 40. At least one pixel is kept, since a painter cannot open on an empty image.
                QImage image((area.size() * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                {
                    // The inner scope ends this painter before the image is blurred and replaced.
                    QPainter p(&image);
                    p.setRenderHint(QPainter::Antialiasing);
                    p.scale(ratio, ratio);
                    p.fillPath(cast.translated(-area.topLeft()), shadow.color);
                }
                image = Image::blurred(image, shadow.blurRadius * ratio / 2);
                // Set after the blur, so the image is drawn at the logical size of the area again,
                // not larger by the ratio.
                image.setDevicePixelRatio(ratio);
                painter.drawImage(area.topLeft(), image);
            }
        }
        // Drawn over the shadow. Without a stroke colour the text's own colour serves, and without
        // that the colour passed to draw().
        if (strokeWidth > 0)
            painter.fillPath(shape, a.strokeColor.value_or(a.color.value_or(color)));
    }
}

void TextBlock::draw(QPainter &painter, const QRectF &rect, const QColor &color, Qt::Alignment alignment) const
{
    // The paragraph style replaces only the horizontal part; the vertical part stays the caller's.
    if (m_paragraphAlignment)
        alignment = (alignment & Qt::AlignVertical_Mask) | (*m_paragraphAlignment & Qt::AlignHorizontal_Mask);
    qreal top = rect.top();
    // Text taller than the rectangle goes over on both sides when centred: 30 in 20 starts 5 above
    // the top.
    if (alignment & Qt::AlignVCenter)
        top += (rect.height() - m_size.height()) / 2;
    else if (alignment & Qt::AlignBottom)
        top += rect.height() - m_size.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Colours the text that has no foreground format of its own.
    painter.setPen(color);
    for (int i = 0; i < m_lines; ++i) {
        const bool elided = m_elidedLast && i == m_lines - 1;
        const QTextLine line = elided ? m_elidedLast->lineAt(0) : m_layout->lineAt(i);
        // line.draw() adds line.x() itself, so it is taken off the free room. In a width of 100, a
        // line at x 10 and 60 wide leaves 30; aligned right it runs from 40 to 100.
        const qreal free = rect.width() - line.x() - line.naturalTextWidth();
        qreal left = rect.left();
        if (alignment & Qt::AlignHCenter)
            left += free / 2;
        else if (alignment & Qt::AlignRight)
            left += free;
        const QPointF origin(left, top);
        // The elided layout counts its positions from 0, so the stretches and attachments, placed
        // by the whole text, do not apply to it.
        if (!elided)
            drawDecorations(painter, origin, i, color);
        line.draw(&painter, origin);
        for (const Attachment &a : m_attachments) {
            if (a.position >= line.textStart() && a.position < line.textStart() + line.textLength() && !elided)
                Image::named(a.image.imageName).paint(painter, attachmentRect(a, origin));
        }
    }
    painter.restore();
}

QSize TextBlock::measure(const QString &text, const QFont &font, qreal maxWidth, int maxLines)
{
    return measure(AttributedText(text), font, maxWidth, maxLines);
}

QSize TextBlock::measure(const AttributedText &text, const QFont &font, qreal maxWidth, int maxLines)
{
    const QSizeF size = TextBlock(text, font, maxWidth, maxLines).size();
    // Rounds up so the text fits, but lets a tiny rounding excess go: 40.2 gives 41, while
    // 40.0000001 stays 40.
    return QSize(qCeil(size.width() - 1e-6), qCeil(size.height() - 1e-6));
}

qreal TextBlock::balancedWidth(const QString &text, const QFont &font, qreal maxWidth)
{
    const int lines = TextBlock(AttributedText(text), font, maxWidth).lineCount();
    // A single line has nothing to balance.
    if (lines < 2)
        return maxWidth;
    // Halve the range down to a pixel: narrow, a whole number of pixels, always needs more
    // lines and wide never does, so every middle width lies strictly between the two.
    qreal wide = maxWidth;
    // For two lines in 300 the search starts between 150 and 300 and tries 225; if the text still
    // takes two lines, the next try is 188.
    qreal narrow = qFloor(maxWidth / lines);
    while (wide - narrow > 1) {
        const qreal middle = narrow + qCeil((wide - narrow) / 2);
        if (TextBlock(AttributedText(text), font, middle).lineCount() == lines)
            wide = middle;
        else
            narrow = middle;
    }
    // The last width found to keep the line count, or maxWidth itself when no narrower one did.
    return wide;
}
