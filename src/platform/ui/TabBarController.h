#pragma once

#include "ViewController.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

class Button;
class View;

// What a tab shows in the bar: its title and its images when not selected and selected.
struct TabBarItem {
    QString title;
    QString image;
    QString selectedImage;
};

// Pages side by side under a bar of tabs at the bottom; one page shows at a time. The pages
// are children of this controller. The bar hides while the selected page is a navigation
// stack whose top controller hides the bottom bar when pushed.
class TabBarController : public ViewController
{
    Q_OBJECT
public:
    explicit TabBarController(QObject *parent = nullptr);

    // Adds page as the next tab, with the item its button shows.
    void addTab(ViewController *page, const TabBarItem &item);
    QList<ViewController *> viewControllers() const;
    TabBarItem tabBarItem(int index) const { return m_items.value(index); }

    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    ViewController *selectedViewController() const;

    // The bar and its buttons, in tab order (made with the view).
    View *tabBar();
    QList<Button *> tabButtons();
    bool isTabBarHidden() const;

    // White by default; the shadow is the line above the bar; the tint colours the selected title,
    // the unselected tint the others.
    void setBarBackgroundColor(const QColor &color);
    void setBarShadowColor(const QColor &color);
    void setTintColor(const QColor &color);
    QColor tintColor() const { return m_tint; }
    void setUnselectedItemTintColor(const QColor &color);
    QColor unselectedItemTintColor() const { return m_unselectedTint; }

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    static constexpr int BarHeight = 49;
    // For tabs of screens that grow with their window: the bar, its titles and images grow
    // with them (BarHeight points at the window's point scale).
    void setScalesWithWindow(bool scales);
    // The bar's height in pixels now.
    int barHeight() const;

protected:
    QWidget *loadView() override;
    void viewWillLayoutSubviews() override;

private:
    Button *makeButton(int index);
    void restyleButtons();
    void layout();

    QList<QPointer<ViewController>> m_pages;
    QList<TabBarItem> m_items;
    QList<Button *> m_buttons;
    int m_selected = -1;
    View *m_content = nullptr;
    View *m_bar = nullptr;
    View *m_shadow = nullptr;
    QColor m_barColor = Qt::white;
    QColor m_shadowColor = QColor(0xb2, 0xb2, 0xb2);
    QColor m_tint = QColor(0x00, 0x7a, 0xff);
    QColor m_unselectedTint = QColor(0x99, 0x99, 0x99);
    bool m_scalesWithWindow = false;
    // Pixels a point at the last layout.
    double m_scale = 1;
};
