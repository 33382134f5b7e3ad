#pragma once

#include "DelegateRef.h"
#include "View.h"

#include <QColor>
#include <QList>
#include <QStringList>

class Button;
class TJTab;

class TJTabDelegate
{
public:
    virtual ~TJTabDelegate() = default;
    virtual void tab(TJTab *tab, int didSelectedItemNumber) = 0;
};

// A bordered strip of equally wide items, one of them selected. Item buttons carry the
// tags FirstItemTag + index; a tap selects the item and tells the delegate.
class TJTab : public View
{
    Q_OBJECT
public:
    static constexpr int FirstItemTag = 1000;

    TJTab(const QRectF &frame, double lineWidth, const QColor &lineColor, QWidget *parent = nullptr);

    // Items replace any earlier ones; each is width / count wide, separated by lines of the
    // strip's line width and colour.
    void setItemsWithTitle(const QStringList &titles, const QColor &normalItemColor, const QColor &selectItemColor,
                           const QColor &normalTitleColor, const QColor &selectTitleColor, double titleTextSize,
                           int selectItemNumber);
    // Selects item n without telling the delegate.
    void setTabStateIndex(int n);
    void clickedButton(Button *button);

    void setDelegate(TJTabDelegate *delegate) { m_delegate.reset(delegate); }
    TJTabDelegate *delegate() const { return m_delegate.get(); }

    double lineWidth() const { return m_lineWidth; }
    QColor lineColor() const { return m_lineColor; }
    QList<Button *> items() const { return m_items; }
    QList<View *> separators() const { return m_separators; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void selectTag(int tag);

    double m_lineWidth;
    QColor m_lineColor;
    QColor m_normalItemColor;
    QColor m_selectItemColor;
    QColor m_normalTitleColor;
    QColor m_selectTitleColor;
    DelegateRef<TJTabDelegate> m_delegate;
    QList<Button *> m_items;
    QList<View *> m_separators;
    // Draws the strip's border over its items, as a layer border stands above the sublayers.
    View *m_borderOverlay;
};
