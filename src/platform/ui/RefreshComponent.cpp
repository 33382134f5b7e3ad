#include "RefreshComponent.h"

#include "ActivityIndicator.h"
#include "Label.h"
#include "PointScale.h"
#include "ScrollView.h"

#include <QEvent>

RefreshComponent::RefreshComponent(QWidget *parent)
    : View(parent)
    , m_label(new Label(this))
    , m_spinner(new ActivityIndicator(ActivityIndicator::Style::Gray, this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setAlignment(Qt::AlignCenter);
    PointScale::setFont(m_label, 14);
    m_label->setTextColor(QColor(0x66, 0x66, 0x66));
}

int RefreshComponent::defaultHeight()
{
    // Points, as the lists it heads and ends.
    return 54;
}

void RefreshComponent::attach(ScrollView *scrollView)
{
    m_scrollView = scrollView;
    setParent(scrollView);
    m_scale = PointScale::of(scrollView);
    PointScale::applyFonts(m_label, m_scale);
    resize(scrollView->width(), heightForScale(m_scale));
    connect(scrollView, &ScrollView::didScroll, this, [this] { place(); });
    connect(scrollView, &ScrollView::contentSizeChanged, this, [this] { place(); });
    scrollView->installEventFilter(this);
    attached();
    place();
    show();
    raise();
}

bool RefreshComponent::eventFilter(QObject *watched, QEvent *event)
{
    // Compared as an object, and only for a resize: the scroll view owns this strip and sends
    // it events (a leave, a hide) while part-way through its destructor, when it is no longer
    // a ScrollView.
    if (event->type() == QEvent::Resize && watched == parent()) {
        followScale();
        place();
    }
    return View::eventFilter(watched, event);
}

void RefreshComponent::followScale()
{
    const double scale = PointScale::of(m_scrollView);
    if (scale == m_scale)
        return;
    m_scale = scale;
    PointScale::applyFonts(m_label, scale);
    const int delta = heightForScale(scale) - height();
    resize(width(), height() + delta);
    if (delta != 0)
        heightChanged(delta);
}

void RefreshComponent::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    layoutContent();
}

// The spinner sits left of the title, or in the middle when no title shows.
void RefreshComponent::layoutContent()
{
    m_label->setGeometry(rect());
    const int side = height() / 2;
    const bool titled = !m_label->isHidden() && !m_label->text().isEmpty();
    const int x = titled ? width() / 2 - m_label->sizeHint().width() / 2 - side - side / 3 : (width() - side) / 2;
    m_spinner->setGeometry(x, (height() - side) / 2, side, side);
}

void RefreshComponent::setTitle(const QString &title, State state)
{
    m_titles.insert(state, title);
    if (state == m_state) {
        m_label->setText(title);
        layoutContent();
    }
}

void RefreshComponent::setStateLabelHidden(bool hidden)
{
    m_label->setHidden(hidden);
    layoutContent();
}

void RefreshComponent::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    m_label->setText(m_titles.value(state));
    if (state == Refreshing)
        m_spinner->startAnimating();
    else
        m_spinner->stopAnimating();
    layoutContent();
    emit stateChanged(state);
}

void RefreshComponent::runBlock()
{
    if (m_block)
        m_block();
}
