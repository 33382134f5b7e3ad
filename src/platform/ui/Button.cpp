/*
 * Draws a push button from tables of images, titles and colours keyed by state, and works out
 * where its image and title go. Setters store a value and ask for a repaint; what is shown is
 * looked up through pick() when it is needed, so it follows the state at that moment. Title
 * geometry and fonts depend on titleScale(), which shrinks a lone title until titleFits() finds it
 * clear of the background's edge, as read by artRows(). Both keep their last result in mutable
 * fields, so const getters and painting share it.
 */
#include "Button.h"

#include "Accessibility.h"
#include "FocusRing.h"
#include "TextBlock.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include <climits>

namespace {

// The font at scale of its size; whole pixels round down, so a fitted title never grows.
QFont scaledFont(QFont font, double scale)
{
    if (scale >= 1)
        return font;
    // Qt gives a pixel size of -1 for a font set in points, so the font is scaled in whichever
    // unit it was set in.
    if (font.pixelSize() > 0)
        font.setPixelSize(qMax(1, qFloor(font.pixelSize() * scale)));
    else
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

AttributedText scaledText(const AttributedText &text, double scale)
{
    if (scale >= 1)
        return text;
    // The string is unchanged, so each range keeps its start and length. Ranges without a font of
    // their own are drawn in the base font, which callers scale separately.
    AttributedText scaled(text.string());
    for (const AttributedText::Range &range : text.ranges()) {
        TextAttributes attributes = range.attributes;
        if (attributes.font)
            attributes.font = scaledFont(*attributes.font, scale);
        scaled.addAttributes(attributes, range.start, range.length);
    }
    return scaled;
}

// A row of art shows where it is at least half opaque: a soft shadow or a sheen does not.
constexpr int kOpaqueAlpha = 128;
// The least share of its size a fitted title steps down by at a time.
constexpr double kFitStep = 0.05;

} // namespace

Button::Button(QWidget *parent)
    : ViewMixin<QAbstractButton>(parent)
{
    Accessibility::install();
    // Neither a click nor Tab over the game gives a button the keyboard; over a screen Tab
    // reaches it (KeyFocus), and then Space or Enter presses it.
    setFocusPolicy(Qt::NoFocus);
    // state() reads isDown(), so a press or release can change which title is picked and the
    // accessible name has to follow.
    connect(this, &QAbstractButton::pressed, this, &Button::shownStateChanged);
    connect(this, &QAbstractButton::released, this, &Button::shownStateChanged);
}

void Button::shownStateChanged()
{
    Accessibility::setDefaultName(this, currentTitle());
    update();
}

void Button::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        shownStateChanged();
    QAbstractButton::changeEvent(event);
}

void Button::setBackgroundImage(const QString &name, State state)
{
    m_background.insert(state, Image::named(name));
    update();
}

void Button::setBackgroundColorForState(const QColor &color, State state)
{
    // A colour shares the table with named images, so for one state the later of the two calls
    // wins.
    m_background.insert(state, Image::withColor(color));
    update();
}

void Button::setImage(const QString &name, State state)
{
    m_image.insert(state, Image::named(name));
    update();
}

void Button::setTitle(const QString &title, State state)
{
    m_title.insert(state, title);
    shownStateChanged();
}

void Button::setAttributedTitle(const AttributedText &title, State state)
{
    m_attributedTitle.insert(state, title);
    shownStateChanged();
}

void Button::setContentHorizontalAlignment(Qt::Alignment alignment)
{
    // Vertical bits are dropped because paintFace() adds the vertical centring itself.
    m_contentAlignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void Button::setTitleColor(const QColor &color, State state)
{
    m_titleColor.insert(state, color);
    update();
}

void Button::setImageEdgeInsets(const EdgeInsets &insets)
{
    m_imageInsets = insets;
    update();
}

void Button::setTitleEdgeInsets(const EdgeInsets &insets)
{
    m_titleInsets = insets;
    update();
}

void Button::setSelected(bool selected)
{
    m_selected = selected;
    shownStateChanged();
}

Button::State Button::state() const
{
    // Disabled stands alone and is not combined with the other bits: a selected button that is
    // disabled falls back to the Normal entries, not the Selected ones. Pressed and selected gives
    // 1 | 4 = 5, which pick() looks up first as 5, then as Selected, then as Normal, passing over
    // a Highlighted entry.
    if (!isEnabled())
        return Disabled;
    int s = Normal;
    if (isDown())
        s |= Highlighted;
    if (m_selected)
        s |= Selected;
    return State(s);
}

QString Button::currentTitle() const
{
    // The attributed table is tried first, with its fallback to Normal, so an attributed title set
    // for Normal also hides a plain title set for Highlighted.
    return showsAttributedTitle() ? pick(m_attributedTitle).readableText() : pick(m_title);
}

AttributedText Button::currentAttributedTitle() const
{
    return showsAttributedTitle() ? pick(m_attributedTitle) : AttributedText(pick(m_title));
}

QColor Button::currentTitleColor() const
{
    // A table with no fitting entry yields a default QColor, which is invalid and becomes white
    // here.
    const QColor c = pick(m_titleColor);
    return c.isValid() ? c : QColor(Qt::white);
}

QSize Button::sizeHint() const
{
    // The hint does not depend on the content; sizeThatFits() is what measures it.
    return QSize(44, 44);
}

void Button::setImageScale(double scale)
{
    if (scale == m_imageScale)
        return;
    m_imageScale = scale;
    update();
}

QSizeF Button::fittedImageSize() const
{
    const Image image = pick(m_image);
    if (image.isNull())
        return QSizeF(0, 0);
    const QSizeF room = m_imageInsets.inset(layerBounds()).size();
    const QSizeF natural = image.size() * m_imageScale;
    if (natural.width() <= room.width() && natural.height() <= room.height())
        return natural;
    // Insets larger than the bounds leave a negative room, so it is raised to zero before scaling.
    // A 60 by 30 image in a room of 44 by 44 becomes 44 by 22.
    return natural.scaled(room.expandedTo(QSizeF(0, 0)), Qt::KeepAspectRatio);
}

QSizeF Button::titleSize() const
{
    if (showsAttributedTitle())
        return TextBlock(shownAttributedTitle(), shownTitleFont(), -1, 1).size();
    const QString text = currentTitle();
    if (text.isEmpty())
        return QSizeF(0, 0);
    const QFontMetricsF metrics(shownTitleFont());
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

void Button::setMinimumTitleScale(double scale)
{
    m_minimumTitleScale = scale;
    update();
}

QFont Button::shownTitleFont() const
{
    return scaledFont(font(), titleScale());
}

AttributedText Button::shownAttributedTitle() const
{
    return scaledText(currentAttributedTitle(), titleScale());
}

// Tries smaller scales in steps of kFitStep until the title fits or the minimum is reached. With a
// minimum of 0.88 it tests 1, 0.95 and 0.90, then settles on 0.88 without testing it, so a very
// long title may still pass the edge.
double Button::titleScale() const
{
    const Image background = pick(m_background);
    if (m_minimumTitleScale <= 0 || m_minimumTitleScale >= 1 || background.isNull() || !pick(m_image).isNull()
        || currentTitle().isEmpty())
        return 1;
    const TitleFit key{background.name(), layerBounds().size().toSize(), currentAttributedTitle(), font(),
                       m_titleInsets.inset(layerBounds())};
    // Each step of the search measures text, and one paint asks for the scale more than once, so
    // the last answer is given again while these five values match.
    if (m_titleFit && m_titleFit->background == key.background && m_titleFit->size == key.size
        && m_titleFit->title == key.title && m_titleFit->font == key.font && m_titleFit->area == key.area)
        return m_titleFit->scale;
    double scale = 1;
    while (scale > m_minimumTitleScale && !titleFits(scale))
        scale = qMax(m_minimumTitleScale, scale - kFitStep);
    m_titleFit = key;
    m_titleFit->scale = scale;
    return scale;
}

bool Button::titleFits(double scale) const
{
    const QFont font = scaledFont(this->font(), scale);
    double width = 0;
    // The largest font in the title sets both the height of the band of rows checked and the
    // margin. QFontInfo gives pixels even for a font set in points.
    int em = QFontInfo(font).pixelSize();
    if (showsAttributedTitle()) {
        const AttributedText title = scaledText(pick(m_attributedTitle), scale);
        width = TextBlock(title, font, -1, 1).size().width();
        for (const AttributedText::Range &range : title.ranges()) {
            if (range.attributes.font)
                em = qMax(em, QFontInfo(*range.attributes.font).pixelSize());
        }
    } else {
        width = QFontMetricsF(font).horizontalAdvance(currentTitle());
    }
    // The art beside the glyphs (about an em high, in the middle of the title's line).
    const QRectF bounds = layerBounds();
    const QRectF area = m_titleInsets.inset(bounds);
    const QList<QPair<int, int>> &rows = artRows();
    // Rows of the art count from the top of the bounds. With bounds 44 high, no insets and an em
    // of 16, the middle is 22 and the band is rows 14 to 29.
    const int top = qFloor(area.center().y() - em / 2.0 - bounds.top());
    const int bottom = qCeil(area.center().y() + em / 2.0 - bounds.top());
    // A band that sticks out of the art, or is empty, counts as not fitting. Past this check the
    // loop reads valid rows and runs at least once, so INT_MAX does not survive as the right edge.
    if (top < 0 || bottom > rows.size() || top >= bottom)
        return false;
    // Keeps the columns opaque in all rows of the band, so the narrowest row beside the glyphs
    // decides.
    int from = 0, to = INT_MAX;
    for (int y = top; y < bottom; ++y) {
        from = qMax(from, rows.at(y).first);
        to = qMin(to, rows.at(y).second);
    }
    const double margin = em / 3.0;
    const double left = bounds.left() + from, right = bounds.left() + to;
    // A centred title grows equally both ways from its area's centre, so the nearer edge limits
    // it. With edges at 10 and 190, a centre of 130, a width of 100 and a margin of 6, it needs 56
    // and has 60.
    if (m_contentAlignment & Qt::AlignHCenter) {
        const double centre = area.center().x();
        return width / 2 + margin <= qMin(centre - left, right - centre);
    }
    return width + 2 * margin <= right - left;
}

const QList<QPair<int, int>> &Button::artRows() const
{
    const Image background = pick(m_background);
    const QSize size = layerBounds().size().toSize();
    const QString key = QStringLiteral("%1 %2x%3").arg(background.name()).arg(size.width()).arg(size.height());
    // The reference returned points at the cached list, which a later call for another background
    // or size refills.
    if (key == m_artRowsKey)
        return m_artRows;
    m_artRowsKey = key;
    m_artRows.clear();
    const QImage art = background.color().isValid() ? QImage() : background.rendered(size);
    for (int y = 0; y < size.height(); ++y) {
        // A plain colour has no shape to trace, so its rows are open across the full width.
        if (art.isNull()) {
            m_artRows.append({0, size.width()});
            continue;
        }
        // The row is read as 32-bit pixels for the whole of size's width, so the rendered image
        // must have that format and size.
        const auto *line = reinterpret_cast<const QRgb *>(art.constScanLine(y));
        // Closes in from both ends. Alphas 0, 60, 200, 255, 90 give {2, 4}; a clear row ends with
        // both at the width, which leaves a title no room.
        int first = 0, last = size.width();
        while (first < last && qAlpha(line[first]) < kOpaqueAlpha)
            ++first;
        while (last > first && qAlpha(line[last - 1]) < kOpaqueAlpha)
            --last;
        m_artRows.append({first, last});
    }
    return m_artRows;
}

QRectF Button::imageRect() const
{
    const QSizeF size = fittedImageSize();
    if (size.isEmpty())
        return {};
    const QRectF area = m_imageInsets.inset(layerBounds());
    // In an area 100 wide, a 20 wide image and a 60 wide title make a pair of 80: the image starts
    // at 10 and titleRect() puts the title at 30.
    const double pairWidth = size.width() + titleSize().width();
    return QRectF(area.center().x() - pairWidth / 2, area.center().y() - size.height() / 2, size.width(),
                  size.height());
}

QRectF Button::titleRect() const
{
    QSizeF size = titleSize();
    if (size.isEmpty())
        return {};
    const QRectF area = m_titleInsets.inset(layerBounds());
    const double imageWidth = fittedImageSize().width();
    // Without an image the whole area is returned, and the alignment flags in paintFace() place
    // the text within it.
    if (imageWidth <= 0)
        return area;
    size.setWidth(qMin(size.width(), qMax(0.0, area.width() - imageWidth)));
    const double pairWidth = imageWidth + size.width();
    return QRectF(area.center().x() - pairWidth / 2 + imageWidth, area.center().y() - size.height() / 2,
                  size.width(), size.height());
}

void Button::layoutButtonWithEdgeInsetsStyle(unsigned style, double space)
{
    // Both sizes are read before the setters below run, since the current insets can affect them.
    const QSizeF image = imageRect().size();
    const QSizeF title = titleSize();
    const double iw = image.width(), ih = image.height(), tw = title.width(), th = title.height();
    const double h = space / 2;
    EdgeInsets imageInsets;
    EdgeInsets titleInsets;
    // An inset on one side moves the centre by half its amount, so -tw on the right brings the
    // image to the middle in styles 0 and 2. Opposite insets move it by the full amount: in style
    // 3 with iw 20, tw 60 and space 8, the image goes 64 right and the title 24 left, leaving a
    // gap of 8.
    switch (style) {
    case 0:
        imageInsets = {-th - h, 0, 0, -tw};
        titleInsets = {0, -iw, -ih - h, 0};
        break;
    case 1:
        imageInsets = {0, -h, 0, h};
        titleInsets = {0, h, 0, -h};
        break;
    case 2:
        imageInsets = {0, 0, -th - h, -tw};
        titleInsets = {-ih - h, -iw, 0, 0};
        break;
    case 3:
        imageInsets = {0, tw + h, 0, -tw - h};
        titleInsets = {0, -iw - h, 0, iw + h};
        break;
    default:
        break;
    }
    setImageEdgeInsets(imageInsets);
    setTitleEdgeInsets(titleInsets);
}

bool Button::hitButton(const QPoint &pos) const
{
    return boundsContain(pos);
}

QSize Button::sizeThatFits() const
{
    // Measured with the unscaled fonts and without the insets. A 61 by 17 title, a 20.4 by 24
    // image and an 80 by 30 background give 82 by 30.
    const QSize title = TextBlock::measure(currentAttributedTitle(), font(), -1, 1);
    const QSizeF image = pick(m_image).size() * m_imageScale;
    QSize fit(title.width() + qCeil(image.width()), qMax(title.height(), qCeil(image.height())));
    return fit.expandedTo(pick(m_background).size().toSize());
}

void Button::sizeToFit()
{
    resize(sizeThatFits());
}

void Button::paintContent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The face goes first so that the focus ring lies on top of it.
    paintFace(painter);
    if (hasFocus())
        FocusRing::paint(painter, QRectF(layerBounds()));
}

void Button::paintFace(QPainter &painter)
{
    const Image background = pick(m_background);
    if (!background.isNull())
        background.paint(painter, layerBounds());
    const Image image = pick(m_image);
    if (!image.isNull())
        image.paint(painter, imageRect());
    if (showsAttributedTitle()) {
        const QRectF area = titleRect();
        TextBlock(shownAttributedTitle(), shownTitleFont(), area.width(), image.isNull() ? 0 : 1)
            .draw(painter, area, currentTitleColor(), image.isNull() ? m_contentAlignment | Qt::AlignVCenter : Qt::AlignCenter);
        return;
    }
    const QString text = currentTitle();
    if (!text.isEmpty()) {
        painter.setPen(currentTitleColor());
        painter.setFont(shownTitleFont());
        // Only a title without an image wraps and follows the content alignment; beside an image
        // its rect is already placed, so it is centred there.
        const int flags = image.isNull() ? int(m_contentAlignment | Qt::AlignVCenter) | Qt::TextWordWrap : int(Qt::AlignCenter);
        painter.drawText(titleRect(), flags, text);
    }
}
