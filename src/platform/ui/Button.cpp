#include "Button.h"

#include "Accessibility.h"
#include "TextBlock.h"

#include <QEvent>
#include <QPainter>
#include <QtMath>

Button::Button(QWidget *parent)
    : QAbstractButton(parent)
{
    Accessibility::install();
    setFocusPolicy(Qt::NoFocus);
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

void Button::setTitleColor(const QColor &color, State state)
{
    m_titleColor.insert(state, color);
    update();
}

void Button::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void Button::setSelected(bool selected)
{
    m_selected = selected;
    shownStateChanged();
}

Button::State Button::state() const
{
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
    return pick(m_title);
}

QColor Button::currentTitleColor() const
{
    const QColor c = pick(m_titleColor);
    return c.isValid() ? c : QColor(Qt::white);
}

QSize Button::sizeHint() const
{
    return QSize(44, 44);
}

QSize Button::sizeThatFits() const
{
    const QSize title = TextBlock::measure(currentTitle(), font(), -1, 1);
    const QSizeF image = pick(m_image).size();
    QSize fit(title.width() + qCeil(image.width()), qMax(title.height(), qCeil(image.height())));
    return fit.expandedTo(pick(m_background).size().toSize());
}

void Button::sizeToFit()
{
    resize(sizeThatFits());
}

void Button::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_backgroundColor.alpha() > 0)
        painter.fillRect(rect(), m_backgroundColor);
    const Image background = pick(m_background);
    if (!background.isNull())
        background.paint(painter, rect());
    const Image image = pick(m_image);
    if (!image.isNull()) {
        QSizeF size = image.size().scaled(QSizeF(width(), height()), Qt::KeepAspectRatio);
        if (image.size().width() <= width() && image.size().height() <= height())
            size = image.size();
        QRectF target(QPointF(0, 0), size);
        target.moveCenter(QRectF(rect()).center());
        image.paint(painter, target);
    }
    const QString text = currentTitle();
    if (!text.isEmpty()) {
        painter.setPen(currentTitleColor());
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
    }
}
