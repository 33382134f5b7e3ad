#include "LayoutCheck.h"

#include "Button.h"
#include "Cover.h"
#include "ImageView.h"
#include "CollectionView.h"
#include "Label.h"
#include "Resources.h"
#include "ScrollView.h"
#include "TableView.h"
#include "TextBlock.h"
#include "ViewLayer.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPolygonF>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QXmlStreamReader>
#include <algorithm>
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
        return button->currentTitle().isEmpty() ? QPolygonF() : turned(button->titleRect());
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

// The frame drawn inside a panel's art, in the art's units, with the art's size: the largest
// filled rectangle drawn straight on its canvas, short of the whole canvas, that holds the
// canvas's centre (the field inside the panel's border and corner ornaments). Empty for art
// without one. Read once a name.
struct ArtFrame {
    QRectF frame;
    QSizeF canvas;
};

ArtFrame artFrame(const QString &name)
{
    static QHash<QString, ArtFrame> known;
    if (const auto it = known.constFind(name); it != known.constEnd())
        return *it;
    ArtFrame art;
    QFile file(Resources::root() + QLatin1Char('/') + name + QStringLiteral(".svg"));
    if (file.open(QIODevice::ReadOnly)) {
        QXmlStreamReader svg(&file);
        QList<QRectF> rects;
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
            if (depth == 1) {
                const QStringList box = at.value(QLatin1String("viewBox")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
                art.canvas = box.size() == 4 ? QSizeF(box.at(2).toDouble(), box.at(3).toDouble())
                                             : QSizeF(number("width"), number("height"));
            } else if (depth == 2 && svg.name() == QLatin1String("rect") && !at.hasAttribute(QLatin1String("transform"))
                       && at.value(QLatin1String("fill")) != QLatin1String("none")) {
                rects << QRectF(number("x"), number("y"), number("width"), number("height"));
            }
        }
        const QRectF canvas(QPointF(0, 0), art.canvas);
        for (const QRectF &rect : rects) {
            if (!rect.contains(canvas.center()) || rect.width() * rect.height() >= 0.98 * canvas.width() * canvas.height())
                continue;
            if (rect.width() * rect.height() > art.frame.width() * art.frame.height())
                art.frame = rect;
        }
    }
    known.insert(name, art);
    return art;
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
    const double sx = drawn.width() / art.canvas.width(), sy = drawn.height() / art.canvas.height();
    return QRectF(rect.x() + drawn.x() + art.frame.x() * sx, rect.y() + drawn.y() + art.frame.y() * sy,
                  art.frame.width() * sx, art.frame.height() * sy);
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
            lines << layout->lineAt(i).naturalTextRect().translated(top);
    }
    return lines;
}

// The lines of a label's text, in screen coordinates: its ink split in equal bands.
QList<QRectF> labelLines(const Label *label, const QPolygonF &ink)
{
    const QRectF box = ink.boundingRect();
    const double line = QFontMetricsF(label->font()).lineSpacing();
    const int count = qMax(1, qRound(box.height() / line));
    QList<QRectF> lines;
    for (int i = 0; i < count; ++i)
        lines << QRectF(box.x(), box.y() + i * box.height() / count, box.width(), box.height() / count);
    return lines;
}

// Whether a clip's top or bottom edge runs through the line, leaving part of it either side.
bool cutsLine(const QRectF &clip, const QRectF &line)
{
    if (line.right() <= clip.left() || line.left() >= clip.right())
        return false;
    const auto through = [&line](double edge) { return edge - line.top() >= kLineCut && line.bottom() - edge >= kLineCut; };
    return through(clip.top()) || through(clip.bottom());
}

// Whether the view hides what lies below it over its whole frame, whatever it draws.
bool isOpaque(const QWidget *view)
{
    if (qobject_cast<const Cover *>(view))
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

class Walk
{
public:
    explicit Walk(const QWidget *screen) : m_screen(screen) {}

    // panel: the nearest view above that draws art (a window's panel); a list inside it stays
    // inside its art and on the screen, where its rows scroll into view. Inside something that
    // scrolls (scrolled) a list moves with it and may lie anywhere. frame: the frame drawn in
    // the nearest panel art above, which what shows on it keeps within. box: the nearest
    // scroll box above that is not a list of rows, whose edges must not cut a line of text.
    void visit(const QWidget *view, const QPoint &origin, const QRect &clip, QList<Ancestor> cutters,
               std::optional<Ancestor> panel = std::nullopt, bool scrolled = false,
               std::optional<Ancestor> frame = std::nullopt, std::optional<Ancestor> box = std::nullopt)
    {
        if (const ViewLayer *layer = layerOf(view); layer && layer->alpha() < 0.01)
            return;
        const QRect rect(origin, view->size());
        const QRect visible = clip.intersected(rect);
        if (showsSomething(view)) {
            checkCut(view, rect, shape(view).translated(origin), cutters);
            // A label's frame may run past the field; its text may not.
            const QPolygonF drawn = qobject_cast<const QLabel *>(view) ? ink(view) : shape(view);
            if (frame && !scrolled && !drawn.isEmpty())
                checkFrame(view, drawn.translated(origin), *frame);
        }
        const auto *scroll = qobject_cast<const ScrollView *>(view);
        // A page beside the one shown is not seen at all.
        if (scroll && view != m_screen && !scrolled && !visible.isEmpty())
            checkList(view, rect, panel);
        if (qobject_cast<const ImageView *>(view) && showsSomething(view)) {
            panel = Ancestor{view, rect};
            if (const QRectF inner = panelFrame(view, rect, m_screen->size()); !inner.isEmpty())
                frame = Ancestor{view, inner.toAlignedRect()};
        }
        scrolled = scrolled || (scroll && canScroll(scroll));
        QPolygonF text = ink(view);
        if (!text.isEmpty())
            text.translate(origin);
        // A name or a figure in a scrolled row scrolls in and out whole; a text of several lines
        // (rules, a notice) is read in its box, line by line.
        if (box && !text.isEmpty())
            if (auto *label = qobject_cast<const Label *>(view); label && labelLines(label, text).size() > 1)
                checkLines(view, labelLines(label, text), *box);
        if (auto *edit = qobject_cast<const QTextEdit *>(view); edit && !text.isEmpty())
            checkLines(view, textLines(edit, origin),
                       Ancestor{view, QRect(origin + edit->viewport()->pos(), edit->viewport()->size())});
        // A box of text, not a page that scrolls or a list of rows: a page's foot runs across
        // whatever it reaches.
        if (scroll && !qobject_cast<const TableView *>(view) && !qobject_cast<const CollectionView *>(view)
            && view->height() < kBoxShare * m_screen->height())
            box = Ancestor{view, visible};
        m_shown.push_back({view, visible, visible.topLeft() - origin, text, isOpaque(view)});

        cutters.append({view, rect});
        // What a scroll view holds (its content, its refresh header and footer) may run past
        // it: that is what it scrolls.
        for (const QObject *child : view->children()) {
            const auto *widget = qobject_cast<const QWidget *>(child);
            if (widget && widget->isVisible() && !widget->isWindow())
                visit(widget, origin + widget->pos(), visible, scroll ? QList<Ancestor>() : cutters, panel, scrolled,
                      frame, box);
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
                m_findings.append({QStringLiteral("overlap"),
                                   describe(m_shown[a].view) + QStringLiteral(" | ") + describe(m_shown[b].view),
                                   place(both)});
            }
        }
    }

    QList<LayoutCheck::Finding> findings() const { return m_findings; }

private:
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

    // A picture, control or text set in the field of the panel art it lies on that runs over
    // the field's border. What is set outside the field (a side column of tabs, a close button
    // on the corner) is placed on the border on purpose.
    void checkFrame(const QWidget *view, const QPolygonF &shown, const Ancestor &frame)
    {
        const QRectF within = QRectF(frame.rect).adjusted(-kSlack, -kSlack, kSlack, kSlack);
        if (!within.contains(shown.boundingRect().center()))
            return;
        if (std::all_of(shown.begin(), shown.end(), [&within](const QPointF &corner) { return within.contains(corner); }))
            return;
        m_findings.append({QStringLiteral("over its panel's frame"),
                           describe(view) + QStringLiteral(" by ") + describe(frame.view),
                           place(shown.boundingRect().toAlignedRect()) + QStringLiteral(" past ") + place(frame.rect)});
    }

    // A line of text that the edge of the box it scrolls in runs through, half in sight.
    void checkLines(const QWidget *view, const QList<QRectF> &lines, const Ancestor &box)
    {
        for (const QRectF &line : lines) {
            if (!cutsLine(QRectF(box.rect), line))
                continue;
            m_findings.append({QStringLiteral("line cut"), describe(view) + QStringLiteral(" by ") + describe(box.view),
                               place(line.toAlignedRect()) + QStringLiteral(" across ") + place(box.rect)});
            return;
        }
    }

    // A list whose frame runs past its panel's art or off the screen: rows scrolled to its
    // ends would show there, outside the panel or nowhere.
    void checkList(const QWidget *view, const QRect &rect, const std::optional<Ancestor> &panel)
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
    }

    // Whether something drawn after the lower text and before the upper one (a cover, a
    // pop-up's panel or art) hides where they meet: the two are on different layers then.
    // The upper view's own background does not count: a control over a text hides it.
    bool isHidden(int lower, int upper, const QRect &where) const
    {
        for (int i = lower + 1; i < upper; ++i) {
            const Shown &between = m_shown[i];
            if (!between.visible.contains(where))
                continue;
            if (between.opaque || drawsOpaque(between.view, where.translated(-between.visible.topLeft()
                                                                             + between.inView)))
                return true;
        }
        return false;
    }

    // Whether view with its subviews paints nearly every pixel of area (its own coordinates).
    static bool drawsOpaque(const QWidget *view, const QRect &area)
    {
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const_cast<QWidget *>(view)->render(&image, QPoint(), QRegion(area), QWidget::DrawChildren);
        qint64 solid = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                solid += qAlpha(line[x]) >= 200 ? 1 : 0;
        }
        return solid * 10 >= qint64(area.width()) * area.height() * 9;
    }

    const QWidget *m_screen;
    QList<Shown> m_shown; // in the order they are painted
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
    walk.visit(screen, QPoint(0, 0), screen->rect(), {});
    walk.checkOverlaps();
    return walk.findings();
}

bool matches(const Entry &entry, const QString &scene, const Finding &finding)
{
    return glob(entry.scene).match(scene).hasMatch() && glob(entry.finding).match(finding.text()).hasMatch();
}

} // namespace LayoutCheck
