/*
 * Shows one child page at a time above a row of buttons, one for each tab. Pages, items and
 * buttons are parallel lists under the same index, but the buttons and the page's place in the
 * content area exist only once loadView() has run. A click goes through setSelectedIndex(), which
 * swaps the pages and ends in layout(), where the bar, the content area and the selected page get
 * their geometry. The controller's own appearance calls are passed on to the selected page alone.
 */
#include "TabBarController.h"

#include "Button.h"
#include "NavigationController.h"
#include "PointScale.h"
#include "View.h"

namespace {
constexpr double kImageTitleGap = 2;
} // namespace

TabBarController::TabBarController(QObject *parent)
    : ViewController(parent)
{
}

void TabBarController::addTab(ViewController *page, const TabBarItem &item)
{
    if (!page)
        return;
    addChildViewController(page);
    m_pages.append(page);
    m_items.append(item);
    // A push or pop can change what isTabBarHidden() answers, so the bar and the content are laid
    // out again.
    if (auto *navigation = qobject_cast<NavigationController *>(page))
        connect(navigation, &NavigationController::stackChanged, this, [this] { layout(); });
    // Before the view is loaded there is no bar to hold a button; loadView() makes one for each
    // tab added so far.
    if (isViewLoaded())
        m_buttons.append(makeButton(int(m_pages.size()) - 1));
    if (m_selected < 0)
        setSelectedIndex(0);
    else
        layout();
}

QList<ViewController *> TabBarController::viewControllers() const
{
    QList<ViewController *> pages;
    // Pages that are gone are skipped, so a position in the result need not match a tab index.
    for (const auto &page : m_pages) {
        if (page)
            pages.append(page);
    }
    return pages;
}

ViewController *TabBarController::selectedViewController() const
{
    return m_selected >= 0 && m_selected < m_pages.size() ? m_pages.at(m_selected).data() : nullptr;
}

void TabBarController::setSelectedIndex(int index)
{
    if (index < 0 || index >= m_pages.size() || index == m_selected)
        return;
    ViewController *from = selectedViewController();
    ViewController *to = m_pages.at(index);
    // Set after the old page was fetched and before the appearance calls, so code run from those
    // already sees the new selection.
    m_selected = index;
    if (!to) {
        layout();
        return;
    }
    const bool onScreen = isVisible();
    if (from && onScreen)
        from->viewWillDisappear(false);
    if (isViewLoaded()) {
        QWidget *page = to->view();
        page->setParent(m_content);
        if (onScreen)
            to->viewWillAppear(false);
        // Shown before the old page is hidden, which keeps the content area from standing empty
        // between the two steps.
        page->show();
        if (from && from->isViewLoaded())
            from->view()->hide();
    }
    if (from && onScreen)
        from->viewDidDisappear(false);
    if (onScreen)
        to->viewDidAppear(false);
    restyleButtons();
    layout();
}

View *TabBarController::tabBar()
{
    // Called for its effect: it loads the view if needed, and that creates the bar.
    view();
    return m_bar;
}

QList<Button *> TabBarController::tabButtons()
{
    view();
    return m_buttons;
}

bool TabBarController::isTabBarHidden() const
{
    auto *navigation = qobject_cast<NavigationController *>(selectedViewController());
    // The root of a stack keeps the bar whatever its own flag says; only a page pushed on top of
    // it can hide the bar.
    if (!navigation || navigation->viewControllers().size() < 2)
        return false;
    ViewController *top = navigation->topViewController();
    return top && top->hidesBottomBarWhenPushed();
}

void TabBarController::setBarBackgroundColor(const QColor &color)
{
    m_barColor = color;
    if (m_bar)
        m_bar->setBackgroundColor(color);
}

void TabBarController::setBarShadowColor(const QColor &color)
{
    m_shadowColor = color;
    if (m_shadow)
        m_shadow->setBackgroundColor(color);
}

void TabBarController::setTintColor(const QColor &color)
{
    m_tint = color;
    restyleButtons();
}

void TabBarController::setUnselectedItemTintColor(const QColor &color)
{
    m_unselectedTint = color;
    restyleButtons();
}

QWidget *TabBarController::loadView()
{
    auto *root = new View;
    m_content = new View(root);
    m_bar = new View(root);
    m_bar->setBackgroundColor(m_barColor);
    m_shadow = new View(m_bar);
    m_shadow->setBackgroundColor(m_shadowColor);
    for (int i = 0; i < m_pages.size(); ++i)
        m_buttons.append(makeButton(i));
    // Only the selected page is attached here; the others follow in setSelectedIndex() when they
    // are chosen.
    if (ViewController *selected = selectedViewController()) {
        selected->view()->setParent(m_content);
        selected->view()->show();
    }
    restyleButtons();
    return root;
}

Button *TabBarController::makeButton(int index)
{
    const TabBarItem &item = m_items.at(index);
    auto *button = new Button(m_bar);
    button->setTitle(item.title);
    PointScale::setFont(button, 12, QFont::Normal, m_scale);
    button->setImageScale(m_scale);
    button->setImage(item.image);
    button->setImage(item.selectedImage, Button::Selected);
    button->setTitleColor(m_unselectedTint);
    // The captured index stays right because tabs are only appended.
    connect(button, &Button::clicked, this, [this, index] { setSelectedIndex(index); });
    button->show();
    return button;
}

void TabBarController::restyleButtons()
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_buttons.at(i)->setTitleColor(m_unselectedTint, Button::Normal);
        m_buttons.at(i)->setTitleColor(m_tint, Button::Selected);
        m_buttons.at(i)->setSelected(i == m_selected);
    }
}

void TabBarController::setScalesWithWindow(bool scales)
{
    m_scalesWithWindow = scales;
    if (!scales)
        m_scale = 1;
    layout();
}

int TabBarController::barHeight() const
{
    return qRound(BarHeight * m_scale);
}

void TabBarController::viewWillLayoutSubviews()
{
    layout();
}

void TabBarController::layout()
{
    if (!m_bar)
        return;
    if (m_scalesWithWindow) {
        // Has to come before barHeight() is read below, which multiplies by it.
        m_scale = PointScale::of(view());
        // The buttons' titles and images alike.
        PointScale::applyFonts(m_bar, m_scale);
    }
    const QRect all = view()->rect();
    const bool hidden = isTabBarHidden();
    const int height = barHeight();
    const int barTop = all.height() - height;
    m_bar->setGeometry(0, barTop, all.width(), height);
    m_bar->setVisible(!hidden);
    m_shadow->setGeometry(0, 0, all.width(), 1);
    // With a view 800 high and a bar of 50, the content gets 750, or all 800 while the bar is
    // hidden.
    m_content->setGeometry(0, 0, all.width(), hidden ? all.height() : qMax(0, barTop));
    if (ViewController *selected = selectedViewController())
        selected->view()->setGeometry(m_content->rect());
    if (m_buttons.isEmpty())
        return;
    // Kept fractional so that the buttons fill the whole width: three across 400 start at 0,
    // 133.33 and 266.67. Each begins one pixel down, below the shadow line.
    const double width = double(all.width()) / m_buttons.size();
    for (int i = 0; i < m_buttons.size(); ++i) {
        Button *button = m_buttons.at(i);
        button->setFrame(QRectF(i * width, 1, width, height - 1));
        button->layoutButtonWithEdgeInsetsStyle(0, kImageTitleGap * m_scale);
    }
}

void TabBarController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Laid out first, so the page has its size by the time it is told that it will appear.
    layout();
    if (ViewController *selected = selectedViewController())
        selected->viewWillAppear(animated);
}

void TabBarController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    if (ViewController *selected = selectedViewController())
        selected->viewDidAppear(animated);
}

void TabBarController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    if (ViewController *selected = selectedViewController())
        selected->viewWillDisappear(animated);
}

void TabBarController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    if (ViewController *selected = selectedViewController())
        selected->viewDidDisappear(animated);
}
