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
    connect(this, &QAbstractButton::clicked, this, [this] { isOpen() ? close() : open(); });
}

DropDownMenu::~DropDownMenu()
{
    delete m_backdrop.data();
}

void DropDownMenu::setTitle(const QString &title)
{
    m_titleL->setText(title);
    Accessibility::setDefaultName(this, title);
}

QString DropDownMenu::title() const
{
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
    const double arrowRight = bounds.width() - m_arrowSize.width() - 5;
    m_arrow->setFrame(QRectF(arrowRight, (bounds.height() - m_arrowSize.height()) / 2, m_arrowSize.width(),
                             m_arrowSize.height()));
    QRectF title = m_titleInsets.inset(QRectF(0, 0, arrowRight, bounds.height()));
    m_titleL->setFrame(title.width() > 0 ? title : QRectF());
}

void DropDownMenu::hideEvent(QHideEvent *event)
{
    ViewMixin<QAbstractButton>::hideEvent(event);
    close();
}

QList<Button *> DropDownMenu::optionButtons() const
{
    return m_list ? m_list->findChildren<Button *>(Qt::FindDirectChildrenOnly) : QList<Button *>();
}

void DropDownMenu::open()
{
    if (isOpen() || !m_dataSource)
        return;
    QWidget *host = Window::of(this);
    if (!host)
        host = window();
    if (host == this)
        return;

    auto *backdrop = new Button(host);
    backdrop->setAccessibleName(QStringLiteral("关闭"));
    backdrop->setGeometry(host->rect());
    connect(backdrop, &Button::clicked, this, &DropDownMenu::close);
    m_backdrop = backdrop;

    // What lies below the menu on its screen is dimmed while the list is open: the list
    // covers it on purpose.
    const QPointF below = mapTo(host, QPoint(0, 0)) + QPointF(0, layerBounds().height());
    const QRect span = ViewTree::screenSpanOf(this, host);
    auto *dim = new View(backdrop);
    dim->setUserInteractionEnabled(false);
    dim->setObjectName(QStringLiteral("dim"));
    dim->setBackgroundColor(QColor(0, 0, 0, 46));
    dim->setFrame(QRectF(span.x(), below.y(), span.width(), qMax(0.0, span.bottom() + 1 - below.y())));

    // The list lies on a card one pixel wider each side, whose border and shadow set it off
    // from whatever it covers.
    auto *card = new View(backdrop);
    card->setUserInteractionEnabled(false);
    card->setBackgroundColor(m_optionBackground);
    card->setCornerRadius(kCardRadius, ViewLayer::BottomLeft | ViewLayer::BottomRight);
    card->setBorder(kCardBorder, m_separatorColor.darker(115));
    card->setShadow(LayerShadow{Qt::black, 0.18, 6, QPointF(0, 2)});
    auto *list = new View(backdrop);
    list->setClipsToBounds(true);
    list->setCornerRadius(kCardRadius - kCardBorder, ViewLayer::BottomLeft | ViewLayer::BottomRight);
    list->setBackgroundColor(m_optionBackground);
    m_list = list;
    const int count = m_dataSource->numberOfOptionsInMenu(this);
    const double width = layerBounds().width();
    double y = 0;
    for (int i = 0; i < count; ++i) {
        const double height = m_dataSource->heightForOption(this, i);
        const QString title = m_dataSource->titleForOption(this, i);
        auto *option = new Button(list);
        option->setFrame(QRectF(0, y, width, height));
        option->setTitle(title);
        option->setFont(m_optionFont);
        option->setTitleColor(m_optionTextColor);
        option->setBackgroundColor(m_optionBackground);
        connect(option, &Button::clicked, this, [this, i, title] { choose(i, title); });
        if (i > 0) {
            auto *line = new View(list);
            line->setUserInteractionEnabled(false);
            line->setFrame(QRectF(0, y, width, 0.5));
            line->setBackgroundColor(m_separatorColor);
        }
        y += height;
    }
    const QPointF origin = mapTo(host, QPoint(0, 0)) + QPointF(0, layerBounds().height());
    const auto around = [origin, width](double height) {
        return QRectF(origin.x() - kCardBorder, origin.y(), width + 2 * kCardBorder, height + kCardBorder);
    };
    list->setFrame(QRectF(origin, QSizeF(width, 0)));
    card->setFrame(around(0));
    backdrop->show();
    card->show();
    list->show();
    Animation(kAnimationMs).frame(list, QRectF(origin, QSizeF(width, y))).frame(card, around(y)).start();
    turnArrow(180);
}

void DropDownMenu::close()
{
    if (!isOpen())
        return;
    m_backdrop->hide();
    m_backdrop->deleteLater();
    m_backdrop = nullptr;
    m_list = nullptr;
    turnArrow(0);
}

void DropDownMenu::choose(int index, const QString &title)
{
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
