#include "LayoutCheck.h"

#include "EdgeCue.h"

#include "Button.h"
#include "Cover.h"
#include "ModalActivityIndicator.h"
#include "ImageView.h"
#include "CollectionView.h"
#include "Label.h"
#include "PopOver.h"
#include "Resources.h"
#include "ScrollView.h"
#include "StatusToastView.h"
#include "TableView.h"
#include "TextBlock.h"
#include "WordBreaks.h"
#include "TextView.h"
#include "ViewLayer.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPolygonF>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTransform>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// Pixels a frame may stray past its clip from rounding design units to pixels.
constexpr int kSlack = 1;
// Line boxes carry the font's ascent and descent room above and below the glyphs: boxes
// that meet by less than this each way leave the glyphs apart.
constexpr int kMinOverlap = 3;

// A panel's art is as large as this share of the screen each way, at least.
constexpr double kPanelShare = 0.4;
// A scroll view lower than this share of the screen is a box of text, not a page.
constexpr double kBoxShare = 0.5;
// A text line cut by its scroll box by less than this each way is rounding.
constexpr int kLineCut = 3;
// Design units a text keeps from its card's border across, and above and below its glyphs.
constexpr double kMarginAcross = 2;
constexpr double kMarginDown = 1;
// Design units a text centred on a plate may stand off the plate's centre.
constexpr double kCentreStray = 3;
// A row that a list's edge cuts shows this share of itself at least and at most to read as
// a peek at the rows beyond; less is a sliver, more a row sliced.
constexpr double kPeekLeast = 0.15;
constexpr double kPeekMost = 0.6;
// A share of a text's ink that something drawn over it must paint to hide it.
constexpr double kCoveredShare = 0.3;
// The least contrast of a text with the colour behind it.
constexpr double kMinContrast = 3.0;
// A line of this many characters or fewer ending a paragraph of several lines is an orphan;
// a word of this many letters or fewer should not break across lines.
constexpr int kOrphan = 2;
constexpr int kShortWord = 20;
// A count or badge is this small, in design units, at most each way.
constexpr double kBadgeSide = 36;
// A text on a panel's art is this share of the art's height at least; a text, or words drawn
// in art, are this many times the screen's body text at most.
constexpr double kLeastTextShare = 0.015;
constexpr double kMostTextTimes = 3;
// Pixels a toast keeps from the edge of a card or a rule it does not lie inside.
constexpr int kToastGap = 2;
// Pixels in from a picture's edge within which a card's border shows, and how far past the
// border its fill is read; the border stands out from the fill this much at least.
constexpr int kFrameProbe = 8;
constexpr double kOpenContrast = 1.15;
// Pixels of a text's glyphs that art drawn over them must hide to shave the line: one is the
// antialiased edge of a picture that only meets the glyphs.
constexpr int kShavedInk = 2;
// Pixels of a picture's art a card drawn after it must hide to read as laid over it: a few
// are the antialiased edge of a picture that only meets the card.
constexpr int kHiddenArt = 12;
// Pixels of glyphs a label's own edge may run through from rounding.
constexpr int kGlyphCut = 2;
// The share of the screen's width a toast spans at most: a longer message wraps, and reads
// as lines of a comfortable length rather than one bar across the game.
constexpr double kToastWidest = 0.6;

QString quoted(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (text.size() > 32)
        text = text.left(31) + QChar(0x2026);
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString describe(const QWidget *view)
{
    QString name = QString::fromLatin1(view->metaObject()->className());
    if (auto *label = qobject_cast<const QLabel *>(view); label && !label->text().isEmpty())
        return name + QLatin1Char(' ') + quoted(label->text());
    if (auto *button = qobject_cast<const Button *>(view)) {
        if (!button->currentTitle().isEmpty())
            return name + QLatin1Char(' ') + quoted(button->currentTitle());
        const QString art = button->currentImage().isEmpty() ? button->currentBackgroundImage() : button->currentImage();
        if (!art.isEmpty())
            return name + QStringLiteral(" image=") + art;
    }
    if (auto *image = qobject_cast<const ImageView *>(view)) {
        if (!image->imageName().isEmpty())
            return name + QStringLiteral(" image=") + image->imageName();
        if (!image->imageURL().isEmpty())
            return name + QStringLiteral(" picture=") + image->imageURL().fileName();
    }
    if (auto *field = qobject_cast<const QLineEdit *>(view))
        return name + QLatin1Char(' ') + quoted(field->text().isEmpty() ? field->placeholderText() : field->text());
    if (!view->accessibleName().isEmpty())
        return name + QStringLiteral(" a11y=") + quoted(view->accessibleName());
    return name;
}

QString place(const QRect &rect)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

ViewLayer *layerOf(const QWidget *view)
{
    return ViewLayer::of(const_cast<QWidget *>(view));
}

// Whether the view shows a label's text, a button's title or art, or a picture: the views
// whose frames must stay inside what shows them.
bool showsSomething(const QWidget *view)
{
    if (view->width() <= 0 || view->height() <= 0)
        return false;
    if (auto *label = qobject_cast<const QLabel *>(view))
        return !label->text().isEmpty();
    if (auto *button = qobject_cast<const Button *>(view))
        return !button->currentTitle().isEmpty() || !button->currentImage().isEmpty()
            || !button->currentBackgroundImage().isEmpty();
    if (auto *image = qobject_cast<const ImageView *>(view))
        return !image->imageName().isEmpty() || image->isShowingRemoteImage();
    return false;
}

QRectF aligned(const QSizeF &size, const QRectF &area, Qt::Alignment alignment)
{
    QPointF at = area.topLeft();
    if (alignment & Qt::AlignHCenter)
        at.rx() += (area.width() - size.width()) / 2;
    else if (alignment & Qt::AlignRight)
        at.rx() += area.width() - size.width();
    if (alignment & Qt::AlignVCenter)
        at.ry() += (area.height() - size.height()) / 2;
    else if (alignment & Qt::AlignBottom)
        at.ry() += area.height() - size.height();
    return QRectF(at, size).intersected(area);
}

// The outline of what the view shows, in its own coordinates: its bounds as turned by its
// transform, for a turned view less than its frame.
QPolygonF shape(const QWidget *view)
{
    const ViewLayer *layer = layerOf(view);
    if (!layer)
        return QPolygonF(QRectF(view->rect()));
    const QRectF bounds = layer->layerBounds();
    QPolygonF polygon;
    for (const QPointF &corner : {bounds.topLeft(), bounds.topRight(), bounds.bottomRight(), bounds.bottomLeft()})
        polygon << layer->mapFromBounds(corner);
    return polygon;
}

// Where a button draws its title, in its bounds: beside its picture, the title's box; alone,
// the lines it wraps into, placed in the title's area as the button aligns them.
QRectF titleInk(const Button *button)
{
    const QRectF area = button->titleRect();
    if (!button->currentImage().isEmpty() || area.isEmpty())
        return area;
    const Qt::Alignment alignment = button->contentHorizontalAlignment() | Qt::AlignVCenter;
    const AttributedText attributed = button->shownAttributedTitle();
    const QSizeF size = !attributed.ranges().isEmpty()
        ? TextBlock(attributed, button->shownTitleFont(), area.width(), 0).size()
        : QFontMetricsF(button->shownTitleFont()).boundingRect(area, int(alignment) | Qt::TextWordWrap, button->currentTitle()).size();
    return aligned(size, area, alignment);
}

// The font a text's glyphs are drawn in: an attributed text's largest, else the view's own.
QFont drawnFont(const QWidget *view)
{
    AttributedText text;
    QFont font = view->font();
    if (auto *label = qobject_cast<const Label *>(view)) {
        text = label->attributedText();
    } else if (auto *button = qobject_cast<const Button *>(view)) {
        text = button->shownAttributedTitle();
        font = button->shownTitleFont();
    }
    for (const AttributedText::Range &range : text.ranges()) {
        if (range.attributes.font && QFontInfo(*range.attributes.font).pixelSize() > QFontInfo(font).pixelSize())
            font = *range.attributes.font;
    }
    return font;
}

// Where the view draws text, in its own coordinates; empty when it draws none.
QPolygonF ink(const QWidget *view)
{
    const ViewLayer *layer = layerOf(view);
    const auto turned = [layer](const QRectF &rect) {
        QPolygonF polygon;
        for (const QPointF &corner : {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()})
            polygon << (layer ? layer->mapFromBounds(corner) : corner);
        return polygon;
    };
    if (auto *label = qobject_cast<const Label *>(view)) {
        if (label->text().isEmpty())
            return {};
        const int margin = label->margin();
        const QRectF area = label->layerBounds().adjusted(margin, margin, -margin, -margin);
        const QSizeF size = TextBlock::measure(label->attributedText(), label->font(), area.width(),
                                               label->numberOfLines());
        return turned(aligned(size, area, label->alignment()));
    }
    if (auto *button = qobject_cast<const Button *>(view))
        return button->currentTitle().isEmpty() ? QPolygonF() : turned(titleInk(button));
    if (auto *field = qobject_cast<const QLineEdit *>(view))
        return field->text().isEmpty() && field->placeholderText().isEmpty() ? QPolygonF() : QPolygonF(QRectF(view->rect()));
    if (auto *text = qobject_cast<const QTextEdit *>(view)) {
        if (text->toPlainText().isEmpty())
            return {};
        const qreal margin = text->document()->documentMargin();
        const QRectF lines = QRectF(text->viewport()->geometry().topLeft(), text->document()->size())
                                 .adjusted(margin, margin, -margin, -margin);
        return QPolygonF(lines.intersected(QRectF(view->rect())));
    }
    return {};
}

// The field of a panel's art, in the art's units, with the art's size: the area inside the
// innermost border one sees drawn straight on its canvas around the canvas's centre, to the
// inner edge of its stroke: a plate's edge, or a ruled line that stands out from the plate it
// is drawn on (a faint highlight on the plate does not). A plate in the middle of the art,
// smaller than a field, is not one. What lies outside the field (the rules, the rim, the
// corner ornaments) is the frame. Empty for art without one. Read once a name.
struct ArtField {
    QRectF rect;
    QSizeF radius; // of the field's corners, each way
};

struct ArtFrame {
    QRectF frame;
    QSizeF radius; // of the field's corners, each way
    // Every field the art draws round its centre, the innermost first: a plate set in a
    // larger field (a list's plate under a column's title) leaves the texts around it on the
    // field that holds them.
    QList<ArtField> fields;
    // The plates drawn off the canvas's centre that a text may stand on (a dark plate under a
    // tip line in a panel's corner), each to the inner edge of its innermost rule, the
    // smallest first.
    QList<ArtField> plates;
    QSizeF canvas;
    double largestText = 0; // the largest font size of words drawn in the art, in its units
};

// A field is at least this share of its canvas.
constexpr double kFieldShare = 0.25;
// A ruled line reads as a border when it contrasts with its plate this much at least.
constexpr double kRuleContrast = 1.4;

// A fill this opaque at least is a plate, not a sheen.
constexpr double kPlateOpacity = 0.6;
// A plate off the canvas's centre that a text stands on is at least this share of the canvas.
constexpr double kPlateShare = 0.015;

double contrast(const QColor &a, const QColor &b);

// The box round an outline drawn with absolute commands (M, L, H, V, Q, C, Z), its control
// points included; empty for one drawn otherwise.
QRectF outlineBox(const QString &outline)
{
    static const QRegularExpression token(QStringLiteral("([A-Za-z])|(-?\\d*\\.?\\d+(?:[eE]-?\\d+)?)"));
    QChar command;
    QList<double> numbers;
    QPolygonF points;
    QPointF last;
    const auto flush = [&] {
        if (command == QLatin1Char('H') || command == QLatin1Char('V')) {
            for (const double n : std::as_const(numbers))
                points << (last = command == QLatin1Char('H') ? QPointF(n, last.y()) : QPointF(last.x(), n));
        } else {
            for (qsizetype i = 0; i + 1 < numbers.size(); i += 2)
                points << (last = QPointF(numbers.at(i), numbers.at(i + 1)));
        }
        numbers.clear();
    };
    for (auto it = token.globalMatch(outline); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedLength(1) == 0) {
            numbers << match.captured(2).toDouble();
            continue;
        }
        flush();
        command = match.captured(1).at(0);
        if (!QStringLiteral("MLHVQCZ").contains(command))
            return {};
    }
    flush();
    return points.boundingRect();
}

// How opaque an element of the art is drawn: its opacity and its fill's.
double opacityOf(const QXmlStreamAttributes &at)
{
    const auto value = [&at](const char *key) {
        return at.hasAttribute(QLatin1String(key)) ? at.value(QLatin1String(key)).toDouble() : 1.0;
    };
    return value("opacity") * value("fill-opacity");
}

ArtFrame artFrame(const QString &name)
{
    static QHash<QString, ArtFrame> known;
    const QString path = Resources::root() + QLatin1Char('/') + name + QStringLiteral(".svg");
    if (const auto it = known.constFind(path); it != known.constEnd())
        return *it;
    ArtFrame art;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QXmlStreamReader svg(&file);
        struct Drawn {
            QRectF rect;
            QSizeF radius;
            QString fill, stroke;
            double strokeWidth;
            double opacity;
            bool outline = false;
        };
        QList<Drawn> rects;
        QHash<QString, QColor> gradients; // a gradient's first colour, for what lies on it
        QString gradient;
        int depth = 0;
        while (!svg.atEnd()) {
            const auto token = svg.readNext();
            if (token == QXmlStreamReader::EndElement) {
                --depth;
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            ++depth;
            const QXmlStreamAttributes at = svg.attributes();
            const auto number = [&at](const char *key) { return at.value(QLatin1String(key)).toDouble(); };
            const auto text = [&at](const char *key) { return at.value(QLatin1String(key)).toString(); };
            if (svg.name() == QLatin1String("text"))
                art.largestText = qMax(art.largestText, number("font-size"));
            if (depth == 1) {
                const QStringList box = text("viewBox").split(QLatin1Char(' '), Qt::SkipEmptyParts);
                art.canvas = box.size() == 4 ? QSizeF(box.at(2).toDouble(), box.at(3).toDouble())
                                             : QSizeF(number("width"), number("height"));
            } else if (svg.name().endsWith(QLatin1String("Gradient"))) {
                gradient = text("id");
            } else if (svg.name() == QLatin1String("stop") && !gradient.isEmpty() && !gradients.contains(gradient)) {
                gradients.insert(gradient, QColor(text("stop-color")));
            } else if (depth == 2 && svg.name() == QLatin1String("path") && !at.hasAttribute(QLatin1String("transform"))
                       && !text("fill").isEmpty() && text("fill") != QLatin1String("none")) {
                // A filled outline (a bubble with its tail) is a plate a ruled line may lie on;
                // its outline is no field.
                rects << Drawn{outlineBox(text("d")), QSizeF(), text("fill"), QString(), 0, opacityOf(at), true};
            } else if (depth == 2 && svg.name() == QLatin1String("rect") && !at.hasAttribute(QLatin1String("transform"))) {
                // A corner radius given one way holds for both.
                const double rx = at.hasAttribute(QLatin1String("rx")) ? number("rx") : number("ry");
                const double ry = at.hasAttribute(QLatin1String("ry")) ? number("ry") : rx;
                rects << Drawn{QRectF(number("x"), number("y"), number("width"), number("height")), QSizeF(rx, ry),
                               text("fill"), text("stroke"),
                               at.hasAttribute(QLatin1String("stroke-width")) ? number("stroke-width") : 1,
                               opacityOf(at)};
            }
        }
        const auto colour = [&gradients](const QString &paint) {
            static const QRegularExpression url(QStringLiteral("^url\\(#(.*)\\)$"));
            const QRegularExpressionMatch match = url.match(paint);
            return match.hasMatch() ? gradients.value(match.captured(1)) : QColor(paint);
        };
        const QRectF canvas(QPointF(0, 0), art.canvas);
        const double whole = canvas.width() * canvas.height();
        QColor plate; // the fill of the innermost plate so far, which a ruled line lies on
        for (const Drawn &drawn : rects) {
            const bool filled = drawn.fill != QLatin1String("none");
            const bool stroked = !drawn.stroke.isEmpty() && drawn.stroke != QLatin1String("none");
            const double inset = stroked ? drawn.strokeWidth / 2 : 0;
            const QRectF field = drawn.rect.adjusted(inset, inset, -inset, -inset);
            const double area = field.width() * field.height();
            if (!field.contains(canvas.center()) && !drawn.outline && area >= kPlateShare * whole
                && (stroked || drawn.opacity >= kPlateOpacity)) {
                // A rule drawn inside a plate stands for it: its inner edge is where the plate's
                // text keeps its margin from.
                const auto holder = std::find_if(art.plates.begin(), art.plates.end(), [&field](const ArtField &p) {
                    return p.rect.contains(field);
                });
                const ArtField inner{field, QSizeF(qMax(0.0, drawn.radius.width() - inset),
                                                   qMax(0.0, drawn.radius.height() - inset))};
                if (holder != art.plates.end())
                    *holder = inner;
                else
                    art.plates << inner;
                continue;
            }
            if (!field.contains(canvas.center()) || area >= 0.98 * whole || area < kFieldShare * whole)
                continue;
            // A see-through fill is a sheen or a shadow on the plate, not a plate of its own.
            if (filled && !stroked && drawn.opacity < kPlateOpacity)
                continue;
            if (!filled) {
                const QColor rule = colour(drawn.stroke);
                if (!stroked || (plate.isValid() && rule.isValid() && contrast(rule, plate) < kRuleContrast))
                    continue;
            }
            if (filled)
                plate = colour(drawn.fill);
            if (!drawn.outline)
                art.fields << ArtField{field, QSizeF(qMax(0.0, drawn.radius.width() - inset),
                                                     qMax(0.0, drawn.radius.height() - inset))};
        }
        const auto smallerFirst = [](const ArtField &a, const ArtField &b) {
            return a.rect.width() * a.rect.height() < b.rect.width() * b.rect.height();
        };
        std::stable_sort(art.fields.begin(), art.fields.end(), smallerFirst);
        std::stable_sort(art.plates.begin(), art.plates.end(), smallerFirst);
        // Plates are read only on art that frames a field: a button's or a tile's own
        // ornaments are no plates.
        if (art.fields.isEmpty())
            art.plates.clear();
        if (!art.fields.isEmpty()) {
            art.frame = art.fields.first().rect;
            art.radius = art.fields.first().radius;
        }
    }
    known.insert(path, art);
    return art;
}

// The edge a text keeps its margin from: a box, its corners rounded by radius each way.
struct Rim {
    QRectF rect;
    QSizeF radius;

    // How far in from the box's side the rounded corner bends at a distance along the side
    // (from the box's top or left edge, as the side runs).
    static double bend(double along, double length, double reach, double depth)
    {
        const double fromEnd = qMin(along, length - along);
        if (reach <= 0 || depth <= 0 || fromEnd >= depth)
            return 0;
        const double t = (depth - qMax(0.0, fromEnd)) / depth;
        return reach * (1 - std::sqrt(qMax(0.0, 1 - t * t)));
    }
};

// A field of the art drawn in drawn (screen coordinates), with its rounded corners.
Rim fieldIn(const ArtFrame &art, const ArtField &field, const QRectF &drawn)
{
    const double sx = drawn.width() / art.canvas.width(), sy = drawn.height() / art.canvas.height();
    return {QRectF(drawn.x() + field.rect.x() * sx, drawn.y() + field.rect.y() * sy, field.rect.width() * sx,
                   field.rect.height() * sy),
            QSizeF(field.radius.width() * sx, field.radius.height() * sy)};
}

// The innermost field of the art drawn in drawn.
Rim fieldIn(const ArtFrame &art, const QRectF &drawn)
{
    return fieldIn(art, {art.frame, art.radius}, drawn);
}

// The frame of a panel's art in the panel's view, in screen coordinates; empty when the view
// is not a panel (art smaller than a panel's share of the screen) or its art draws no frame.
QRectF panelFrame(const QWidget *view, const QRect &rect, const QSize &screen)
{
    const auto *image = qobject_cast<const ImageView *>(view);
    if (!image || image->imageName().isEmpty() || rect.width() < kPanelShare * screen.width()
        || rect.height() < kPanelShare * screen.height())
        return {};
    const ArtFrame art = artFrame(image->imageName());
    const QRectF drawn = image->imageRect();
    if (art.frame.isEmpty() || art.canvas.isEmpty() || drawn.isEmpty())
        return {};
    return fieldIn(art, drawn.translated(rect.topLeft())).rect;
}

// What a text on the view keeps its margin from, in screen coordinates: the borders its art
// draws, the innermost first (a plate's or a button's rim, inside the art's own padding and
// stroke), else the box it draws (box).
QList<Rim> rimsOf(const QWidget *view, const QRect &rect, const QRectF &box)
{
    QString name;
    QRectF drawn;
    if (auto *image = qobject_cast<const ImageView *>(view); image && !image->isShowingRemoteImage()) {
        name = image->imageName();
        drawn = image->imageRect().translated(rect.topLeft());
    } else if (auto *button = qobject_cast<const Button *>(view)) {
        name = button->currentBackgroundImage();
        drawn = QRectF(rect);
    }
    if (box.isEmpty() || name.isEmpty() || drawn.isEmpty())
        return {Rim{box, {}}};
    const ArtFrame art = artFrame(name);
    if (art.frame.isEmpty() || art.canvas.isEmpty())
        return {Rim{box, {}}};
    QList<Rim> rims;
    for (const ArtField &plate : art.plates)
        rims << fieldIn(art, plate, drawn);
    for (const ArtField &field : art.fields)
        rims << fieldIn(art, field, drawn);
    return rims;
}

// Where the glyphs of a line of the text lie in its line box: from the top of its tallest
// glyph to the foot of its deepest, below the ascent room the font keeps above them.
QRectF glyphs(const QRectF &line, const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    const QRectF tight = metrics.tightBoundingRect(QString(text).remove(QLatin1Char('\n')).left(200));
    if (tight.isEmpty())
        return line;
    const double baseline = line.top() + metrics.ascent();
    return QRectF(line.left(), qMax(line.top(), baseline + tight.top()), line.width(),
                  qMin(line.bottom(), baseline + tight.bottom()) - qMax(line.top(), baseline + tight.top()));
}

// The lines a text view draws, in screen coordinates, as its viewport shows them now.
QList<QRectF> textLines(const QTextEdit *text, const QPoint &origin)
{
    QList<QRectF> lines;
    const QPoint viewport = origin + text->viewport()->pos();
    const QPointF scrolled(-text->horizontalScrollBar()->value(), -text->verticalScrollBar()->value());
    QTextDocument *document = text->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const QPointF top = document->documentLayout()->blockBoundingRect(block).topLeft() + scrolled + viewport;
        for (int i = 0; layout && i < layout->lineCount(); ++i)
            lines << glyphs(layout->lineAt(i).naturalTextRect().translated(top), text->font(), block.text());
    }
    return lines;
}

// The lines of text a label or a button draws, in screen coordinates: its ink split in equal
// bands, each narrowed to where its glyphs lie.
QList<QRectF> inkLines(const QWidget *view, const QPolygonF &ink)
{
    QString text;
    if (auto *label = qobject_cast<const Label *>(view))
        text = label->text();
    else if (auto *button = qobject_cast<const Button *>(view))
        text = button->currentTitle();
    const QRectF box = ink.boundingRect();
    const double line = QFontMetricsF(view->font()).lineSpacing();
    const int count = qMax(1, qRound(box.height() / line));
    QList<QRectF> lines;
    for (int i = 0; i < count; ++i)
        lines << glyphs(QRectF(box.x(), box.y() + i * box.height() / count, box.width(), box.height() / count),
                        view->font(), text);
    return lines;
}

// Whether a label or a button draws its text alone: no background, border or art that shows
// its frame.
bool drawsTextAlone(const QWidget *view)
{
    if (view->autoFillBackground())
        return false;
    if (auto *button = qobject_cast<const Button *>(view)) {
        const QColor fill = button->currentBackgroundColor();
        if (!button->currentImage().isEmpty() || !button->currentBackgroundImage().isEmpty()
            || (fill.isValid() && fill.alpha() > 0))
            return false;
    }
    const ViewLayer *layer = layerOf(view);
    return !layer || (layer->backgroundColor().alpha() == 0 && layer->borderWidth() <= 0);
}

// A pixel of art this opaque at least is drawn: a shadow or a glow as faint as a sheen is not.
constexpr int kDrawnAlpha = 40;

// The name of the art a picture or a button without a title draws of its own (not a picture
// from the game's server); empty for any other view.
QString ownArt(const QWidget *view)
{
    if (auto *image = qobject_cast<const ImageView *>(view))
        return image->isShowingRemoteImage() ? QString() : image->imageName();
    if (auto *button = qobject_cast<const Button *>(view); button && button->currentTitle().isEmpty())
        return button->currentImage().isEmpty() ? button->currentBackgroundImage() : QString();
    return {};
}

// Where the art of a picture (or of a button without a title) is drawn in its bounds: the
// box round its pixels of some opacity, empty art round none. Read once a name and size.
QRectF drawnArt(const QWidget *view)
{
    static QHash<QString, QRectF> drawn;
    const QString key = Resources::root() + QLatin1Char('/') + ownArt(view)
        + QStringLiteral("@%1x%2").arg(view->width()).arg(view->height());
    if (const auto found = drawn.constFind(key); found != drawn.constEnd())
        return *found;
    QImage picture(view->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    const_cast<QWidget *>(view)->render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
    int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(line[x]) < kDrawnAlpha)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    const QRectF box = right < 0 ? QRectF() : QRectF(left, top, right - left + 1, bottom - top + 1);
    drawn.insert(key, box);
    return box;
}

// What of a view a clip may not cut: of a text drawn alone (a label, a button's title), its
// glyphs, the lines narrowed to them (a turned text or one holding a picture, its ink); of a
// picture of our own art (or a button drawn by its art alone), what its art draws: a plate
// drawn inside a larger canvas may have the canvas's empty margin cut; of anything else, its
// outline. All in screen coordinates; ink is the view's, shape its outline.
QPolygonF cutShape(const QWidget *view, const QPolygonF &ink, const QPolygonF &shape)
{
    const ViewLayer *turnedLayer = layerOf(view);
    if (ink.isEmpty() && !ownArt(view).isEmpty() && (!turnedLayer || turnedLayer->transform().isIdentity())) {
        const QRectF art = drawnArt(view);
        return art.isEmpty() ? shape : QPolygonF(art.translated(shape.boundingRect().topLeft()));
    }
    if (ink.isEmpty() || !drawsTextAlone(view))
        return shape;
    const ViewLayer *layer = layerOf(view);
    const auto *label = qobject_cast<const Label *>(view);
    if ((layer && !layer->transform().isIdentity())
        || (label && label->text().contains(AttributedText::AttachmentCharacter)))
        return ink;
    QRectF glyphs;
    for (const QRectF &line : inkLines(view, ink))
        glyphs |= line;
    return QPolygonF(glyphs);
}

// Whether a view reaches into the field by more than rounding to pixels: one set against
// the field's edge (a strip of tabs above a plate) stays outside it.
bool reaches(const QRect &field, const QRect &rect)
{
    return field.adjusted(kSlack, kSlack, -kSlack, -kSlack).intersects(rect);
}

// Whether a clip's top or bottom edge (down) or its left or right edge (across) runs
// through the glyphs of a line, leaving part of them either side.
bool cutsLine(const QRectF &clip, const QRectF &line, Qt::Orientation way)
{
    if (line.right() <= clip.left() || line.left() >= clip.right() || line.bottom() <= clip.top()
        || line.top() >= clip.bottom())
        return false;
    const auto through = [](double edge, double from, double to) { return edge - from >= kLineCut && to - edge >= kLineCut; };
    if (way == Qt::Vertical)
        return through(clip.top(), line.top(), line.bottom()) || through(clip.bottom(), line.top(), line.bottom());
    return through(clip.left(), line.left(), line.right()) || through(clip.right(), line.left(), line.right());
}

// Whether a text view's text runs longer than it shows, and whether it says so with a scroll
// bar or the platform's cue.
bool scrollsText(const QTextEdit *text)
{
    return text->verticalScrollBar()->maximum() > 0;
}
bool showsTextCue(const QTextEdit *text)
{
    if (auto *view = qobject_cast<const TextView *>(text); view && view->showsScrollIndicator())
        return true;
    return text->verticalScrollBar()->isVisible();
}

// Whether the view hides what lies below it over its whole frame, whatever it draws.
bool isOpaque(const QWidget *view)
{
    // A busy cover shades all of what lies under it, as a cover does.
    if (qobject_cast<const Cover *>(view) || qobject_cast<const ModalActivityIndicator *>(view))
        return true;
    if (const ViewLayer *layer = layerOf(view))
        return layer->backgroundColor().alpha() >= 230 && layer->alpha() >= 0.9 && layer->transform().isIdentity();
    return view->autoFillBackground() && view->palette().color(view->backgroundRole()).alpha() == 255;
}

struct Shown {
    const QWidget *view;
    QRect visible;   // the part that shows, in screen coordinates
    QPoint inView;   // the top-left of visible in the view's own coordinates
    QPolygonF ink;   // in screen coordinates; empty when it draws no text
    bool opaque;
    QRectF box;      // the card, tile or plate it draws, in screen coordinates; empty for none
    double alpha;    // its opacity with that of the views above it
    QList<Rim> rims; // the borders drawn in the box that a text on it keeps off, the innermost first
};

struct Ancestor {
    const QWidget *view;
    QRect rect; // in screen coordinates
};

// Whether the scroll view's content is larger than the view: what it holds moves.
bool canScroll(const ScrollView *view)
{
    const QSizeF content = view->contentSize();
    return content.width() > view->width() + kSlack || content.height() > view->height() + kSlack;
}

// What a list that cuts its rows shows of where it scrolls: along which axis its content
// moves, and whether a scroll bar says so (along the right edge for content higher than the
// list, else along the foot for a strip that only runs wider).
struct List {
    const ScrollView *view;
    QRect shown; // in screen coordinates, within the frame drawn in the panel art it lies on
    bool scrollsDown;
    bool scrollsAcross;
    bool barDown;
    bool barAcross;
};

List listOf(const ScrollView *view, const QRect &shown)
{
    const QSizeF content = view->contentSize();
    const bool enabled = view->isScrollEnabled();
    const bool higher = content.height() > view->height() + kSlack;
    const bool wider = content.width() > view->width() + kSlack;
    // Its scroll bar, or the chevrons at the ends past which it holds more.
    const bool bar = view->showsScrollIndicator() || view->showsEdgeCues();
    return {view, shown, enabled && higher, enabled && wider, bar && higher, bar && wider && !higher};
}

// A list (rect, in screen coordinates) that lies in the content of another list moves with it:
// where that list's edge cuts it, its rows come into sight as that list scrolls, and that
// list's cue tells so (a table of levels in a page that scrolls).
List movedBy(List list, const List &outer, const QRect &rect)
{
    const QRect edge = outer.shown;
    if (rect.top() < edge.top() - kSlack || rect.bottom() > edge.bottom() + kSlack) {
        list.scrollsDown = list.scrollsDown || outer.scrollsDown;
        list.barDown = list.barDown || outer.barDown;
    }
    if (rect.left() < edge.left() - kSlack || rect.right() > edge.right() + kSlack) {
        list.scrollsAcross = list.scrollsAcross || outer.scrollsAcross;
        list.barAcross = list.barAcross || outer.barAcross;
    }
    return list;
}

// Pixels in a design unit on a screen of this size (the layout's own scale).
double designUnit(const QSize &screen)
{
    const double longSide = qMax(screen.width(), screen.height()), shortSide = qMin(screen.width(), screen.height());
    if (shortSide <= 0)
        return 1;
    return longSide / shortSide > 1.7 ? shortSide / 375.0 : longSide / 667.0;
}

// The card, tile or plate the view draws behind what it holds, in its own coordinates: its
// background colour or border, its button art, its picture (for a panel's art, the field
// drawn in it). Empty when it draws none of them, or draws it turned.
QRectF drawnBox(const QWidget *view, const QRect &rect, const QSize &screen)
{
    const ViewLayer *layer = layerOf(view);
    if (qobject_cast<const Cover *>(view) || (layer && !layer->transform().isIdentity()) || view->width() <= 0
        || view->height() <= 0)
        return {};
    // A picture from the game's server (an item's icon) is content, not a card.
    if (auto *image = qobject_cast<const ImageView *>(view); image && showsSomething(view) && !image->isShowingRemoteImage()) {
        if (const QRectF field = panelFrame(view, rect, screen); !field.isEmpty())
            return field.translated(-rect.topLeft());
        return image->imageRect().intersected(QRectF(view->rect()));
    }
    // A button with no background colour set answers an invalid colour, which reads opaque.
    if (auto *button = qobject_cast<const Button *>(view);
        button && (!button->currentBackgroundImage().isEmpty()
                   || (button->currentBackgroundColor().isValid() && button->currentBackgroundColor().alpha() >= 128)))
        return QRectF(view->rect());
    if (layer && (layer->backgroundColor().alpha() >= 128 || layer->borderWidth() > 0))
        return QRectF(view->rect());
    return {};
}

// Whether a text shows emoji only: colour glyphs, drawn in their own colours whatever the
// text's colour.
bool isAllEmoji(const QString &text)
{
    bool any = false;
    for (const char32_t c : QStringView(text).toUcs4()) {
        if (QChar::isSpace(c) || c == 0x200D || c == 0xFE0F) // joiners and the emoji selector
            continue;
        if (c < 0x1F000)
            return false;
        any = true;
    }
    return any;
}

// The colour a view's text is drawn in, or none when the text has an outline, a shadow or a
// pattern that carries it whatever lies behind, or shows emoji only (or is a field's hint).
QColor textColor(const QWidget *view)
{
    AttributedText text;
    QColor color;
    if (auto *label = qobject_cast<const Label *>(view)) {
        text = label->attributedText();
        color = label->textColor();
    } else if (auto *button = qobject_cast<const Button *>(view)) {
        text = button->currentAttributedTitle();
        color = button->currentTitleColor();
    } else {
        return {};
    }
    for (const AttributedText::Range &range : text.ranges()) {
        const TextAttributes &at = range.attributes;
        if (at.shadow || at.patternImage || (at.strokeWidth && *at.strokeWidth != 0))
            return {};
    }
    if (isAllEmoji(text.string()))
        return {};
    if (const auto first = text.attributesAt(0).color)
        color = *first;
    return color;
}

double luminance(const QColor &color)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Pixels, in design-independent screen pixels, of the ring around a text's line box that
// the colour behind it is read from.
constexpr int kRing = 2;

// The colour most of the pixels counted show, near colours counted together.
class ColourCount
{
public:
    void add(QRgb pixel)
    {
        Bin &bin = m_bins[(qRed(pixel) >> 4) << 8 | (qGreen(pixel) >> 4) << 4 | qBlue(pixel) >> 4];
        ++bin.count;
        bin.r += qRed(pixel);
        bin.g += qGreen(pixel);
        bin.b += qBlue(pixel);
    }

    QColor most() const
    {
        const Bin *most = nullptr;
        for (const Bin &bin : m_bins)
            if (!most || bin.count > most->count)
                most = &bin;
        if (!most)
            return {};
        return QColor(int(most->r / most->count), int(most->g / most->count), int(most->b / most->count));
    }

private:
    struct Bin {
        int count = 0;
        qint64 r = 0, g = 0, b = 0;
    };
    QHash<int, Bin> m_bins;
};

// The colour most of a ring of pixels just around a text's line box shows in the picture of
// the screen: what lies behind the text, which its glyphs do not reach. With whole set, the
// colour most of the pixels inside the area show instead (a picture of the card alone), left
// out those hardly painted.
QColor commonColor(const QImage &shot, const QRect &area, bool whole = false)
{
    const double ratio = shot.devicePixelRatio();
    const QRect inner = QRect(QPoint(qRound(area.x() * ratio), qRound(area.y() * ratio)), (QSizeF(area.size()) * ratio).toSize());
    const int ring = whole ? 0 : qMax(kRing, qRound(kRing * ratio));
    const QRect pixels = inner.adjusted(-ring, -ring, ring, ring).intersected(shot.rect());
    ColourCount colours;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (!whole && inner.contains(x, y))
                continue;
            if (whole && qAlpha(line[x]) < 128)
                continue;
            colours.add(line[x]);
        }
    }
    return colours.most();
}

// The colour most of the pixels of the picture inside the outline show (in its logical
// coordinates), left out those hardly painted: what lies under a turned text, in a picture
// of its sash alone.
QColor colourWithin(const QImage &picture, const QPolygonF &outline)
{
    const double ratio = picture.devicePixelRatio();
    const QPolygonF area = QTransform::fromScale(ratio, ratio).map(outline);
    const QRect pixels = area.boundingRect().toAlignedRect().intersected(picture.rect());
    ColourCount colours;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (qAlpha(row[x]) >= 128 && area.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill))
                colours.add(row[x]);
        }
    }
    return colours.most();
}

// A label that shows a count: a short figure, as a tile carries on its corner.
bool showsCount(const QWidget *view)
{
    static const QRegularExpression count(QStringLiteral("^[x×X*+]?\\s*[0-9]{1,7}[+万]?$"));
    auto *label = qobject_cast<const QLabel *>(view);
    return label && count.match(label->text().trimmed()).hasMatch();
}

// A count or a badge: a short figure, or a small picture of a badge, as a tile carries on
// its corner.
bool isBadge(const QWidget *view, double unit)
{
    static const QRegularExpression badgeArt(QStringLiteral("badge|tips|red_?dot|redpoint|_num"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (view->width() > kBadgeSide * unit || view->height() > kBadgeSide * unit)
        return false;
    if (qobject_cast<const QLabel *>(view))
        return showsCount(view);
    if (auto *image = qobject_cast<const ImageView *>(view))
        return badgeArt.match(image->imageName()).hasMatch();
    return false;
}

// What a label's lines break wrongly: the last line of a paragraph of several lines holding
// one or two characters, and a short word broken across two lines. Empty when neither.
std::optional<QString> lineBreakFault(const Label *label)
{
    if (label->numberOfLines() == 1 || label->text().isEmpty())
        return std::nullopt;
    const TextBlock block(label->attributedText(), label->font(), label->layerBounds().width() - 2 * label->margin(),
                          label->numberOfLines(), label->lineBreakMode());
    const QStringList lines = block.lineTexts();
    const auto isBreak = [](QChar c) { return c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator; };
    const auto isLetter = [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); };
    int linesInParagraph = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const bool endsParagraph = i == lines.size() - 1 || (!line.isEmpty() && isBreak(line.back()));
        ++linesInParagraph;
        QString shown = line;
        shown.remove(AttributedText::AttachmentCharacter);
        shown = shown.simplified();
        shown.remove(QLatin1Char(' '));
        // The part of a dotted name after its dot ("坐骑进阶丹·" / "传说") is a word of its own.
        const QString before = i > 0 ? lines.at(i - 1).trimmed() : QString();
        const bool namePart = !before.isEmpty() && WordBreaks::neverStartsLine(before.back());
        if (endsParagraph && linesInParagraph > 1 && !shown.isEmpty() && shown.size() <= kOrphan
            && !(i == lines.size() - 1 && block.isTruncated()) && !namePart)
            return QStringLiteral("orphan");
        if (!endsParagraph && i + 1 < lines.size() && !line.isEmpty() && !lines.at(i + 1).isEmpty()
            && isLetter(line.back()) && isLetter(lines.at(i + 1).front())) {
            int word = 0;
            for (int k = line.size() - 1; k >= 0 && isLetter(line.at(k)); --k)
                ++word;
            for (int k = 0; k < lines.at(i + 1).size() && isLetter(lines.at(i + 1).at(k)); ++k)
                ++word;
            if (word <= kShortWord)
                return QStringLiteral("word broken");
        }
        if (endsParagraph)
            linesInParagraph = 0;
    }
    return std::nullopt;
}

// What lies above a view in the tree that its checks read.
struct Around {
    QRect clip; // what of the screen its parent shows
    // The views above that cut what it shows (none past a scroll view: what it holds moves).
    QList<Ancestor> cutters;
    // The nearest view above that draws art (a window's panel); a list inside it stays inside
    // its art and on the screen, where its rows scroll into view.
    std::optional<Ancestor> panel;
    // Inside something that scrolls, a list moves with it and may lie anywhere.
    bool scrolled = false;
    // The frame drawn in the nearest panel art above, which what shows on it keeps within.
    std::optional<Ancestor> frame;
    // The nearest list above whose edges may cut its rows, unless a row above was already
    // found cut or showed whole on purpose (rowSettled).
    std::optional<List> list;
    bool rowSettled = false;
    double alpha = 1;
};

class Walk
{
public:
    explicit Walk(const QWidget *screen) : m_screen(screen), m_unit(designUnit(screen->size())) {}

    void visit(const QWidget *view, const QPoint &origin, Around around)
    {
        const ViewLayer *layer = layerOf(view);
        if (layer && layer->alpha() < 0.01)
            return;
        around.alpha *= layer ? layer->alpha() : 1.0;
        const QRect rect(origin, view->size());
        const QRect visible = around.clip.intersected(rect);
        const QRectF box = drawnBox(view, rect, m_screen->size()).translated(origin);
        const auto *scroll = qobject_cast<const ScrollView *>(view);
        QPolygonF text = ink(view);
        if (!text.isEmpty())
            text.translate(origin);
        if (showsSomething(view)) {
            const QPolygonF cut = cutShape(view, text, shape(view).translated(origin));
            checkCut(view, text.isEmpty() ? rect : cut.boundingRect().toAlignedRect(), cut, around.cutters);
            // A label's frame may run past the field; its text may not. A picture of our own art
            // may have the empty margin of its canvas past it (a glow that fades out inside it).
            const bool ownPicture = text.isEmpty() && !ownArt(view).isEmpty() && !isTurned(view);
            const QPolygonF drawn = qobject_cast<const QLabel *>(view) ? text
                : ownPicture                                           ? cut
                                                                       : shape(view).translated(origin);
            if (around.frame && !around.scrolled && !drawn.isEmpty())
                checkFrame(view, drawn, *around.frame, !text.isEmpty());
        } else if (!box.isEmpty() && around.frame && !around.scrolled && view != around.frame->view) {
            checkFrame(view, QPolygonF(box), *around.frame, true); // a card
        }
        // A page beside the one shown is not seen at all.
        if (scroll && view != m_screen && !around.scrolled && !visible.isEmpty())
            checkList(scroll, rect, around.panel, around.frame);
        if (around.list && !around.rowSettled && (showsSomething(view) || !box.isEmpty()))
            around.rowSettled = checkRow(view, rowShape(view, rect, text), around);
        if (auto *label = qobject_cast<const Label *>(view); label && !text.isEmpty() && !isTurned(view))
            if (const auto fault = lineBreakFault(label))
                m_findings.append({*fault, describe(view), place(text.boundingRect().toAlignedRect())});
        if (qobject_cast<const ImageView *>(view) && showsSomething(view)) {
            around.panel = Ancestor{view, rect};
            if (const QRectF inner = panelFrame(view, rect, m_screen->size()); !inner.isEmpty())
                around.frame = Ancestor{view, inner.toAlignedRect()};
        }
        const bool movesWithParent = around.scrolled;
        around.scrolled = around.scrolled || (scroll && canScroll(scroll));
        // A line of text the edge of what it scrolls in runs through: a row or a picture that
        // peeks tells of more beyond, a line cut through its glyphs reads as broken, and only
        // the scroll bar says it scrolls on.
        if (around.list && !text.isEmpty() && !isTurned(view)
            && (qobject_cast<const Label *>(view) || qobject_cast<const Button *>(view))) {
            const List &list = *around.list;
            checkLines(view, inkLines(view, text), list.view, list.shown, list.scrollsDown && list.barDown,
                       list.scrollsAcross && list.barAcross);
        }
        auto *edit = qobject_cast<const QTextEdit *>(view);
        if (edit && !text.isEmpty())
            checkLines(view, textLines(edit, origin), view,
                       QRect(origin + edit->viewport()->pos(), edit->viewport()->size()), showsTextCue(edit), false);
        // A box that holds more than it shows says so with its scroll cue: what lies below its
        // foot is out of sight, with nothing to tell it is there.
        if (!visible.isEmpty()
            && ((scroll && isBox(scroll) && scroll->isScrollEnabled() && !scroll->showsScrollIndicator()
                 && !scroll->showsEdgeCues()
                 && scroll->contentSize().height() > scroll->height() + kSlack && holdsMoreThanItShows(scroll))
                || (edit && scrollsText(edit) && !showsTextCue(edit))))
            m_findings.append({QStringLiteral("no scroll cue"), describe(view), place(rect)});
        // A scroll bar over content that fits says there is more where there is nothing: room
        // left past the last row is no content. (A table or a grid sizes its content by its
        // rows and keeps cells only for those in sight.)
        if (scroll && !visible.isEmpty() && !qobject_cast<const TableView *>(scroll)
            && !qobject_cast<const CollectionView *>(scroll) && scroll->isScrollEnabled() && scroll->showsScrollIndicator()
            && canScroll(scroll) && !holdsMoreThanItShows(scroll, scrollsDown(scroll)))
            m_findings.append({QStringLiteral("scroll cue over content that fits"), describe(view), place(rect)});
        m_shown.push_back({view, visible, visible.topLeft() - origin, text, isOpaque(view), box, around.alpha,
                           rimsOf(view, rect, box)});
        // A text out of sight (under a list's clip band) has no size to judge.
        if (!visible.isEmpty())
            noteTextSize(view, text);

        around.cutters.append({view, rect});
        around.clip = visible;
        for (const QObject *child : view->children()) {
            const auto *widget = qobject_cast<const QWidget *>(child);
            if (!widget || !widget->isVisible() || widget->isWindow())
                continue;
            Around inside = around;
            if (scroll) {
                // What a scroll view holds (its content, its refresh header and footer) may
                // run past it: that is what it scrolls. Its content's rows show in its frame,
                // and within the field of the panel art it lies on.
                inside.cutters.clear();
                inside.list.reset();
                if (widget == scroll->contentView()) {
                    // Its clip insets hide the content near its edges.
                    inside.clip &= scroll->contentClipRect().translated(origin);
                    QRect shown = inside.clip;
                    if (around.frame && !movesWithParent)
                        shown &= around.frame->rect;
                    inside.list = around.list ? movedBy(listOf(scroll, shown), *around.list, rect) : listOf(scroll, shown);
                    inside.rowSettled = false;
                }
            }
            visit(widget, origin + widget->pos(), inside);
        }
    }

    void checkOverlaps()
    {
        for (int a = 0; a < m_shown.size(); ++a) {
            if (m_shown[a].ink.isEmpty())
                continue;
            for (int b = a + 1; b < m_shown.size(); ++b) {
                if (m_shown[b].ink.isEmpty())
                    continue;
                const QRect both = m_shown[a].ink.intersected(m_shown[b].ink).boundingRect().toAlignedRect()
                                       .intersected(m_shown[a].visible)
                                       .intersected(m_shown[b].visible);
                if (both.width() < kMinOverlap || both.height() < kMinOverlap || isHidden(a, b, both))
                    continue;
                m_overlapping.insert(a);
                m_findings.append({QStringLiteral("overlap"),
                                   describe(m_shown[a].view) + QStringLiteral(" | ") + describe(m_shown[b].view),
                                   place(both)});
            }
        }
    }

    // What each text reads on: its margin inside the card behind it, its contrast with what
    // shows behind it in the picture of the screen, and whatever is drawn over it later.
    void checkTexts(const QImage &shot)
    {
        for (int a = 0; a < m_shown.size(); ++a) {
            const Shown &text = m_shown[a];
            if (text.ink.isEmpty() || qobject_cast<const QLineEdit *>(text.view) || qobject_cast<const QTextEdit *>(text.view))
                continue;
            const QRect inkRect = text.ink.boundingRect().toAlignedRect().intersected(text.visible);
            if (inkRect.width() < kMinOverlap || inkRect.height() < kMinOverlap)
                continue;
            // A turned text (a sash's words) is read for its colour alone: its slant keeps no
            // margin from an upright card's edges.
            const bool turned = isTurned(text.view);
            // A text mostly scrolled out of its list's sight is a row peeking in, which the row
            // rules judge; what lies behind its hidden half is not its card.
            const bool mostlyShown = text.visible.contains(text.ink.boundingRect().center().toPoint());
            if (const int card = mostlyShown && !turned ? behind(a) : -1; card >= 0) {
                checkMargin(text, m_shown[card]);
                checkCentred(text, m_shown[card]);
            }
            if (!isUnderCover(a, inkRect) && text.alpha >= 0.95)
                checkContrast(a, inkRect, shot);
            if (!turned && !m_overlapping.contains(a))
                checkCovered(a, inkRect);
        }
    }

    // A count or badge that runs past the tile it is set on (one it lies over, not its parent:
    // what runs past its parent is cut).
    void checkBadges()
    {
        for (int a = 0; a < m_shown.size(); ++a) {
            const Shown &badge = m_shown[a];
            if (!isBadge(badge.view, m_unit) || badge.visible.isEmpty())
                continue;
            const QRectF shape = badge.box.isEmpty() && !badge.ink.isEmpty() ? badge.ink.boundingRect()
                                 : badge.box.isEmpty() ? QRectF(badge.visible) : badge.box;
            for (int t = a - 1; t >= 0; --t) {
                const Shown &tile = m_shown[t];
                // A count set on a tile of its own holds what was drawn before the tile hidden.
                if (!tile.box.isEmpty() && tile.view->isAncestorOf(badge.view))
                    break;
                if (tile.box.isEmpty() || tile.view->isAncestorOf(badge.view)
                    || tile.box.width() * tile.box.height() < 3 * shape.width() * shape.height())
                    continue;
                const QRectF both = tile.box.intersected(shape);
                if (both.width() * both.height() < 0.25 * shape.width() * shape.height())
                    continue;
                if (!tile.box.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(shape))
                    m_findings.append({QStringLiteral("badge past its tile"),
                                       describe(badge.view) + QStringLiteral(" by ") + describe(tile.view),
                                       place(shape.toAlignedRect()) + QStringLiteral(" past ") + place(tile.box.toAlignedRect())});
                break;
            }
        }
    }

    // A text too small for the panel art it stands on (its sizes not grown with the panel),
    // and a text, or words drawn in art, too large beside the screen's body text.
    void checkTextSizes()
    {
        QList<double> sizes;
        for (const Sized &text : std::as_const(m_sized))
            if (!text.inArt)
                sizes << text.size;
        if (sizes.isEmpty())
            return;
        std::sort(sizes.begin(), sizes.end());
        const double body = sizes.at(sizes.size() / 2);
        for (const Sized &text : std::as_const(m_sized)) {
            const QString size = QStringLiteral("%1 px").arg(text.size, 0, 'f', 0);
            const int panel = text.inArt ? -1 : panelBehind(text.index);
            if (panel >= 0 && text.size < kLeastTextShare * m_shown[panel].box.height())
                m_findings.append({QStringLiteral("text small for its panel"),
                                   describe(text.view) + QStringLiteral(" by ") + describe(m_shown[panel].view),
                                   size + QStringLiteral(" in a panel ") + place(m_shown[panel].box.toAlignedRect())});
            else if (text.size > kMostTextTimes * body)
                m_findings.append({QStringLiteral("text large for the screen"), describe(text.view),
                                   size + QStringLiteral(" beside body text of %1 px").arg(body, 0, 'f', 0)});
        }
    }

    // A dimming layer that dims part of what lies below it: one edge of it, inside the screen,
    // runs along or through a card, a bar or a panel drawn before it, or one drawn after it that
    // is not the pop-up it dims for stands bright beside it (a tab bar beside a dimmed page).
    void checkDims()
    {
        const QRect screen = m_screen->rect();
        for (int d = 0; d < m_shown.size(); ++d) {
            const Shown &dim = m_shown[d];
            if (!isDim(dim.view) || dim.visible.isEmpty() || dim.visible.contains(screen))
                continue;
            const QWidget *popUp = dim.view->parentWidget();
            const QRect reach = dim.visible.adjusted(-kSlack, -kSlack, kSlack, kSlack);
            for (int b = 0; b < m_shown.size(); ++b) {
                const Shown &other = m_shown[b];
                if (b == d || other.box.isEmpty() || other.visible.isEmpty() || other.view->isAncestorOf(dim.view)
                    || (b > d && popUp && popUp->isAncestorOf(other.view)))
                    continue;
                const QRect drawn = other.box.toAlignedRect().intersected(other.visible);
                if (drawn.isEmpty() || !reach.intersects(drawn) || reach.contains(drawn) || drawn.contains(screen)
                    || (b > d && isDim(other.view)))
                    continue;
                m_findings.append({QStringLiteral("dims part of what is below"),
                                   describe(other.view) + QStringLiteral(" by ") + describe(dim.view),
                                   place(drawn) + QStringLiteral(" across ") + place(dim.visible)});
                break;
            }
        }
    }

    // A toast standing on the edge of a card or on a rule drawn before it: it lies wholly
    // inside each card, or clear of it.
    void checkToasts()
    {
        for (int t = 0; t < m_shown.size(); ++t) {
            const Shown &toast = m_shown[t];
            if (!isToast(toast.view) || toast.visible.isEmpty())
                continue;
            const QRect around = toast.visible.adjusted(-kToastGap, -kToastGap, kToastGap, kToastGap);
            for (int b = t - 1; b >= 0; --b) {
                const Shown &card = m_shown[b];
                if (card.box.isEmpty() || card.view->isAncestorOf(toast.view) || isDim(card.view))
                    continue;
                const QRect drawn = card.box.toAlignedRect().intersected(card.visible);
                if (drawn.isEmpty() || !drawn.intersects(around) || drawn.contains(around)
                    || isHidden(b, t, drawn.intersected(around)))
                    continue;
                m_findings.append({QStringLiteral("toast on an edge"),
                                   describe(toast.view) + QStringLiteral(" by ") + describe(card.view),
                                   place(toast.visible) + QStringLiteral(" on ") + place(drawn)});
                break;
            }
        }
    }

    // A menu of tabs (a list with a selected row) that holds tabs past an end with nothing
    // to say so there: no chevron at that end, nor a scroll bar. A tab peeking in cut at the
    // end reads as a tab cut, not as more to come.
    void checkTabCues()
    {
        for (const Shown &shown : std::as_const(m_shown)) {
            const auto *list = qobject_cast<const ScrollView *>(shown.view);
            if (!list || shown.visible.isEmpty() || !isTabMenu(list) || !list->isScrollEnabled() || showsThumb(list))
                continue;
            const QPointF at = list->contentOffset(), least = list->minimumContentOffset(), most = list->maximumContentOffset();
            const bool before = (at.x() > least.x() + kSlack || at.y() > least.y() + kSlack)
                                && !showsEdgeCue(list, {EdgeCue::Edge::Top, EdgeCue::Edge::Left});
            const bool after = (at.x() < most.x() - kSlack || at.y() < most.y() - kSlack)
                               && !showsEdgeCue(list, {EdgeCue::Edge::Bottom, EdgeCue::Edge::Right});
            if (before || after)
                m_findings.append({QStringLiteral("tabs hidden without a cue"), describe(list),
                                   place(shown.visible) + (before ? QStringLiteral(" hides tabs before") : QString())
                                       + (after ? QStringLiteral(" hides tabs after") : QString())});
        }
    }

    // A table or a grid whose scroll bar shows at rest while every row it holds (and a
    // table's header) lies in sight: the bar says there is more where there is nothing (room
    // past the last row or an inset is no content).
    void checkRestingThumbs()
    {
        for (const Shown &shown : std::as_const(m_shown)) {
            const auto *list = qobject_cast<const ScrollView *>(shown.view);
            if (!list || shown.visible.isEmpty() || !showsThumb(list)
                || (!qobject_cast<const TableView *>(list) && !qobject_cast<const CollectionView *>(list)))
                continue;
            const QRectF rows = rowsHeldBy(list);
            const QRectF band(list->contentOffset(), QSizeF(list->size()));
            if (rows.isEmpty() || band.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(rows))
                m_findings.append({QStringLiteral("scroll thumb where nothing scrolls"), describe(list), place(shown.visible)});
        }
    }

    // A picture of a card whose art draws a border on some sides and runs to its view's edge
    // on another with the card's own fill there: the card reads as cut where its border is
    // missing (what the view's own frame or its picture's place cuts off, or art drawn open).
    void checkOpenFrames()
    {
        for (const Shown &shown : std::as_const(m_shown)) {
            const auto *image = qobject_cast<const ImageView *>(shown.view);
            if (!image || image->imageName().isEmpty() || image->isShowingRemoteImage() || shown.visible.isEmpty()
                || isTurned(image) || image->width() < 4 * kFrameProbe || image->height() < 4 * kFrameProbe)
                continue;
            QImage drawn(image->size(), QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            const_cast<ImageView *>(image)->render(&drawn, QPoint(), QRegion(image->rect()), QWidget::RenderFlags());
            // Left, right, top, bottom: open, bordered or neither. A side is cut where its
            // card is bordered on the other three (a band open at both ends is a ribbon).
            const std::array<Side, 4> sides{Side::Left, Side::Right, Side::Top, Side::Bottom};
            std::array<std::optional<bool>, 4> edges;
            for (size_t i = 0; i < sides.size(); ++i)
                edges[i] = edgeIsOpen(drawn, sides[i]);
            const auto bordered = [&edges](size_t i) { return edges[i] && !*edges[i]; };
            QStringList open;
            for (size_t i = 0; i < sides.size(); ++i) {
                const size_t opposite = i ^ 1, across = i < 2 ? 2 : 0;
                if (edges[i] && *edges[i] && bordered(opposite) && bordered(across) && bordered(across + 1))
                    open << sideName(sides[i]);
            }
            if (!open.isEmpty())
                m_findings.append({QStringLiteral("frame cut with no border"), describe(image),
                                   place(shown.visible) + QStringLiteral(" open at its ") + open.join(QStringLiteral(", "))});
        }
    }

    // A picture of our own art drawn after a text that paints over some of its glyphs (a
    // ribbon laid on the foot of a line, an ornament on its first character): however little
    // of the line it hides, the line reads shaved. What covers a good part of a text is judged
    // as covered; a pop-up over a cover or a dimming layer, a panel over the whole card the
    // text reads on, or a tip standing a while over what lies around it, hides it on purpose.
    void checkArtOverText()
    {
        for (int a = 0; a < m_shown.size(); ++a) {
            const Shown &text = m_shown[a];
            if (text.ink.isEmpty() || isTurned(text.view) || !drawsTextAlone(text.view) || text.alpha < 0.95
                || m_overlapping.contains(a) || m_covered.contains(a) || qobject_cast<const QLineEdit *>(text.view)
                || qobject_cast<const QTextEdit *>(text.view))
                continue;
            const QRect glyphs = text.ink.boundingRect().toAlignedRect().intersected(text.visible);
            const int card = behind(a);
            for (int b = a + 1; b < m_shown.size(); ++b) {
                const Shown &art = m_shown[b];
                if (ownArt(art.view).isEmpty() || isTurned(art.view) || art.alpha < 0.5 || text.view->isAncestorOf(art.view)
                    || art.visible.contains(m_screen->rect()) || popOverSource(art.view)
                    || (card >= 0 && QRectF(art.visible.adjusted(-2, -2, 2, 2)).contains(m_shown[card].box)))
                    continue;
                const QRect both = glyphs.intersected(art.visible);
                if (both.isEmpty() || isHidden(a, b, both) || isDimmed(a, b, both) || coveredBetween(a, b, both))
                    continue;
                if (const int shaved = inkUnder(text, art, both); shaved >= kShavedInk) {
                    m_findings.append({QStringLiteral("art over text"),
                                       describe(text.view) + QStringLiteral(" | ") + describe(art.view),
                                       place(both) + QStringLiteral(", %1 px of its glyphs").arg(shaved)});
                    break;
                }
            }
        }
    }

    // A picture of our own art (an icon, an ornament) that a plain card drawn after it paints
    // over in part: a row band laid on a gift's lid reads as a stacking fault, however little
    // it hides. Art behind the whole card is its backdrop; a card of a pop-up over a cover, a
    // toast or a tip stands over what is below on purpose.
    void checkArtUnderCards()
    {
        for (int a = 0; a < m_shown.size(); ++a) {
            const Shown &art = m_shown[a];
            if (ownArt(art.view).isEmpty() || isTurned(art.view) || art.alpha < 0.5 || art.visible.contains(m_screen->rect()))
                continue;
            const QRectF drawn = drawnArt(art.view);
            if (drawn.isEmpty())
                continue;
            const QRect ink = drawn.translated(QPointF(art.view->mapTo(m_screen, QPoint()))).toAlignedRect().intersected(art.visible);
            for (int b = a + 1; b < m_shown.size(); ++b) {
                const Shown &card = m_shown[b];
                if (!card.opaque || !ownArt(card.view).isEmpty() || qobject_cast<const Cover *>(card.view)
                    || card.view->isAncestorOf(art.view) || art.view->isAncestorOf(card.view)
                    || card.visible.contains(m_screen->rect()) || art.visible.contains(card.visible)
                    || card.visible.contains(art.visible) || popOverSource(card.view)
                    || card.view->accessibleName() == QStringLiteral("toast"))
                    continue;
                const QRect both = ink.intersected(card.visible);
                if (both.isEmpty() || isHidden(a, b, both) || isDimmed(a, b, both) || coveredBetween(a, b, both))
                    continue;
                if (const int hidden = drawnUnder(art, both); hidden >= kHiddenArt) {
                    m_findings.append({QStringLiteral("art under a card"),
                                       describe(art.view) + QStringLiteral(" | ") + describe(card.view),
                                       place(both) + QStringLiteral(", %1 px of its art").arg(hidden)});
                    break;
                }
            }
        }
    }

    // How many pixels of the art within where (screen coordinates) it draws at half opacity
    // or more.
    static int drawnUnder(const Shown &art, const QRect &where)
    {
        const QRect area = where.translated(-art.visible.topLeft() + art.inView);
        return qRound(paintedShare(art.view, area, QWidget::RenderFlags(), 128) * area.width() * area.height());
    }

    // A label whose text runs past its own frame: lines past its foot or its top, or a line
    // wider than it, are sliced by the label itself, inside the tile or card that holds it,
    // where no edge of that tile explains the cut. An ellipsis that ends a line cut short on
    // purpose is no slice.
    void checkLabelsInTheirTiles()
    {
        for (const Shown &shown : std::as_const(m_shown)) {
            const auto *label = qobject_cast<const Label *>(shown.view);
            if (!label || shown.ink.isEmpty() || shown.visible.isEmpty() || isTurned(label)
                || label->text().contains(AttributedText::AttachmentCharacter))
                continue;
            const int margin = label->margin();
            const QRectF area = label->layerBounds().adjusted(margin, margin, -margin, -margin);
            const QSizeF size = TextBlock::measure(label->attributedText(), label->font(), area.width(), label->numberOfLines());
            // Where the lines lie, as the label aligns them, before its frame clips them: a line
            // its top or foot runs through is sliced; one wholly past it is folded away.
            const Qt::Alignment alignment = label->alignment();
            const double top = alignment & Qt::AlignVCenter ? area.center().y() - size.height() / 2
                : alignment & Qt::AlignBottom              ? area.bottom() - size.height()
                                                           : area.top();
            const QFont font = drawnFont(label);
            const int lines = qMax(1, qRound(size.height() / QFontMetricsF(font).lineSpacing()));
            const double line = size.height() / lines;
            const auto slices = [](const QRectF &glyphs, double edge) {
                return glyphs.top() < edge - kGlyphCut && glyphs.bottom() > edge + kGlyphCut;
            };
            bool sliced = false;
            for (int i = 0; !sliced && i < lines; ++i) {
                const QRectF glyphs = ::glyphs(QRectF(area.left(), top + i * line, area.width(), line), font, label->text());
                sliced = slices(glyphs, area.top()) || slices(glyphs, area.bottom());
            }
            // Lines held to a count end in an ellipsis where they are cut short; attributed
            // text is cut without one.
            const QChar ellipsis(0x2026);
            sliced = sliced || size.width() > area.width() + kGlyphCut
                || (label->isTruncated() && !label->displayedText().contains(ellipsis));
            if (!sliced)
                continue;
            const QWidget *tile = label->parentWidget();
            for (const QWidget *up = tile; up && up != m_screen; up = up->parentWidget()) {
                const ViewLayer *layer = layerOf(up);
                if (!ownArt(up).isEmpty() || (layer && (layer->backgroundColor().alpha() > 0 || layer->borderWidth() > 0))) {
                    tile = up;
                    break;
                }
            }
            const QRect frame(shown.visible.topLeft() - shown.inView, label->size());
            m_findings.append({QStringLiteral("label cut inside its tile"), describe(label) + QStringLiteral(" by ") + describe(tile),
                               QStringLiteral("%1x%2 of text in ").arg(std::ceil(size.width())).arg(std::ceil(size.height()))
                                   + place(frame)});
        }
    }

    // A toast (its box, not the text in it) wider than its cap.
    void checkToastWidths()
    {
        const double cap = kToastWidest * m_screen->width() + kSlack;
        for (const Shown &toast : std::as_const(m_shown)) {
            if (!isToast(toast.view) || isToast(toast.view->parentWidget()) || toast.visible.isEmpty())
                continue;
            if (toast.visible.width() > cap)
                m_findings.append({QStringLiteral("toast wider than its cap"), describe(toast.view),
                                   place(toast.visible) + QStringLiteral(" wider than ") + QString::number(qRound(cap))});
        }
    }

    QList<LayoutCheck::Finding> findings() const { return m_findings; }

private:
    struct Sized {
        const QWidget *view;
        int index; // in m_shown
        double size; // pixels
        bool inArt; // words drawn in a picture
    };

    // The panel art the text is set on straight (the art of a window or a pop-up, not a tile
    // or a plate on it); -1 for none.
    int panelBehind(int text) const
    {
        if (const int card = behind(text); card >= 0 && !qobject_cast<const ImageView *>(m_shown[card].view))
            return -1;
        const QPoint centre = m_shown[text].ink.boundingRect().center().toPoint();
        for (int i = text - 1; i >= 0; --i) {
            const Shown &art = m_shown[i];
            if (!qobject_cast<const ImageView *>(art.view) || !art.box.contains(centre) || !art.visible.contains(centre))
                continue;
            const QRectF drawn = QRectF(art.view->mapTo(m_screen, QPoint(0, 0)), art.view->size());
            return drawn.width() >= kPanelShare * m_screen->width() && drawn.height() >= kPanelShare * m_screen->height() ? i : -1;
        }
        return -1;
    }

    void noteTextSize(const QWidget *view, const QPolygonF &text)
    {
        if (isTurned(view) || isToast(view))
            return;
        const int index = int(m_shown.size()) - 1;
        if (!text.isEmpty()) {
            m_sized.append({view, index, double(QFontInfo(view->font()).pixelSize()), false});
            return;
        }
        auto *image = qobject_cast<const ImageView *>(view);
        if (!image || image->imageName().isEmpty() || !showsSomething(view))
            return;
        const ArtFrame art = artFrame(image->imageName());
        if (art.largestText > 0 && !art.canvas.isEmpty())
            m_sized.append({view, index, art.largestText * image->imageRect().height() / art.canvas.height(), true});
    }

    // A toast: the status toast, or a view that names itself one.
    static bool isToast(const QWidget *view)
    {
        if (!view)
            return false;
        return qobject_cast<const StatusToastView *>(view) || view->objectName() == QLatin1String("toast")
            || (view->parentWidget() && view->parentWidget()->objectName() == QLatin1String("toast"));
    }

    // A layer that dims what lies below it: a cover, or a see-through fill as large as a panel.
    bool isDim(const QWidget *view) const
    {
        if (qobject_cast<const Cover *>(view))
            return true;
        const ViewLayer *layer = layerOf(view);
        const int alpha = layer ? layer->backgroundColor().alpha() : 0;
        const int side = qMin(m_screen->width(), m_screen->height());
        return alpha > 0 && alpha < 230 && !isToast(view) && qMin(view->width(), view->height()) >= kPanelShare * side;
    }

    void checkCut(const QWidget *view, const QRect &rect, const QPolygonF &shown, const QList<Ancestor> &cutters)
    {
        for (auto it = cutters.crbegin(); it != cutters.crend(); ++it) {
            const QRectF within = QRectF(it->rect).adjusted(-kSlack, -kSlack, kSlack, kSlack);
            if (std::all_of(shown.begin(), shown.end(), [&within](const QPointF &corner) {
                    return within.contains(corner);
                }))
                continue;
            const bool screen = it->view == m_screen;
            m_findings.append({screen ? QStringLiteral("off screen") : QStringLiteral("cut"),
                               screen ? describe(view) : describe(view) + QStringLiteral(" by ") + describe(it->view),
                               place(rect) + QStringLiteral(" past ") + place(it->rect)});
            return;
        }
    }

    // A picture, control, card or text set in the field of the panel art it lies on that runs
    // over the field's border. A picture or control set outside the field (a side column of
    // tabs, a close button on the corner) is placed on the border on purpose; a text or a card
    // (content) that reaches into the field is not, wherever its centre lies.
    void checkFrame(const QWidget *view, const QPolygonF &shown, const Ancestor &frame, bool content)
    {
        const QRectF within = QRectF(frame.rect).adjusted(-kSlack, -kSlack, kSlack, kSlack);
        const QRectF bounds = shown.boundingRect();
        if (content ? !within.intersects(bounds) : !within.contains(bounds.center()))
            return;
        if (std::all_of(shown.begin(), shown.end(), [&within](const QPointF &corner) { return within.contains(corner); }))
            return;
        m_findings.append({QStringLiteral("over its panel's frame"),
                           describe(view) + QStringLiteral(" by ") + describe(frame.view),
                           place(bounds.toAlignedRect()) + QStringLiteral(" past ") + place(frame.rect)});
    }

    // A line of text whose glyphs the edge of the box it scrolls in (shown, in screen
    // coordinates) runs through, half in sight, where no scroll bar says the box scrolls that way.
    void checkLines(const QWidget *view, const QList<QRectF> &lines, const QWidget *box, const QRect &shown,
                    bool barDown, bool barAcross)
    {
        for (const QRectF &line : lines) {
            if (!(cutsLine(QRectF(shown), line, Qt::Vertical) && !barDown)
                && !(cutsLine(QRectF(shown), line, Qt::Horizontal) && !barAcross))
                continue;
            m_findings.append({QStringLiteral("line cut"), describe(view) + QStringLiteral(" by ") + describe(box),
                               place(line.toAlignedRect()) + QStringLiteral(" across ") + place(shown)});
            return;
        }
    }

    // Whether something the scroll view holds shows, or would show scrolled, above or below
    // what it shows now (or, across, left or right of it): room left under its rows hides
    // nothing.
    static bool holdsMoreThanItShows(const ScrollView *view, bool down = true)
    {
        const QWidget *content = view->contentView();
        const QRect shown = QRect(QPoint(0, 0), view->size()).adjusted(-kSlack, -kSlack, kSlack, kSlack);
        const auto children = content->findChildren<QWidget *>();
        return std::any_of(children.begin(), children.end(), [&](const QWidget *child) {
            if (!child->isVisibleTo(content) || !showsSomething(child))
                return false;
            const QRect place(child->mapTo(view, QPoint(0, 0)), child->size());
            return down ? place.top() < shown.top() || place.bottom() > shown.bottom()
                        : place.left() < shown.left() || place.right() > shown.right();
        });
    }

    // Whether the scroll view's bar runs down its right edge (content higher than the view)
    // rather than along its foot.
    static bool scrollsDown(const ScrollView *view)
    {
        return view->contentSize().height() > view->height() + kSlack;
    }

    // A box of text or of a few rows: a scroll view that is not a table or a grid and not as
    // high as a page.
    bool isBox(const ScrollView *view) const
    {
        return !qobject_cast<const TableView *>(view) && !qobject_cast<const CollectionView *>(view)
            && view->height() < kBoxShare * m_screen->height();
    }

    // A list whose frame runs past its panel's art, past the field drawn in the art (unless
    // it lies wholly outside the field, as a side column of tabs does) or off the screen:
    // rows scrolled to its ends would show there, over the border, outside the panel or
    // nowhere. A list that does not scroll (a holder of panes as large as the panel) shows
    // its rows where they lie, and they are checked there against the field.
    void checkList(const ScrollView *view, const QRect &rect, const std::optional<Ancestor> &panel,
                   const std::optional<Ancestor> &frame)
    {
        const auto within = [&rect](const QRect &outer) {
            return outer.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(rect);
        };
        if (!within(m_screen->rect()))
            m_findings.append({QStringLiteral("off screen"), describe(view), place(rect) + QStringLiteral(" past ")
                                                                                 + place(m_screen->rect())});
        else if (panel && !within(panel->rect))
            m_findings.append({QStringLiteral("past its panel"),
                               describe(view) + QStringLiteral(" by ") + describe(panel->view),
                               place(rect) + QStringLiteral(" past ") + place(panel->rect)});
        else if (frame && view->isScrollEnabled() && reaches(frame->rect, rect) && !within(frame->rect))
            m_findings.append({QStringLiteral("past its panel's frame"),
                               describe(view) + QStringLiteral(" by ") + describe(frame->view),
                               place(rect) + QStringLiteral(" past ") + place(frame->rect)});
    }

    // A row, a button or a picture in a list that the list's edge (or the field's border it
    // lies past) cuts, part in sight: a finding unless the list scrolls that way and shows it
    // does, with a scroll bar or by leaving a good part of the row out of sight (a peek at the
    // rows beyond). A box as large as the list is its page, not a row; a text's lines are
    // judged by the line rule. Answers whether what the view holds is settled: it was cut, or
    // shows cut on purpose.
    bool checkRow(const QWidget *view, const QRect &rect, const Around &around)
    {
        const List &list = *around.list;
        const QRect shown = list.shown;
        if (qobject_cast<const Label *>(view) || rect.height() >= 0.9 * list.view->height()
            || rect.width() > list.view->width() + kSlack)
            return false;
        const QRectF piece = shownInRow(view, rect, around);
        const QRectF inside = piece.intersected(QRectF(shown));
        if (inside.width() < kLineCut || inside.height() < kLineCut)
            return false;
        const bool down = piece.top() < shown.top() - kLineCut || piece.bottom() > shown.bottom() + kLineCut + 1;
        const bool across = piece.left() < shown.left() - kLineCut || piece.right() > shown.right() + kLineCut + 1;
        if (!down && !across)
            return false;
        const auto peeks = [](double part, double whole) {
            return whole > 0 && part / whole >= kPeekLeast && part / whole <= kPeekMost;
        };
        const bool shownDown = !down || (list.scrollsDown && (list.barDown || peeks(inside.height(), piece.height())));
        const bool shownAcross = !across || (list.scrollsAcross && (list.barAcross || peeks(inside.width(), piece.width())));
        if (!shownDown || !shownAcross)
            m_findings.append({QStringLiteral("row cut"), describe(view) + QStringLiteral(" by ") + describe(list.view),
                               place(piece.toAlignedRect()) + QStringLiteral(" across ") + place(shown)});
        return true;
    }

    // What of a row's view the list's edge may not cut: of a picture of our own art (or a button
    // drawn by its art alone), what its art draws, so a glow that fades out before the edge is
    // not sliced by it; of anything else, its frame.
    static QRect rowShape(const QWidget *view, const QRect &rect, const QPolygonF &ink)
    {
        if (!ink.isEmpty() || ownArt(view).isEmpty() || isTurned(view))
            return rect;
        const QRectF art = drawnArt(view);
        return art.isEmpty() ? rect : art.translated(rect.topLeft()).toAlignedRect();
    }

    // What of a row's view can show: a turned picture (a sash across a card's corner) shows
    // only within the views of the row that hold it, which cut its frame's corners.
    static QRectF shownInRow(const QWidget *view, const QRect &rect, const Around &around)
    {
        QRectF shown(rect);
        if (isTurned(view))
            for (const Ancestor &holder : around.cutters)
                shown &= QRectF(holder.rect);
        return shown;
    }

    static bool isTurned(const QWidget *view)
    {
        const ViewLayer *layer = layerOf(view);
        return layer && !layer->transform().isIdentity();
    }

    // Whether something drawn after the lower text and before the upper one (a cover, a
    // pop-up's panel or art) hides where they meet: the two are on different layers then.
    // The upper view's own background does not count: a control over a text hides it. Nor
    // does what a view above the upper one holds besides its own painting: the upper view is
    // among it.
    bool isHidden(int lower, int upper, const QRect &where) const
    {
        const QWidget *top = upper < m_shown.size() ? m_shown[upper].view : nullptr;
        for (int i = lower + 1; i < upper; ++i) {
            const Shown &between = m_shown[i];
            if (!between.visible.contains(where))
                continue;
            const QRect area = where.translated(-between.visible.topLeft() + between.inView);
            if (between.opaque
                || (top && between.view->isAncestorOf(top)
                        ? paintedShare(between.view, area, QWidget::RenderFlags(), 200) >= 0.9
                        : drawsOpaque(between.view, area)))
                return true;
        }
        return false;
    }

    // Whether a cover or a dimming layer drawn between the lower and the upper view lies over
    // where: what is drawn above it is a pop-up standing over the screen on purpose.
    bool coveredBetween(int lower, int upper, const QRect &where) const
    {
        for (int i = lower + 1; i < upper; ++i)
            if ((qobject_cast<const Cover *>(m_shown[i].view) || isDim(m_shown[i].view)) && m_shown[i].visible.intersects(where))
                return true;
        return false;
    }

    // How many pixels of the text's glyphs within where (screen coordinates) the art paints
    // over: pixels both draw, each alone, at half opacity or more.
    static int inkUnder(const Shown &text, const Shown &art, const QRect &where)
    {
        const auto painted = [&where](const Shown &shown) {
            QImage image(where.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            const QRect area = where.translated(-shown.visible.topLeft() + shown.inView);
            const_cast<QWidget *>(shown.view)->render(&image, QPoint(), QRegion(area), QWidget::RenderFlags());
            return image;
        };
        const QImage glyphs = painted(text), over = painted(art);
        int count = 0;
        for (int y = 0; y < glyphs.height(); ++y) {
            const auto *g = reinterpret_cast<const QRgb *>(glyphs.constScanLine(y));
            const auto *o = reinterpret_cast<const QRgb *>(over.constScanLine(y));
            for (int x = 0; x < glyphs.width(); ++x)
                count += qAlpha(g[x]) >= 128 && qAlpha(o[x]) >= 128 ? 1 : 0;
        }
        return count;
    }

    // Whether view with its subviews paints nearly every pixel of area (its own coordinates).
    static bool drawsOpaque(const QWidget *view, const QRect &area)
    {
        return paintedShare(view, area, QWidget::DrawChildren, 200) >= 0.9;
    }

    // The share of area (the view's own coordinates) the view paints at least at alpha,
    // with what flags draws.
    static double paintedShare(const QWidget *view, const QRect &area, QWidget::RenderFlags flags, int alpha)
    {
        if (area.isEmpty())
            return 0;
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const_cast<QWidget *>(view)->render(&image, QPoint(), QRegion(area), flags);
        qint64 solid = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                solid += qAlpha(line[x]) >= alpha ? 1 : 0;
        }
        return double(solid) / (qint64(area.width()) * area.height());
    }

    // The card, tile, plate or button drawn nearest behind the text's centre (the text's own
    // background first); -1 when none is.
    // A box filled in the colour of the box it lies on draws no border one can see: the card
    // is the one below then, unless a cover or a dimming layer lies between.
    int behind(int text) const { return behind(text, m_shown[text].ink.boundingRect().center().toPoint()); }

    // The same, behind the point given (screen coordinates).
    int behind(int text, const QPoint &centre) const
    {
        int found = -1;
        for (int i = text; i >= 0; --i) {
            const Shown &card = m_shown[i];
            if (found >= 0 && card.box.isEmpty() && card.visible.contains(centre) && dims(card.view))
                break;
            if (card.box.isEmpty() || !card.box.contains(centre) || !card.visible.contains(centre))
                continue;
            if (found >= 0 && !sameFill(m_shown[found].view, card.view))
                break;
            found = i;
            if (!fill(card.view).isValid())
                break;
        }
        return found;
    }

    // Whether a view dims what lies below it: a cover, or a see-through fill too faint to be
    // a card.
    static bool dims(const QWidget *view)
    {
        const ViewLayer *layer = layerOf(view);
        return qobject_cast<const Cover *>(view) || (layer && layer->backgroundColor().alpha() > 0);
    }

    // The colour a view fills its box with, if it draws nothing else there.
    static QColor fill(const QWidget *view)
    {
        const ViewLayer *layer = layerOf(view);
        if (!layer || qobject_cast<const ImageView *>(view) || layer->borderWidth() > 0)
            return {};
        if (auto *button = qobject_cast<const Button *>(view); button && !button->currentBackgroundImage().isEmpty())
            return {};
        return layer->backgroundColor().alpha() >= 128 ? layer->backgroundColor() : QColor();
    }

    // The plain colour a text's own view fills its box with, which its glyphs lie on however
    // closely its line fills the box (a tag as wide as its word).
    static QColor ownFill(const QWidget *view)
    {
        QColor color = fill(view);
        if (auto *button = qobject_cast<const Button *>(view); button && button->currentBackgroundImage().isEmpty()
                                                              && button->currentBackgroundColor().isValid())
            color = button->currentBackgroundColor();
        return color.isValid() && color.alpha() >= 230 ? color : QColor();
    }

    static bool sameFill(const QWidget *a, const QWidget *b)
    {
        const QColor x = fill(a), y = fill(b);
        return x.isValid() && y.isValid() && qAbs(x.red() - y.red()) + qAbs(x.green() - y.green()) + qAbs(x.blue() - y.blue()) < 12;
    }

    // A text closer to the border of the card it reads on than a few design units: across on
    // its line box, down on its glyphs (the line box less the room above and below them). The
    // border is the one drawn: the innermost rim of the card's art, its rounded corners bending
    // in where they run beside the glyphs. A backdrop as large as the screen has no border to
    // keep from.
    // A label centred across a picture's plate (a tab's name on its tab art, its frame as
    // wide as the plate or wider) stands at the plate's centre as drawn, not where the
    // picture's frame has it.
    void checkCentred(const Shown &text, const Shown &card)
    {
        const auto *label = qobject_cast<const Label *>(text.view);
        if (!label || !(label->alignment() & Qt::AlignHCenter) || ownArt(card.view).isEmpty()
            || card.view->isAncestorOf(text.view))
            return;
        const QRectF art = drawnArt(card.view);
        if (art.isEmpty())
            return;
        const QRectF plate = art.translated(card.visible.topLeft() - card.inView).intersected(QRectF(card.visible));
        const QRectF frame(text.visible.topLeft() - text.inView, text.view->size());
        const QRectF line = text.ink.boundingRect();
        if (plate.isEmpty() || frame.left() > plate.left() + kSlack || frame.right() < plate.right() - kSlack
            || line.width() >= plate.width())
            return;
        if (std::abs(line.center().x() - plate.center().x()) <= kCentreStray * m_unit)
            return;
        m_findings.append({QStringLiteral("off its plate's centre"),
                           describe(text.view) + QStringLiteral(" by ") + describe(card.view),
                           place(line.toAlignedRect()) + QStringLiteral(" on ") + place(plate.toAlignedRect())});
    }

    void checkMargin(const Shown &text, const Shown &card)
    {
        if (card.box.contains(QRectF(m_screen->rect())))
            return;
        QRectF line = text.ink.boundingRect();
        // Spaces around a tag's word are its padding, not its ink.
        if (auto *label = qobject_cast<const QLabel *>(text.view); label && text.view == card.view) {
            const QString all = label->text();
            const QFontMetricsF metrics(label->font());
            const qsizetype lead = all.size() - QStringView(all).trimmed().size() - (all.size() - QString(all).remove(QRegularExpression(QStringLiteral("\\s+$"))).size());
            const qsizetype trail = all.size() - QString(all).remove(QRegularExpression(QStringLiteral("\\s+$"))).size();
            line.adjust(metrics.horizontalAdvance(all.left(lead)), 0, -metrics.horizontalAdvance(all.right(trail)), 0);
        }
        const QFont font = drawnFont(text.view);
        const double room = qMax(0.0, (QFontMetricsF(font).lineSpacing() - QFontInfo(font).pixelSize()) / 2);
        const QRectF glyphs = line.adjusted(0, room, 0, -room);
        // A count sits on its tile's corner, over the tile's rim: it keeps to the tile's box.
        // Else the innermost field its glyphs stand in, or the outermost one about them.
        const auto standsIn = std::find_if(card.rims.begin(), card.rims.end(), [&glyphs](const Rim &field) {
            return field.rect.contains(glyphs.center());
        });
        const Rim rim = showsCount(text.view)          ? Rim{card.box, {}}
                        : standsIn != card.rims.end() ? *standsIn
                        : card.rims.isEmpty()          ? Rim{card.box, {}}
                                                       : card.rims.last();
        const QRectF edge = rim.rect;
        const auto bendAcross = [&](double y) {
            return Rim::bend(y - edge.top(), edge.height(), rim.radius.width(), rim.radius.height());
        };
        const auto bendDown = [&](double x) {
            return Rim::bend(x - edge.left(), edge.width(), rim.radius.height(), rim.radius.width());
        };
        const double inAcross = qMax(bendAcross(glyphs.top()), bendAcross(glyphs.bottom()));
        const double inDown = qMax(bendDown(line.left()), bendDown(line.right()));
        const double across = qMin(line.left() - edge.left(), edge.right() - line.right()) - inAcross;
        const double down = qMin(glyphs.top() - edge.top(), edge.bottom() - glyphs.bottom()) - inDown;
        if (across >= kMarginAcross * m_unit && down >= kMarginDown * m_unit)
            return;
        m_findings.append({QStringLiteral("no inner margin"), describe(text.view) + QStringLiteral(" by ") + describe(card.view),
                           place(line.toAlignedRect()) + QStringLiteral(" in ") + place(edge.toAlignedRect())});
    }

    // Whether a dimming layer (a see-through fill) lies between the lower and the upper view
    // over where: the upper one is a pop-up that dims what it stands over on purpose.
    bool isDimmed(int lower, int upper, const QRect &where) const
    {
        for (int i = lower + 1; i < upper; ++i) {
            const ViewLayer *layer = layerOf(m_shown[i].view);
            if (layer && layer->backgroundColor().alpha() > 0 && layer->backgroundColor().alpha() < 230
                && m_shown[i].visible.contains(where))
                return true;
        }
        return false;
    }

    // Whether a cover, a dimming layer or a card drawn after the text lies over its ink: it
    // is then not seen as drawn, and its contrast is that of what covers it.
    bool isUnderCover(int text, const QRect &ink) const
    {
        for (int i = text + 1; i < m_shown.size(); ++i) {
            const Shown &over = m_shown[i];
            const ViewLayer *layer = layerOf(over.view);
            if ((over.opaque || !over.box.isEmpty() || (layer && layer->backgroundColor().alpha() > 0))
                && over.visible.intersects(ink) && !m_shown[text].view->isAncestorOf(over.view))
                return true;
        }
        return false;
    }

    // The art of a plate or a tab the text lies on whole, when the ring around its line box
    // does not lie on that art where it shows: a plate as low as the line (only its rim shows
    // beside the glyphs), a tab cut by the edge of the strip it scrolls in (the backdrop shows
    // past the cut). The colour is then read from the art alone, under the text; none when
    // the text lies on no such art, or the ring reads it.
    QColor artBehind(int text, const QRect &ink) const
    {
        // Behind what shows of the text: a name cut by its strip's edge lies on its tab there.
        const int at = behind(text, ink.center());
        if (at < 0)
            return {};
        const Shown &card = m_shown[at];
        const auto *button = qobject_cast<const Button *>(card.view);
        const bool art = qobject_cast<const ImageView *>(card.view) || (button && !button->currentBackgroundImage().isEmpty());
        const QRect around = ink.adjusted(-kRing, -kRing, kRing, kRing);
        if (!art || !card.box.contains(QRectF(ink)) || !card.visible.contains(ink)
            || (card.box.contains(QRectF(around)) && card.visible.contains(around)))
            return {};
        const QRect area = ink.translated(-card.visible.topLeft() + card.inView);
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const_cast<QWidget *>(card.view)->render(&image, QPoint(), QRegion(area), QWidget::RenderFlags());
        return commonColor(image, image.rect(), true);
    }

    // The colour under a turned text of what is drawn last before it that holds its whole
    // line (the sash it turns with, else its card), read from that view's own painting: the
    // line may fill the sash across, so that a ring about it reads what lies past the sash.
    // None when nothing painted holds the line.
    QColor paintedUnder(int text, const QRect &line) const
    {
        const QPolygonF &ink = m_shown[text].ink;
        const QPointF centre = ink.boundingRect().center();
        for (int i = text - 1; i >= 0; --i) {
            const Shown &under = m_shown[i];
            if (!under.visible.contains(line))
                continue;
            const QPolygonF outline = shape(under.view).translated(QPointF(under.visible.topLeft() - under.inView));
            // Its corners a pixel in, so that a line as long or as low as the view is held.
            const bool holds = std::all_of(ink.begin(), ink.end(), [&](const QPointF &corner) {
                const QLineF in(corner, centre);
                return outline.containsPoint(in.pointAt(qMin(1.0, 1 / qMax(in.length(), 1.0))), Qt::OddEvenFill);
            });
            if (!holds)
                continue;
            const QRect area = line.translated(-under.visible.topLeft() + under.inView);
            QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            const_cast<QWidget *>(under.view)->render(&image, QPoint(), QRegion(area), QWidget::RenderFlags());
            const QColor colour = colourWithin(image, ink.translated(-QPointF(line.topLeft())));
            if (colour.isValid())
                return colour;
        }
        return {};
    }

    void checkContrast(int index, const QRect &line, const QImage &shot)
    {
        const Shown &text = m_shown[index];
        const QColor color = textColor(text.view);
        if (!color.isValid() || color.alpha() < 200)
            return;
        QColor back = ownFill(text.view);
        if (!back.isValid() && isTurned(text.view)) {
            // A ring about a turned text's upright bounds reads the corners beside its slant.
            back = paintedUnder(index, line);
        } else if (!back.isValid()) {
            back = artBehind(index, line);
            if (!back.isValid())
                back = commonColor(shot, line);
        }
        if (!back.isValid() || contrast(color, back) >= kMinContrast)
            return;
        m_findings.append({QStringLiteral("low contrast"), describe(text.view) + QStringLiteral(" in ") + color.name(),
                           QStringLiteral("on %1, %2:1 at %3")
                               .arg(back.name())
                               .arg(contrast(color, back), 0, 'f', 1)
                               .arg(place(line))});
    }

    // The area the pop-over view is part of describes, in screen coordinates; none outside one.
    std::optional<QRectF> popOverSource(const QWidget *view) const
    {
        for (; view && view != m_screen; view = view->parentWidget()) {
            const std::optional<QRectF> source = PopOver::sourceRect(view);
            if (source && view->parentWidget())
                return source->translated(QPointF(view->parentWidget()->mapTo(m_screen, QPoint())));
        }
        return std::nullopt;
    }

    // Something drawn after the text over its ink (a toast, a menu, a tip, another panel),
    // painting a good part of it: a finding unless a cover or a panel that dims or owns the
    // whole screen lies between (a pop-up's), or it is the pop-up owning the whole screen.
    // A panel stacked over the whole card the text reads on hides it whole: the card is a
    // screen gone behind the next one, not text half hidden.
    void checkCovered(int text, const QRect &ink)
    {
        const int card = behind(text);
        for (int b = text + 1; b < m_shown.size(); ++b) {
            const Shown &over = m_shown[b];
            if (qobject_cast<const Cover *>(over.view) || m_shown[text].view->isAncestorOf(over.view)
                || over.visible.contains(m_screen->rect())
                || (card >= 0 && QRectF(over.visible.adjusted(-2, -2, 2, 2)).contains(m_shown[card].box)))
                continue;
            if (over.box.isEmpty() && !(showsSomething(over.view) && over.ink.isEmpty()))
                continue;
            // A rule drawn under a title meets its line box in the room below the glyphs only.
            const QRect both = ink.intersected(over.visible);
            if (both.width() < kMinOverlap || both.height() < qMax(kMinOverlap, ink.height() / 3) || isHidden(text, b, both)
                || isDimmed(text, b, both))
                continue;
            const QRect area = both.translated(-over.visible.topLeft() + over.inView);
            if (paintedShare(over.view, area, QWidget::RenderFlags(), 128) < kCoveredShare)
                continue;
            // A pop-over stands a while over what lies around the area it describes, as a
            // tooltip does: only the text of that area must stay in sight.
            if (const std::optional<QRectF> source = popOverSource(over.view)) {
                if (!source->intersects(QRectF(both)))
                    continue;
                m_findings.append({QStringLiteral("pop-over hides what it describes"),
                                   describe(m_shown[text].view) + QStringLiteral(" | ") + describe(over.view), place(both)});
                return;
            }
            m_covered.insert(text);
            m_findings.append({QStringLiteral("covered"),
                               describe(m_shown[text].view) + QStringLiteral(" | ") + describe(over.view), place(both)});
            return;
        }
    }

    // Whether a list is a menu of tabs: one of its rows is the selected one.
    static bool isTabMenu(const ScrollView *list)
    {
        if (auto *table = qobject_cast<const TableView *>(list))
            return table->indexPathForSelectedRow().isValid();
        if (auto *grid = qobject_cast<const CollectionView *>(list))
            return grid->indexPathForSelectedItem().isValid();
        return false;
    }

    // Whether the list's scroll bar shows now.
    static bool showsThumb(const ScrollView *list)
    {
        const auto *thumb = list->findChild<const QWidget *>(QStringLiteral("h5host_scrollIndicator"), Qt::FindDirectChildrenOnly);
        return thumb && thumb->isVisibleTo(list);
    }

    // Whether the list shows a chevron at one of these edges now.
    static bool showsEdgeCue(const ScrollView *list, std::initializer_list<EdgeCue::Edge> edges)
    {
        for (const EdgeCue *cue : list->findChildren<const EdgeCue *>(QStringLiteral("h5host_edgeCue"), Qt::FindDirectChildrenOnly)) {
            if (cue->isVisibleTo(list) && std::find(edges.begin(), edges.end(), cue->edge()) != edges.end())
                return true;
        }
        return false;
    }

    // Where the rows of a table or the items of a grid lie in its content; empty for another view.
    static QRectF rowsHeldBy(const ScrollView *list)
    {
        QRectF rows;
        if (auto *table = qobject_cast<const TableView *>(list)) {
            // A header above the rows is content too: scrolled out of sight, the bar leads to it.
            if (const QWidget *header = table->tableHeaderView(); header && !header->isHidden())
                rows |= QRectF(header->geometry());
            for (int section = 0; section < table->numberOfSections(); ++section)
                for (int row = 0; row < table->numberOfRowsInSection(section); ++row)
                    rows |= table->rectForRow(IndexPath{section, row});
        } else if (auto *grid = qobject_cast<const CollectionView *>(list)) {
            for (int section = 0; section < grid->numberOfSections(); ++section)
                for (int item = 0; item < grid->numberOfItemsInSection(section); ++item)
                    rows |= grid->frameForItem(IndexPath{section, item});
        }
        return rows;
    }

    enum class Side { Left, Right, Top, Bottom };

    static QString sideName(Side side)
    {
        switch (side) {
        case Side::Left: return QStringLiteral("left");
        case Side::Right: return QStringLiteral("right");
        case Side::Top: return QStringLiteral("top");
        case Side::Bottom: return QStringLiteral("bottom");
        }
        return {};
    }

    // How a side of a picture's painting ends, read along the middle of the side: open (the
    // fill inside runs on to the edge in its own colour), bordered (the first opaque pixels
    // in from the edge differ from the fill further in), or nothing when the picture paints
    // no solid card there.
    static std::optional<bool> edgeIsOpen(const QImage &drawn, Side side)
    {
        const bool across = side == Side::Left || side == Side::Right;
        const int length = across ? drawn.height() : drawn.width();
        const int depth = across ? drawn.width() : drawn.height();
        const auto pixel = [&](int along, int in) {
            const int from = side == Side::Left || side == Side::Top ? in : depth - 1 - in;
            return QColor::fromRgba(across ? drawn.pixel(from, along) : drawn.pixel(along, from));
        };
        int open = 0, bordered = 0, probes = 0;
        for (int along = length / 4; along < 3 * length / 4; along += qMax(1, length / 40)) {
            ++probes;
            int first = 0;
            while (first < kFrameProbe && pixel(along, first).alpha() < 200)
                ++first;
            if (first == kFrameProbe)
                continue;
            const QColor edge = pixel(along, first), inside = pixel(along, first + kFrameProbe);
            if (inside.alpha() < 200)
                continue;
            if (first == 0 && contrast(edge, inside) < kOpenContrast)
                ++open;
            else if (contrast(edge, inside) >= kOpenContrast)
                ++bordered;
        }
        if (probes == 0)
            return std::nullopt;
        if (open >= 0.8 * probes)
            return true;
        if (bordered >= 0.8 * probes)
            return false;
        return std::nullopt;
    }

    const QWidget *m_screen;
    double m_unit; // pixels in a design unit
    QList<Shown> m_shown; // in the order they are painted
    QSet<int> m_overlapping; // texts found under another text
    QSet<int> m_covered; // texts found covered by what is drawn over them
    QList<Sized> m_sized; // the texts shown, with their sizes
    QList<LayoutCheck::Finding> m_findings;
};

QRegularExpression glob(const char *pattern)
{
    QStringList parts = QString::fromUtf8(pattern).split(QLatin1Char('*'));
    for (QString &part : parts)
        part = QRegularExpression::escape(part);
    return QRegularExpression(QRegularExpression::anchoredPattern(parts.join(QStringLiteral(".*"))),
                              QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

namespace LayoutCheck {

QList<Finding> check(const QWidget *screen)
{
    Walk walk(screen);
    walk.visit(screen, QPoint(0, 0), Around{screen->rect(), {}});
    walk.checkOverlaps();
    walk.checkTexts(const_cast<QWidget *>(screen)->grab().toImage());
    walk.checkBadges();
    walk.checkTextSizes();
    walk.checkDims();
    walk.checkToasts();
    walk.checkTabCues();
    walk.checkRestingThumbs();
    walk.checkOpenFrames();
    walk.checkArtOverText();
    walk.checkArtUnderCards();
    walk.checkLabelsInTheirTiles();
    walk.checkToastWidths();
    return walk.findings();
}

bool matches(const Entry &entry, const QString &scene, const Finding &finding)
{
    return glob(entry.scene).match(scene).hasMatch() && glob(entry.finding).match(finding.text()).hasMatch();
}

} // namespace LayoutCheck
