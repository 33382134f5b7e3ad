#include "ModalActivityIndicator.h"

#include "Accessibility.h"
#include "ActivityIndicator.h"
#include "Label.h"
#include "ViewLayer.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int BoxSide = 100;
constexpr int BoxTextWidth = 160;
constexpr int Padding = 12;
} // namespace

ModalActivityIndicator::ModalActivityIndicator(QWidget *view)
    : QWidget(view)
    , m_indicator(new ActivityIndicator(ActivityIndicator::Style::WhiteLarge, this))
    , m_label(new Label(this))
{
    Accessibility::install();
    m_label->setTextColor(Qt::white);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setNumberOfLines(0);
    QFont font = m_label->font();
    font.setPixelSize(14);
    m_label->setFont(font);
    view->installEventFilter(this);
    m_indicator->startAnimating();
}

ModalActivityIndicator *ModalActivityIndicator::show(QWidget *view, const QString &text)
{
    if (!view)
        return nullptr;
    ModalActivityIndicator *cover = of(view);
    if (!cover)
        cover = new ModalActivityIndicator(view);
    cover->setText(text);
    cover->layout();
    cover->QWidget::show();
    cover->raise();
    return cover;
}

bool ModalActivityIndicator::hide(QWidget *view)
{
    ModalActivityIndicator *cover = of(view);
    if (!cover)
        return false;
    cover->m_dismissed = true;
    cover->m_indicator->stopAnimating();
    cover->QWidget::hide();
    // It may be hidden from inside a handler that runs on it.
    cover->deleteLater();
    return true;
}

ModalActivityIndicator *ModalActivityIndicator::of(QWidget *view)
{
    if (!view)
        return nullptr;
    for (auto *cover : view->findChildren<ModalActivityIndicator *>(Qt::FindDirectChildrenOnly)) {
        if (!cover->m_dismissed)
            return cover;
    }
    return nullptr;
}

QString ModalActivityIndicator::text() const
{
    return m_label->text();
}

bool ModalActivityIndicator::isAnimating() const
{
    return m_indicator->isAnimating();
}

void ModalActivityIndicator::setText(const QString &text)
{
    m_label->setText(text);
    m_label->setVisible(!text.isEmpty());
    setAccessibleName(text);
}

QRect ModalActivityIndicator::boxRect() const
{
    QSize box(BoxSide, BoxSide);
    if (!m_label->text().isEmpty()) {
        const QSize text = m_label->sizeThatFits(QSize(BoxTextWidth, 0));
        box = QSize(qMax(BoxSide, text.width() + 2 * Padding), BoxSide + text.height());
    }
    QRect rect(QPoint(0, 0), box);
    rect.moveCenter(QRect(QPoint(0, 0), size()).center());
    return rect;
}

void ModalActivityIndicator::layout()
{
    if (QWidget *view = parentWidget())
        setGeometry(QRect(QPoint(0, 0), view->size()));
    const QRect box = boxRect();
    QRect spinner(QPoint(0, 0), m_indicator->size());
    spinner.moveCenter(QPoint(box.center().x(), box.top() + BoxSide / 2));
    m_indicator->setGeometry(spinner);
    m_label->setGeometry(box.left() + Padding, box.top() + BoxSide - Padding, box.width() - 2 * Padding,
                         box.bottom() + 1 - (box.top() + BoxSide - Padding) - Padding);
    update();
}

void ModalActivityIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A dim over the view, in its own rounded shape, sets the box off from what is waiting
    // below it: fields and buttons read as out of reach, behind the box, while the page keeps
    // its colours under the shade (a light veil washed it out).
    const ViewLayer *layer = parentWidget() ? ViewLayer::of(parentWidget()) : nullptr;
    const double radius = layer ? layer->cornerRadius() : 0;
    // Over a card (a rounded view) the shade is lighter, so the card keeps its white rather
    // than turning a flat grey, and the box alone says the form is busy.
    painter.setBrush(QColor(0, 0, 0, radius > 0 ? 84 : 150));
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    // Opaque: nothing of the form shows through the box.
    painter.setBrush(QColor(0x1c, 0x1c, 0x1e));
    painter.drawRoundedRect(boxRect(), 12, 12);
}

void ModalActivityIndicator::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void ModalActivityIndicator::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

bool ModalActivityIndicator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        layout();
    // A child added to the view later still lies under the cover.
    if (watched == parentWidget() && event->type() == QEvent::ChildAdded && !m_dismissed)
        raise();
    return QWidget::eventFilter(watched, event);
}
