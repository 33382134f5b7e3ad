#include "NVFloatTipView.h"

#include "Dispatch.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "LayerEffect.h"
#include "NVRightViewCell.h"
#include "NVScale.h"
#include "PopOver.h"
#include "TextBlock.h"
#include "UIViewExtension.h"

#include <QPointer>
#include <QtMath>
#include <algorithm>

namespace {

const QColor TextColor(164, 70, 56);
// The tail on the bubble's left edge, design units. Its art meets a border 6.5 in from its
// left; the bubble draws its border 1.5 in, so the tail stands 5 out of the bubble's frame
// and the text keeps the same room from the border on both sides.
constexpr double TailWidth = 8;
constexpr double TailHeight = 12;
constexpr double TailOut = 5;
const QString FontName = QStringLiteral("FZCuYuan-M03S");

} // namespace

NVFloatTipView::NVFloatTipView(bool landscape, QWidget *parent)
    : View(parent)
    , m_landscape(landscape)
    , m_floatBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/props_tool_tips"), this))
    , m_tail(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/props_tool_pointer_left"), this))
    , m_titleLabel(new Label(m_floatBg))
    , m_descLabel(new Label(m_floatBg))
{
    for (Label *label : {m_titleLabel, m_descLabel}) {
        label->setTextColor(TextColor);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setNumberOfLines(0);
    }
    // A long description breaks into even lines rather than one cut short by a kept-whole name.
    m_descLabel->setBalancedLines(true);
    // Lifted off the props it lies over, so it reads as a passing tip rather than a tile.
    const auto s = landscape ? NVScaleLandscape : NVScalePortrait;
    setShadow(LayerShadow{QColor(70, 35, 10), 0.5, s(5), QPointF(0, s(2))});
}

NVFloatTipView::~NVFloatTipView()
{
    Dispatch::cancel(m_removal);
    if (m_tail && m_tail->parentWidget() != this)
        delete m_tail.data();
}

void NVFloatTipView::setModel(const Items &model)
{
    m_model = model;
    const QString title = m_type == NameOnlyType ? model.name
                                                 : QStringLiteral("%1 * %2").arg(model.name, QString::number(model.amount));
    layout(title, model.desc);
}

void NVFloatTipView::setCoinmodel(const NVJHShopCoinModel &coinmodel)
{
    m_coinmodel = coinmodel;
    layout(coinmodel.gift_title, coinmodel.gift_desc);
}

void NVFloatTipView::layout(const QString &title, const QString &desc)
{
    const auto s = m_landscape ? NVScaleLandscape : NVScalePortrait;
    m_titleLabel->setFont(Font::named(FontName, s(12)));
    m_descLabel->setFont(Font::named(FontName, s(10)));
    m_titleLabel->setText(title);
    m_descLabel->setText(desc);

    // Measured heights are points already, so only the padding is scaled.
    const double width = s(137);
    const double titleHeight = TextBlock::measure(title, m_titleLabel->font(), width).height() + s(5);
    // The wrapping keeps words and names whole and ends on more than a character or two; the
    // label evens its lines out inside this width, so the line count and height stay the same.
    const double descHeight = TextBlock::measure(desc, m_descLabel->font(), width).height() + s(5);
    m_titleLabel->setFrame(QRectF(s(10), s(10), width, titleHeight));
    m_descLabel->setFrame(QRectF(s(10), s(10) + titleHeight, width, descHeight));
    const QRectF bubble(0, 0, s(157), titleHeight + s(20) + descHeight);
    m_floatBg->setFrame(bubble);
    setFrame(QRectF(frame().topLeft(), bubble.size()));
    // Where the art of a tip not yet shown beside a prop put it.
    m_tail->setFrame(QRectF(0, s(12), s(TailWidth), s(TailHeight)));
}

ImageView *NVFloatTipView::tail() const
{
    return m_tail.data();
}

double NVFloatTipView::tailDepth() const
{
    // The tail reaches TailWidth past the border the bubble's art draws 1.5 of its 80 units in.
    const auto s = m_landscape ? NVScaleLandscape : NVScalePortrait;
    return std::max(0.0, s(TailWidth) - m_floatBg->height() * 1.5 / 80);
}

void NVFloatTipView::placeTail(const QPointF &origin, const QRectF &tapped, bool overOrUnder)
{
    const auto s = m_landscape ? NVScaleLandscape : NVScalePortrait;
    const QSizeF bubble = m_floatBg->frame().size();
    m_floatBg->setFrame(QRectF(QPointF(), bubble));
    setFrame(QRectF(origin, bubble));
    if (m_tail->parentWidget() != this)
        m_tail->setParent(this);
    // It points at the prop's picture (the top s(40) of a tile), and keeps clear of the
    // bubble's rounded corners when the tip was moved up or down.
    const QSizeF size(s(TailWidth), s(TailHeight));
    const bool left = !tapped.isEmpty() && tapped.center().x() < origin.x();
    const double depth = tailDepth();
    const bool above = overOrUnder && !left && origin.y() + bubble.height() + depth <= tapped.top() + 1;
    const bool below = overOrUnder && !left && !above && origin.y() >= tapped.bottom() - 1;
    m_tail->setVisible(left || above || below);
    if (above || below) {
        // Over or under its prop the tail hangs from the bubble's foot or stands on its head,
        // at the middle of the prop, in the room the frame keeps on that side.
        const QSizeF across(size.height(), size.width());
        const double corner = s(16);
        const double x = std::clamp(tapped.center().x() - origin.x() - across.width() / 2, corner,
                                    std::max(corner, bubble.width() - corner - across.width()));
        const double border = bubble.height() * 1.5 / 80;
        m_tail->setImageName(QStringLiteral("NVFUNSDK.bundle/gifts/props_tool_pointer_") +
                             (above ? QStringLiteral("down") : QStringLiteral("up")));
        if (below)
            m_floatBg->setFrame(QRectF(QPointF(0, depth), bubble));
        const double y = above ? bubble.height() - border - s(1.5) : depth + border + s(1.5) - across.height();
        m_tail->setFrame(QRectF(QPointF(x, y), across));
        setFrame(QRectF(origin, bubble + QSizeF(0, depth)));
        m_tail->raise();
        return;
    }
    m_tail->setImageName(QStringLiteral("NVFUNSDK.bundle/gifts/props_tool_pointer_left"));
    if (!left)
        return;
    const double aim = std::min(tapped.top() + s(20), tapped.center().y()) - origin.y() - size.height() / 2;
    const double y = std::clamp(aim, s(8), std::max(s(8), height() - s(8) - size.height()));
    m_tail->setParent(parentWidget());
    m_tail->setFrame(QRectF(origin + QPointF(-s(TailOut), y), size));
    m_tail->show();
}

QWidget *NVFloatTipView::superview(QWidget *tapped, int n)
{
    QWidget *view = tapped;
    for (int i = 0; i < n && view; ++i)
        view = view->parentWidget();
    return view;
}

QPointF NVFloatTipView::besideOrigin(const QRectF &tapped, const QSizeF &size, double (*scale)(double),
                                     const QRectF &room)
{
    const double left = room.isNull() ? -qInf() : room.left();
    const double right = room.isNull() ? qInf() : room.right();
    const double top = room.isNull() ? -qInf() : room.top();
    // Kept above the panel's frame along the pane's foot, not only above the pane's edge.
    const double bottom = std::min(scale(NVRightViewCell::InsideBottom), room.isNull() ? qInf() : room.bottom());
    double y = tapped.top();
    if (y + size.height() > bottom)
        y = std::max(top, bottom - size.height());

    const double toTheRight = tapped.left() + scale(55);
    if (toTheRight + size.width() <= right)
        return QPointF(toTheRight, y);
    const double toTheLeft = tapped.left() - size.width();
    if (toTheLeft >= left)
        return QPointF(toTheLeft, y);
    // No room on either side: over the prop, or under it where there is no room over it.
    const double x = std::clamp(tapped.left(), left, std::max(left, right - size.width()));
    const double over = tapped.top() - size.height();
    return QPointF(x, over >= top ? over : tapped.bottom());
}

QPointF NVFloatTipView::portraitWindowOrigin(const QRectF &tapped, const QSizeF &size, double lift)
{
    auto sP = NVScalePortrait;
    const double left = sP(PortraitPanelLeft);
    const double right = sP(PortraitPanelRight) - size.width();
    const double top = sP(PortraitPanelTop);
    const double bottom = sP(PortraitPanelBottom) - size.height();
    const double x = std::clamp(tapped.left() - sP(lift), left, std::max(left, right));
    double y = tapped.top() - sP(PortraitGap) - size.height();
    if (y < top)
        y = tapped.bottom() + sP(PortraitGap);
    return QPointF(x, std::clamp(y, top, std::max(top, bottom)));
}

QPointF NVFloatTipView::clearOfTexts(const QPointF &origin, const QSizeF &size, const QRectF &tapped,
                                     const QList<QRectF> &texts)
{
    const int cutAtOrigin = PopOver::textsCut(texts, QRectF(origin, size));
    if (cutAtOrigin == 0)
        return origin;
    auto sP = NVScalePortrait;
    const QRectF panel(QPointF(sP(PortraitPanelLeft), sP(PortraitPanelTop)),
                       QPointF(sP(PortraitPanelRight), sP(PortraitPanelBottom)));
    const bool over = origin.y() + size.height() <= tapped.top() + 1;
    QPointF best = origin;
    double bestCost = qInf();
    int bestCut = cutAtOrigin;
    // Kept on the prop's side: on the other it would stand over the props next to it.
    for (const bool up : {over}) {
        const double start = up ? tapped.top() - sP(PortraitGap) - size.height() : tapped.bottom() + sP(PortraitGap);
        for (int away = 0; away <= 16; ++away) {
            const double y = up ? start - sP(away) : start + sP(away);
            if (y < panel.top() - 0.5 || y + size.height() > panel.bottom() + 0.5)
                continue;
            const int cut = PopOver::textsCut(texts, QRectF(QPointF(origin.x(), y), size));
            // Fewest texts cut; then nearest the prop.
            const double cost = cut * 1000.0 + away;
            if (cost < bestCost) {
                bestCost = cost;
                bestCut = cut;
                best = QPointF(origin.x(), y);
            }
        }
    }
    return bestCut < cutAtOrigin ? best : origin;
}

namespace {

QRectF boundsIn(QWidget *host, QWidget *tapped)
{
    return QRectF(host->mapFromGlobal(tapped->mapToGlobal(QPointF())), UIViewExtension::size(tapped));
}

} // namespace

void NVFloatTipView::showBeside(QWidget *host, QWidget *tapped, double (*scale)(double))
{
    showBeside(tapped ? host : nullptr, tapped && host ? boundsIn(host, tapped) : QRectF(), scale);
}

void NVFloatTipView::showInPortraitWindow(QWidget *host, QWidget *tapped, double lift)
{
    showInPortraitWindow(tapped ? host : nullptr, tapped && host ? boundsIn(host, tapped) : QRectF(), lift);
}

void NVFloatTipView::showBeside(QWidget *host, const QRectF &tapped, double (*scale)(double))
{
    present(host, host ? besideOrigin(tapped, frame().size(), scale, PopOver::roomIn(host)) : QPointF(), tapped);
}

void NVFloatTipView::showInPortraitWindow(QWidget *host, const QRectF &tapped, double lift)
{
    // Placed with the room its tail takes over or under the prop.
    const QSizeF size = m_floatBg->frame().size() + QSizeF(0, tailDepth());
    const QPointF origin = host ? clearOfTexts(portraitWindowOrigin(tapped, size, lift), size, tapped,
                                               PopOver::textsIn(host))
                                : QPointF();
    present(host, origin, tapped, true);
}

void NVFloatTipView::present(QWidget *host, const QPointF &origin, const QRectF &tapped, bool overOrUnder)
{
    Dispatch::cancel(m_removal);
    m_removal = 0;
    if (!host) {
        // Nothing to show it in: the tip goes now rather than wait hidden for its time.
        delete this;
        return;
    }
    for (NVFloatTipView *other : ViewTree::subviewsOfClass<NVFloatTipView>(host)) {
        if (other != this)
            delete other;
    }
    setParent(host);
    placeTail(origin, tapped, overOrUnder);
    PopOver::setSourceRect(this, tapped);
    show();
    raise();
    if (m_tail->parentWidget() != this)
        m_tail->raise();
    QPointer<NVFloatTipView> self(this);
    m_removal = Dispatch::after(ShowMs, [self] {
        if (!self)
            return;
        self->m_removal = 0;
        delete self.data();
    });
}
