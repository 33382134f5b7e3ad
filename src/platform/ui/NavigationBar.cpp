/*
 * Lays out a title, a left and a right view on a bar, taking them from the navigation item it is
 * shown. showItem() and the item's changed signal both lead to refresh(), which hides the views
 * shown before, borrows the item's current ones and ends in layoutItems(). Sizes are given in
 * points and multiplied by the bar's scale, while the unscaled title font is kept so that each new
 * scale starts from it.
 */
#include "NavigationBar.h"

#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "NavigationItem.h"
#include "PointScale.h"

#include <QLabel>
#include <QPainter>

namespace {
// The bar is measured in points, one pixel each, as the screens it heads.
constexpr int Height = 44;
constexpr int Margin = 8;
constexpr double TitleSize = 17;

// Custom views keep the size they were given; one without a size takes its size hint.
QSize sizeOf(const QWidget *view)
{
    // A size with either side 0 counts as none. An invalid hint of -1 by -1 is raised to 0 by 0.
    return view->size().isEmpty() ? view->sizeHint().expandedTo(QSize(0, 0)) : view->size();
}
} // namespace

NavigationBar::NavigationBar(QWidget *parent)
    : View(parent)
    , m_titleLabel(new Label(this))
    , m_back(new Button(this))
{
    setBarTintColor(Qt::white);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleFont = Font::systemFontOfSize(TitleSize, QFont::Bold);
    m_titleLabel->setFont(m_titleFont);
    m_back->setTitle(QStringLiteral("返回"));
    m_back->setTitleColor(Qt::black);
    m_back->hide();
    connect(m_back, &QAbstractButton::clicked, this, &NavigationBar::backTapped);
}

int NavigationBar::defaultHeight()
{
    return Height;
}

int NavigationBar::barHeight() const
{
    return qRound(Height * m_scale);
}

void NavigationBar::setPointScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    // Sets the unscaled font again, which sizes it for the new scale and lays the bar out.
    setTitleFont(m_titleFont);
}

void NavigationBar::showItem(NavigationItem *item, bool canGoBack)
{
    if (m_item != item) {
        // An item no longer shown must not refresh the bar. The test above also keeps the same
        // item from being connected twice, which would refresh twice for one change.
        if (m_item)
            disconnect(m_item, nullptr, this, nullptr);
        m_item = item;
        if (item)
            connect(item, &NavigationItem::changed, this, &NavigationBar::refresh);
    }
    m_canGoBack = canGoBack;
    refresh();
}

void NavigationBar::setTitleColor(const QColor &color)
{
    m_titleColor = color;
    m_titleLabel->setTextColor(color);
}

void NavigationBar::setTitleFont(const QFont &font)
{
    m_titleFont = font;
    QFont shown = font;
    // A font sized in typographic points has pixel size -1 and is used as it is. Otherwise 17
    // pixels at scale 1.5 become 25.5, rounded to 26.
    if (font.pixelSize() > 0)
        shown.setPixelSize(qMax(1, qRound(font.pixelSize() * m_scale)));
    m_titleLabel->setFont(shown);
    layoutItems();
}

QFont NavigationBar::titleFont() const
{
    return m_titleFont;
}

void NavigationBar::setShadowColor(const QColor &color)
{
    m_shadowColor = color;
    update();
}

void NavigationBar::setBackButtonImage(const QString &name)
{
    m_backImage = name;
    m_back->setImage(name);
    m_back->setTitle(name.isEmpty() ? QStringLiteral("返回") : QString());
    layoutItems();
}

QString NavigationBar::title() const
{
    return m_titleLabel->isHidden() ? QString() : m_titleLabel->text();
}

QWidget *NavigationBar::titleView() const
{
    return m_item ? m_item->titleView() : nullptr;
}

QWidget *NavigationBar::leftView() const
{
    if (m_item && m_item->leftView())
        return m_item->leftView();
    // Tests the hidden flag rather than visibility, so the answer holds before the bar itself is
    // on screen.
    return m_back->isHidden() ? nullptr : m_back;
}

QWidget *NavigationBar::rightView() const
{
    return m_item ? m_item->rightView() : nullptr;
}

void NavigationBar::borrow(QWidget *view)
{
    if (!view)
        return;
    // setParent() hides a widget, hence the show() after it.
    if (view->parentWidget() != this)
        view->setParent(this);
    view->show();
    m_shown.append(view);
}

void NavigationBar::refresh()
{
    // A view that stays is hidden here and shown again by borrow(). The pointers are guarded, so
    // one deleted since is skipped.
    for (const auto &view : std::as_const(m_shown)) {
        if (view)
            view->hide();
    }
    m_shown.clear();
    NavigationItem *item = m_item;
    borrow(item ? item->titleView() : nullptr);
    borrow(item ? item->leftView() : nullptr);
    borrow(item ? item->rightView() : nullptr);
    m_titleLabel->setText(item ? item->title() : QString());
    m_titleLabel->setVisible(!(item && item->titleView()));
    // Set before layoutItems(), which finds the back button through leftView() and so by its
    // hidden flag.
    m_back->setVisible(m_canGoBack && item && !item->leftView() && !item->hidesBackButton());
    layoutItems();
}

void NavigationBar::layoutItems()
{
    const auto centreY = [this](const QSize &size) { return (height() - size.height()) / 2; };
    // A screen's centred column brings the side views in to its edges.
    const double column = m_item ? m_item->contentWidth() * m_scale : 0;
    // A bar 1000 wide with a 600 column at scale 1 gets a margin of (1000 - 600) / 2 = 200; a
    // column wider than the bar leaves the scaled 8.
    const int margin = qMax(qRound(Margin * m_scale), column > 0 ? int((width() - column) / 2) : 0);
    // The item views were built in points: drawn at the bar's scale.
    for (QWidget *item : {titleView(), leftView(), rightView()}) {
        // The back button is left out because it is sized from barHeight() below, which already
        // has the scale in it.
        if (item && item != m_back && (m_scale != 1 || item->property("h5host_designFrame").isValid()))
            PointScale::scaleFixed(item, m_scale);
    }
    int leftEdge = margin;
    int rightEdge = width() - margin;
    if (QWidget *left = leftView()) {
        const QSize size = left == m_back ? QSize(barHeight(), barHeight()) : sizeOf(left);
        left->setGeometry(QRect(QPoint(margin, centreY(size)), size));
        leftEdge = margin + size.width();
    }
    if (QWidget *right = rightView()) {
        const QSize size = sizeOf(right);
        right->setGeometry(QRect(QPoint(width() - margin - size.width(), centreY(size)), size));
        rightEdge = width() - margin - size.width();
    }
    // Centred on the bar, narrowed so it clears both side views.
    const int half = qMax(0, qMin(width() / 2 - leftEdge, rightEdge - width() / 2));
    if (QWidget *title = titleView()) {
        QSize size = sizeOf(title);
        // A text title drawn at a scale has its font rounded to whole pixels, which may need a
        // pixel or two more than its frame scaled: it keeps the width of its text.
        if (qobject_cast<QLabel *>(title))
            size.setWidth(qMax(size.width(), title->sizeHint().width()));
        title->setGeometry(QRect(QPoint((width() - size.width()) / 2, centreY(size)), size));
    } else {
        const int textWidth = m_titleLabel->fontMetrics().horizontalAdvance(m_titleLabel->text()) + 2;
        // With width 320, margin 8 and a 44 pixel back button alone, the left edge is 52 and the
        // right 312, so half is min(108, 152) = 108 and the title gets at most 216. Limiting both
        // halves by the tighter side keeps it centred.
        const int w = qMin(textWidth, 2 * half);
        m_titleLabel->setGeometry((width() - w) / 2, 0, w, height());
    }
}

void NavigationBar::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    layoutItems();
}

void NavigationBar::paintContent(QPaintEvent *)
{
    if (m_shadowColor.alpha() == 0)
        return;
    QPainter painter(this);
    // One pixel high at any scale.
    painter.fillRect(QRectF(0, height() - 1, width(), 1), m_shadowColor);
}
