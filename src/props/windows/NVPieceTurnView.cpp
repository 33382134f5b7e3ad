/*
 * Paints one wheel piece from a hidden stage of ordinary child views. drawIt() lays the parts out
 * at the design size, paintContent() renders them into a pixmap and stretches that over the
 * layer's bounds, and buttonAt() and partAreaIn() apply the same stretch to touches and to areas
 * asked for by a host. These three must agree on the mapping, or taps would miss what is drawn. A
 * completed tap on the tip area ends in tipRequested().
 */
#include "NVPieceTurnView.h"

#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NVFloatTipView.h"
#include "NVScale.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QUrl>

// The order in which the stage's children are made is the order paintContent() draws them:
// backing, frame, name, selection layer with its arrow, then tip area.
NVPieceTurnView::NVPieceTurnView(QWidget *parent, bool landscape, double zoom)
    : View(parent)
    , m_landscape(landscape)
    , m_zoom(zoom)
    , m_stage(new QWidget(this))
    , m_maskingBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/mall/bg_item_bug"), m_stage))
    , m_iconBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/mall/frame_item"), m_stage))
    , m_icon(new ImageView(m_iconBg))
    , m_name(new Label(m_stage))
    , m_selectBtn(new Button(m_stage))
    , m_arrow(new ImageView(QStringLiteral("NVFUNSDK.bundle/mall/arrow_lottery_bug"), m_selectBtn))
    , m_tipsBtn(new Button(m_stage))
{
    setShouldRasterize(true);
    drawIt();
}

void NVPieceTurnView::drawIt()
{
    const auto scale = m_landscape ? NVScaleLandscape : NVScalePortrait;
    // Zoom is applied to the design length before scaling, so at zoom 0.5 the 95-unit stage width
    // becomes scale(47.5).
    const auto s = [scale, zoom = m_zoom](double length) { return scale(length * zoom); };
    const auto designFrame = [s](double x, double y, double w, double h) { return QRectF(s(x), s(y), s(w), s(h)); };

    // Hidden so that Qt does not paint the parts itself; paintContent() draws them, and a visible
    // stage would show them a second time without the stretch or the turns.
    m_stage->hide();
    m_stage->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_stage->setGeometry(QRect(0, 0, qRound(s(95)), qRound(s(118))));

    m_maskingBg->setFrame(designFrame(30, 38, 32, 32));
    m_iconBg->setFrame(designFrame(26, 34, 40, 40));
    m_icon->setFrame(designFrame(6, 5, 28, 28));

    m_name->setAlignment(Qt::AlignCenter);
    m_name->setTextColor(QColor(235, 247, 244));
    // A wheel drawn smaller than its design keeps its prize names at their full size, in their
    // full width, about the same middle: shrunk with the wheel they were too small to read.
    m_name->setFont(Font::systemFontOfSize(scale(9), QFont::Bold));
    // Uses scale rather than s, so zoom moves only the centre: at 0.5 the box is still 60 by 13
    // units, centred on (24, 10.75) instead of (48, 21.5).
    QRectF name(0, 0, scale(60), scale(13));
    name.moveCenter(designFrame(18, 15, 60, 13).center());
    m_name->setFrame(name);

    m_selectBtn->setFrame(designFrame(0, 0, 95, 118));
    m_arrow->setFrame(designFrame(36, 68, 21, 45));

    m_tipsBtn->setFrame(designFrame(26, 0, 40, 74));
    m_tipsBtn->setAccessibleName(QStringLiteral("奖品说明"));

    // Art and pictures arriving later show at once.
    for (ImageView *art : {m_maskingBg, m_iconBg, m_icon, m_arrow})
        connect(art, &ImageView::imageChanged, this, qOverload<>(&NVPieceTurnView::update));
}

void NVPieceTurnView::setItem(const Items &item)
{
    m_item = item;
    m_icon->setImageWithURL(QUrl(item.icon));
    m_name->setText(item.name);
    setAccessibleName(item.name);
    // Needed because a change to a child of the hidden stage does not repaint the piece.
    update();
}

void NVPieceTurnView::tapTurnView(Button *sender)
{
    emit tipRequested(this, sender);
}

QRectF NVPieceTurnView::tipsAreaIn(const QWidget *host) const
{
    return partAreaIn(m_tipsBtn, host);
}

// Gives a part's bounding rectangle in the host's coordinates, or an empty one if the stage has no
// size, a pointer is null or the part is not on the stage. A turn set with setPartTurn() is not
// counted.
QRectF NVPieceTurnView::partAreaIn(const QWidget *part, const QWidget *host) const
{
    const QRectF bounds = layerBounds();
    const QSizeF stage = m_stage->size();
    if (stage.isEmpty() || !host || !part || !m_stage->isAncestorOf(part))
        return QRectF();
    const QRectF area(QPointF(part->mapTo(m_stage, QPoint())), QSizeF(part->size()));
    const double sx = bounds.width() / stage.width();
    const double sy = bounds.height() / stage.height();
    QPolygonF corners;
    // All four corners are mapped, since on a rotated piece two opposite corners would not span
    // the area. With bounds twice the stage size, a left edge at 26 lands at 52 within the bounds.
    for (const QPointF &corner : {area.topLeft(), area.topRight(), area.bottomRight(), area.bottomLeft()}) {
        const QPointF onPiece = mapFromBounds(bounds.topLeft() + QPointF(corner.x() * sx, corner.y() * sy));
        corners << host->mapFromGlobal(mapToGlobal(onPiece));
    }
    return corners.boundingRect();
}

void NVPieceTurnView::setSector(double degrees)
{
    m_sector = degrees;
    const QSizeF size = boundsSize();
    m_sectorSize = size;
    const QPointF foot(size.width() / 2, size.height());
    // Far enough to reach the bounds' top corners; the layer cuts the sector to the bounds.
    const double reach = 2 * (size.width() + size.height());
    QPainterPath sector(foot);
    // Qt counts arc angles counter-clockwise from three o'clock, so 90 points straight up from the
    // foot. A sector of 60 degrees starts at 60 and sweeps to 120, evenly about the middle.
    sector.arcTo(QRectF(foot - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)), 90 - degrees / 2, degrees);
    sector.closeSubpath();
    setTouchShape(sector);
}

QRectF NVPieceTurnView::tipFrame(const QRectF &tapped, const QSizeF &tipSize, bool landscape)
{
    const QPointF origin = landscape ? NVFloatTipView::besideOrigin(tapped, tipSize, NVScaleLandscape)
                                     : NVFloatTipView::portraitWindowOrigin(tapped, tipSize);
    return QRectF(origin, tipSize);
}

// A piece laid out at another size keeps its sector at the foot of the new bounds.
void NVPieceTurnView::layerBoundsChanged()
{
    View::layerBoundsChanged();
    // Nothing happens before the first setSector(), and bounds that change without a new size keep
    // the shape they have.
    if (m_sector > 0 && boundsSize() != m_sectorSize)
        setSector(m_sector);
}

void NVPieceTurnView::setPartTurn(QWidget *part, double degrees)
{
    // Only direct children of the stage are accepted, because paintContent() looks up turns for
    // those alone.
    if (!part || part->parentWidget() != m_stage)
        return;
    // Zero removes the entry; a part missing from the map reads as 0 and takes the plain drawing
    // path.
    if (degrees == 0)
        m_partTurns.remove(part);
    else
        m_partTurns.insert(part, degrees);
    update();
}

// Hides QWidget::update(), which is not virtual, so a call through a QWidget pointer does not come
// here.
void NVPieceTurnView::update()
{
    setNeedsDisplay();
}

void NVPieceTurnView::paintContent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF bounds = layerBounds();
    // The stage is laid out at the piece's design size; a pane may size the piece otherwise.
    const QSizeF stage = m_stage->size();
    if (stage.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels to stay sharp: a 95 by 118 stage at ratio 2 needs 190 by 236. Setting
    // the ratio lets the parts still be drawn in stage units.
    QPixmap picture((stage * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        // Part by part, back to front, each through its own turn: a kit view cannot turn its
        // subviews, so a turned part is drawn here whole, with them.
        QPainter stagePainter(&picture);
        stagePainter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (QWidget *part : m_stage->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // isHidden() and not isVisible(): under a hidden stage isVisible() is false for every
            // part.
            if (part->isHidden() || part->size().isEmpty())
                continue;
            const double turn = m_partTurns.value(part);
            if (turn == 0) {
                // DrawChildren alone leaves out the window background, which would otherwise fill
                // the transparent picture behind the part.
                part->render(&stagePainter, part->pos(), QRegion(), QWidget::DrawChildren);
                continue;
            }
            QPixmap turned((QSizeF(part->size()) * ratio).toSize());
            turned.setDevicePixelRatio(ratio);
            turned.fill(Qt::transparent);
            part->render(&turned, QPoint(), QRegion(), QWidget::DrawChildren);
            const QRectF frame(part->geometry());
            stagePainter.save();
            // The origin moves to the part's centre before rotating, so the part turns in place:
            // one at (26, 34) sized 40 by 40 turns about (46, 54). The pixmap is then drawn from
            // minus half its size.
            stagePainter.translate(frame.center());
            stagePainter.rotate(turn);
            stagePainter.drawPixmap(QRectF(QPointF(-frame.width() / 2, -frame.height() / 2), frame.size()), turned,
                                    QRectF(QPointF(), QSizeF(part->size()) * ratio));
            stagePainter.restore();
        }
    }
    // The inner block has ended its painter by now, which must happen before the picture can be
    // used as a source.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The source rectangle counts device pixels while the target is in the layer's units, hence
    // the ratio on one side only.
    painter.drawPixmap(bounds, picture, QRectF(QPointF(), stage * ratio));
}

// Finds the button under a point by undoing the stretch of paintContent(); null if the point is
// outside the bounds, the stage has no size or no button there takes touches.
Button *NVPieceTurnView::buttonAt(const QPointF &widgetPoint) const
{
    const QRectF bounds = layerBounds();
    QPointF p = mapToBounds(widgetPoint) - bounds.topLeft();
    const QSizeF stage = m_stage->size();
    if (!boundsContain(widgetPoint) || stage.isEmpty())
        return nullptr;
    // With bounds of 190 by 236 over a stage of 95 by 118, the point (100, 60) becomes (50, 30),
    // which is inside the tip area.
    p = QPointF(p.x() * stage.width() / bounds.width(), p.y() * stage.height() / bounds.height());
    // Front to back: the tip area lies over the selection layer.
    for (Button *button : {m_tipsBtn, m_selectBtn}) {
        if (!button->isHidden() && button->isEnabled() && button->isUserInteractionEnabled()
            && ViewLayer::of(button)->boundsContain(button->mapFromParent(p)))
            return button;
    }
    return nullptr;
}

void NVPieceTurnView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = buttonAt(event->position());
    // An ignored press goes on to the parent widget, so touches beside the buttons still reach
    // what lies behind the piece.
    if (!m_pressed)
        event->ignore();
}

// Touch-up-inside: the release must land on the part that was pressed.
void NVPieceTurnView::mouseReleaseEvent(QMouseEvent *event)
{
    Button *pressed = m_pressed;
    // Cleared before the signal goes out, so a slot that leads back into this piece finds no press
    // pending.
    m_pressed = nullptr;
    // The selection layer takes the press too, but its release has no effect here; only the tip
    // area leads to a signal.
    if (pressed && pressed == buttonAt(event->position()) && pressed == m_tipsBtn)
        tapTurnView(pressed);
}
