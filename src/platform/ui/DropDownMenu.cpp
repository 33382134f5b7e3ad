/*
 * Builds a title-and-arrow button and, while it is open, a tree of widgets on the host window: a
 * backdrop button carrying the dim, the card, the caret and the list of option buttons. open()
 * makes that tree afresh from the data source and close() discards it. m_backdrop alone decides
 * whether the menu is open; m_list and m_marked follow it. A tap on the backdrop goes to close(),
 * a tap on an option to choose(), which closes, sets the title and then tells the delegate.
 */
#include "DropDownMenu.h"

#include "Accessibility.h"
#include "Animation.h"
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "LayerEffect.h"
#include "View.h"
#include "ViewTree.h"
#include "Window.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// A mark drawn on the open list: the caret that joins the card to the menu, or the check on
// the chosen option. Taps go through it.
class ListMark : public QWidget
{
public:
    enum Kind { Caret, Check };
    ListMark(Kind kind, const QColor &fill, const QColor &line, QWidget *parent)
        : QWidget(parent)
        , m_kind(kind)
        , m_fill(fill)
        , m_line(line)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        if (m_kind == Caret) {
            // The base reaches over the card's top border so that the caret and the card are one
            // shape; only the slanted sides carry the border.
            const double tip = 0.5, base = r.height() - DropDownMenu::kCardBorder;
            // In a 12 by 7 widget the base lies at y 6 and the tip at (6, 0.5); the half pixel
            // above the tip leaves room for the upper half of the border line.
            QPainterPath shape;
            shape.moveTo(0, base);
            shape.lineTo(r.width() / 2, tip);
            shape.lineTo(r.width(), base);
            shape.lineTo(r.width(), r.height());
            shape.lineTo(0, r.height());
            shape.closeSubpath();
            p.fillPath(shape, m_fill);
            QPainterPath sides;
            sides.moveTo(0, base);
            sides.lineTo(r.width() / 2, tip);
            sides.lineTo(r.width(), base);
            p.strokePath(sides, QPen(m_line, DropDownMenu::kCardBorder));
            return;
        }
        // The points are fractions of the widget, so the tick scales with the option height. The
        // pen never goes below 1.5 pixels: a 9 pixel mark would give 1.44 and gets 1.5.
        QPainterPath tick;
        tick.moveTo(r.left() + r.width() * 0.1, r.top() + r.height() * 0.5);
        tick.lineTo(r.left() + r.width() * 0.4, r.top() + r.height() * 0.85);
        tick.lineTo(r.left() + r.width() * 0.92, r.top() + r.height() * 0.12);
        p.strokePath(tick, QPen(m_fill, qMax(1.5, r.height() * 0.16), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }

private:
    Kind m_kind;
    QColor m_fill;
    QColor m_line;
};
} // namespace

double DropDownMenu::DataSource::heightForOption(DropDownMenu *, int)
{
    return kDefaultOptionHeight;
}

DropDownMenu::DropDownMenu(QWidget *parent)
    : ViewMixin<QAbstractButton>(parent)
    , m_titleL(new Label(this))
    , m_arrow(new ImageView(this))
    , m_optionFont(Font::systemFontOfSize(12))
{
    Accessibility::install();
    setFocusPolicy(Qt::NoFocus);
    m_titleL->setUserInteractionEnabled(false);
    m_arrow->setUserInteractionEnabled(false);
    m_titleL->setFont(Font::systemFontOfSize(12));
    // The label and the arrow have their interaction turned off above, so that a tap on either
    // counts as a click on the menu.
    connect(this, &QAbstractButton::clicked, this, [this] { isOpen() ? close() : open(); });
}

DropDownMenu::~DropDownMenu()
{
    // The backdrop is a child of the host window, so it would stay there after the menu is gone.
    // If the host was destroyed first, the QPointer is null and the delete does nothing.
    delete m_backdrop.data();
}

void DropDownMenu::setTitle(const QString &title)
{
    m_titleL->setText(title);
    Accessibility::setDefaultName(this, title);
}

QString DropDownMenu::title() const
{
    // The label is the only store of the title; open() compares the options with this text to find
    // the one to mark.
    return m_titleL->text();
}

void DropDownMenu::setTitleFont(const QFont &font)
{
    m_titleL->setFont(font);
}

void DropDownMenu::setTitleColor(const QColor &color)
{
    m_titleL->setTextColor(color);
}

void DropDownMenu::setTitleAlignment(Qt::Alignment alignment)
{
    m_titleL->setAlignment(alignment);
}

void DropDownMenu::setTitleInsets(const EdgeInsets &insets)
{
    m_titleInsets = insets;
    layoutContent();
}

void DropDownMenu::setArrowImage(const QString &name, const QSizeF &size)
{
    m_arrow->setImageName(name);
    m_arrowSize = size;
    layoutContent();
}

void DropDownMenu::resizeEvent(QResizeEvent *event)
{
    ViewMixin<QAbstractButton>::resizeEvent(event);
    layoutContent();
}

void DropDownMenu::layoutContent()
{
    const QRectF bounds = layerBounds();
    // This is the x where the arrow starts, 5 pixels of margin being left after it. A menu 100
    // wide with a 15 pixel arrow gives 80, which is also the width the title has before its
    // insets.
    const double arrowRight = bounds.width() - m_arrowSize.width() - 5;
    m_arrow->setFrame(QRectF(arrowRight, (bounds.height() - m_arrowSize.height()) / 2, m_arrowSize.width(),
                             m_arrowSize.height()));
    QRectF title = m_titleInsets.inset(QRectF(0, 0, arrowRight, bounds.height()));
    // Insets wider than the room would give a negative width, so the title gets an empty frame
    // instead.
    m_titleL->setFrame(title.width() > 0 ? title : QRectF());
}

void DropDownMenu::hideEvent(QHideEvent *event)
{
    ViewMixin<QAbstractButton>::hideEvent(event);
    // Qt also sends this event when an ancestor is hidden. The list hangs on the host, not on the
    // menu, so it would otherwise stay on screen.
    close();
}

QList<Button *> DropDownMenu::optionButtons() const
{
    // Only direct children of the list are taken. The separators there are plain views, so the
    // search leaves them out.
    return m_list ? m_list->findChildren<Button *>(Qt::FindDirectChildrenOnly) : QList<Button *>();
}

void DropDownMenu::open()
{
    if (isOpen() || !m_dataSource)
        return;
    QWidget *host = Window::of(this);
    if (!host)
        host = window();
    // A menu that is its own window has nothing around it to carry the backdrop.
    if (host == this)
        return;

    auto *backdrop = new Button(host);
    backdrop->setAccessibleName(QStringLiteral("关闭"));
    backdrop->setGeometry(host->rect());
    connect(backdrop, &Button::clicked, this, &DropDownMenu::close);
    // Set before the data source is asked for anything, so isOpen() is already true inside its
    // callbacks.
    m_backdrop = backdrop;

    // The list blocks every tap on its screen, so the whole screen is dimmed under it.
    auto *dim = new View(backdrop);
    dim->setUserInteractionEnabled(false);
    dim->setObjectName(QStringLiteral("dim"));
    dim->setBackgroundColor(QColor(0, 0, 0, 46));
    dim->setFrame(ViewTree::screenSpanOf(this, host));

    // The list lies on a card one pixel wider each side, whose border and shadow set it off
    // from whatever it covers; a caret over its top points at the menu's arrow.
    const QColor border = m_separatorColor.darker(115);
    auto *card = new View(backdrop);
    card->setUserInteractionEnabled(false);
    card->setBackgroundColor(m_optionBackground);
    card->setCornerRadius(kCardRadius);
    card->setBorder(kCardBorder, border);
    card->setShadow(LayerShadow{Qt::black, 0.22, 12, QPointF(0, 4)});
    auto *list = new View(backdrop);
    list->setClipsToBounds(true);
    // One border width less than the card's radius, 5 against 6, so the list's corners run
    // parallel to the card's.
    list->setCornerRadius(kCardRadius - kCardBorder);
    list->setBackgroundColor(m_optionBackground);
    m_list = list;
    const int count = m_dataSource->numberOfOptionsInMenu(this);
    const double width = layerBounds().width();
    m_marked = -1;
    double y = 0;
    for (int i = 0; i < count; ++i) {
        const double height = m_dataSource->heightForOption(this, i);
        const QString title = m_dataSource->titleForOption(this, i);
        // Only the first match is marked: with options A, B, B and the title B, m_marked becomes 1
        // and the third option stays plain.
        const bool marked = m_checkColor.isValid() && m_marked < 0 && title == this->title();
        auto *option = new Button(list);
        option->setFrame(QRectF(0, y, width, height));
        option->setTitle(title);
        option->setFont(m_optionFont);
        option->setTitleColor(marked ? m_checkColor : m_optionTextColor);
        option->setBackgroundColor(m_optionBackground);
        // Index and title are captured by value, so a choice reports what was shown at opening
        // even if the data source has changed since.
        connect(option, &Button::clicked, this, [this, i, title] { choose(i, title); });
        if (marked) {
            m_marked = i;
            // The check stands in the room the centred title leaves at the right.
            const double side = qRound(height * 0.3);
            auto *check = new ListMark(ListMark::Check, m_checkColor, m_checkColor, option);
            // For an option 30 high and 100 wide the mark is 9 pixels a side with a gap of 8 after
            // it, so it starts at x 83.
            check->setGeometry(QRectF(width - side - qRound(height * 0.25), (height - side) / 2, side, side).toRect());
        }
        // The first option has no line above it. Each line is created after its option and so lies
        // over that option's top edge.
        if (i > 0) {
            auto *line = new View(list);
            line->setUserInteractionEnabled(false);
            line->setFrame(QRectF(0, y, width, 0.5));
            line->setBackgroundColor(m_separatorColor);
        }
        // Running top of the next option, and after the loop the full list height: heights of 30
        // and 40 put the options at 0 and 30 and end at 70.
        y += height;
    }
    // The caret grows with the menu: 6 pixels for a menu 30 high, 9 for one 45 high. The same
    // value is the gap between menu and list.
    const double caret = qRound(kCaretHeight * layerBounds().height() / kDefaultOptionHeight);
    const QPointF origin = mapTo(host, QPoint(0, 0)) + QPointF(0, layerBounds().height() + caret);
    const auto around = [origin, width](double height) {
        return QRectF(origin.x() - kCardBorder, origin.y() - kCardBorder, width + 2 * kCardBorder,
                      height + 2 * kCardBorder);
    };
    // The caret stays clear of the card's rounded corners.
    const double arrowX = m_arrow->frame().center().x();
    // With a menu 100 wide and a caret of 9, the range is 15 to 85, so an arrow centred at 87.5
    // gets its caret at 85.
    const double caretX = qBound(kCardRadius + caret, arrowX, width - kCardRadius - caret);
    auto *pointer = new ListMark(ListMark::Caret, m_optionBackground, border, backdrop);
    // The bottom of the caret reaches the top of the list, one border width into the card, so its
    // fill hides the card's border there.
    pointer->setGeometry(QRectF(origin.x() + caretX - caret, origin.y() - kCardBorder - caret, 2 * caret,
                                caret + kCardBorder)
                             .toRect());
    list->setFrame(QRectF(origin, QSizeF(width, 0)));
    card->setFrame(around(0));
    backdrop->show();
    card->show();
    // Created last, the caret would lie on top; this puts it between card and list.
    pointer->stackUnder(list);
    pointer->show();
    list->show();
    // The options already have their final frames, so the growing list uncovers them from the top
    // down. The card must grow in the same animation to stay one border width around the list.
    Animation(kAnimationMs).frame(list, QRectF(origin, QSizeF(width, y))).frame(card, around(y)).start();
    turnArrow(180);
}

void DropDownMenu::close()
{
    if (!isOpen())
        return;
    m_backdrop->hide();
    // The click that led here may come from the backdrop or from an option inside it, so deletion
    // waits until that signal has returned. Clearing the pointers now makes the menu count as
    // closed at once, and it can be opened again before the old tree is deleted.
    m_backdrop->deleteLater();
    m_backdrop = nullptr;
    m_list = nullptr;
    m_marked = -1;
    turnArrow(0);
}

void DropDownMenu::choose(int index, const QString &title)
{
    // The title refers to a string held by the option's click handler, which outlives this call
    // because close() only defers the deletion. The delegate comes last, so it finds the menu
    // closed and the new title in place.
    close();
    setTitle(title);
    if (m_delegate)
        m_delegate->menuDidSelectOption(this, index);
}

void DropDownMenu::turnArrow(double to)
{
    Animation(kAnimationMs)
        .value(this, m_angle, to, [this](double angle) { setArrowAngle(angle); }, QStringLiteral("arrow"))
        .start();
}

void DropDownMenu::setArrowAngle(double angle)
{
    m_angle = angle;
    m_arrow->setTransform(QTransform().rotate(angle));
}
