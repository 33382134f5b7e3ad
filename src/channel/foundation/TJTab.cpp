/*
 * Lays out a row of equal buttons with separator lines and keeps one of them coloured as selected.
 * Each button carries its position as a tag, and both a tap and a selection from code go through
 * the same repainting by tag; only a tap goes on to the delegate. The border is drawn a second
 * time by an overlay that has to stay above the buttons, whose backgrounds would otherwise cover
 * it.
 */
#include "TJTab.h"

#include "Button.h"
#include "Font.h"

namespace {
const char *const kTagProperty = "tag";
}

TJTab::TJTab(const QRectF &frame, double lineWidth, const QColor &lineColor, QWidget *parent)
    : View(parent)
    , m_lineWidth(lineWidth)
    , m_lineColor(lineColor)
    , m_borderOverlay(new View(this))
{
    // A resize event may already arrive from here and uses the overlay, which is why the overlay
    // is created in the initializer list.
    setFrame(frame);
    setClipsToBounds(true);
    setBorder(lineWidth, lineColor);
    m_borderOverlay->setBorder(lineWidth, lineColor);
    // The overlay covers the whole strip, so it must let taps through to the buttons below.
    m_borderOverlay->setUserInteractionEnabled(false);
    m_borderOverlay->setFrame(QRectF(QPointF(), boundsSize()));
    m_borderOverlay->show();
}

void TJTab::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    m_borderOverlay->setFrame(QRectF(QPointF(), boundsSize()));
}

void TJTab::setItemsWithTitle(const QStringList &titles, const QColor &normalItemColor, const QColor &selectItemColor,
                              const QColor &normalTitleColor, const QColor &selectTitleColor, double titleTextSize,
                              int selectItemNumber)
{
    // Kept because each later selection repaints the items with these colours.
    m_normalItemColor = normalItemColor;
    m_selectItemColor = selectItemColor;
    m_normalTitleColor = normalTitleColor;
    m_selectTitleColor = selectTitleColor;

    qDeleteAll(m_items);
    m_items.clear();
    qDeleteAll(m_separators);
    m_separators.clear();
    // Without titles the strip is left empty, and the division by their count below is not
    // reached.
    if (titles.isEmpty())
        return;

    const QSizeF size = boundsSize();
    const double itemWidth = size.width() / titles.size();
    for (int i = 0; i < titles.size(); ++i) {
        auto *item = new Button(this);
        item->setFrame(QRectF(i * itemWidth, 0, itemWidth, size.height()));
        item->setTitle(titles.at(i));
        item->setFont(Font::systemFontOfSize(titleTextSize));
        item->setProperty(kTagProperty, FirstItemTag + i);
        const bool selected = i == selectItemNumber;
        item->setTitleColor(selected ? selectTitleColor : normalTitleColor);
        item->setBackgroundColor(selected ? selectItemColor : normalItemColor);
        connect(item, &Button::clicked, this, [this, item] { clickedButton(item); });
        item->show();
        m_items.append(item);
    }
    for (int i = 0; i + 1 < titles.size(); ++i) {
        auto *line = new View(this);
        // Centred on the boundary between two items: with a strip 300 wide, three titles and a
        // line width of 2, the items start at 0, 100 and 200 and the lines cover 99 to 101 and 199
        // to 201.
        line->setFrame(QRectF(itemWidth * (i + 1) - m_lineWidth / 2, 0, m_lineWidth, size.height()));
        line->setBackgroundColor(m_lineColor);
        line->show();
        m_separators.append(line);
    }
    // New children are stacked on top of older ones, so the overlay has to be raised after each
    // rebuild.
    m_borderOverlay->raise();
}

// Repaints all items, so the earlier selection clears itself. A tag that no item carries, such as
// 999 for index -1, leaves nothing selected.
void TJTab::selectTag(int tag)
{
    for (Button *item : std::as_const(m_items)) {
        const bool selected = item->property(kTagProperty).toInt() == tag;
        item->setTitleColor(selected ? m_selectTitleColor : m_normalTitleColor);
        item->setBackgroundColor(selected ? m_selectItemColor : m_normalItemColor);
    }
}

void TJTab::clickedButton(Button *button)
{
    if (!button)
        return;
    const int tag = button->property(kTagProperty).toInt();
    selectTag(tag);
    if (TJTabDelegate *delegate = m_delegate.get())
        delegate->tab(this, tag - FirstItemTag);
}

void TJTab::setTabStateIndex(int n)
{
    selectTag(FirstItemTag + n);
}
