#pragma once

#include "View.h"

#include <QColor>
#include <QFont>
#include <QPointer>

class Button;
class Label;
class NavigationItem;

// The bar at the top of a navigation controller: the top controller's title (or title view)
// centred, its left view (or the back button) and its right view at the edges, over the bar
// tint with a hairline along the bottom.
class NavigationBar : public View
{
    Q_OBJECT
public:
    explicit NavigationBar(QWidget *parent = nullptr);

    // Shows item; canGoBack lets the back button stand in for a missing left view.
    void showItem(NavigationItem *item, bool canGoBack);
    NavigationItem *item() const { return m_item; }

    void setBarTintColor(const QColor &color) { setBackgroundColor(color); }
    QColor barTintColor() const { return backgroundColor(); }
    void setTitleColor(const QColor &color);
    QColor titleColor() const { return m_titleColor; }
    void setTitleFont(const QFont &font);
    QFont titleFont() const;
    // The hairline along the bottom edge; transparent for none.
    void setShadowColor(const QColor &color);
    QColor shadowColor() const { return m_shadowColor; }
    // The art of the back button, named as images are.
    void setBackButtonImage(const QString &name);
    QString backButtonImage() const { return m_backImage; }

    // What the bar shows now.
    QString title() const;
    QWidget *titleView() const;
    QWidget *leftView() const;
    QWidget *rightView() const;
    Button *backButton() const { return m_back; }

    // 44 points.
    static int defaultHeight();
    // Pixels a point, for a bar heading screens that grow with their window: its height,
    // margins, title and item views follow (1: a point a pixel).
    void setPointScale(double scale);
    double pointScale() const { return m_scale; }
    // The bar's height at its scale.
    int barHeight() const;

signals:
    void backTapped();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintContent(QPaintEvent *event) override;

private:
    void refresh();
    void layoutItems();
    void borrow(QWidget *view);

    QPointer<NavigationItem> m_item;
    bool m_canGoBack = false;
    Label *m_titleLabel;
    Button *m_back;
    QString m_backImage;
    QColor m_titleColor = Qt::black;
    QColor m_shadowColor = QColor(0, 0, 0, 77);
    QList<QPointer<QWidget>> m_shown;
    double m_scale = 1;
    // The title's font in points.
    QFont m_titleFont;
};
