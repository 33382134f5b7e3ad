/*
 * Stores what one bar entry shows and emits changed() only when a setter really alters a value;
 * the view setters share replace(), which retires the old view.
 */
#include "NavigationItem.h"

NavigationItem::NavigationItem(QObject *parent)
    : QObject(parent)
{
}

// A view destroyed elsewhere has already cleared its QPointer, so delete then gets null.
NavigationItem::~NavigationItem()
{
    delete m_titleView;
    delete m_leftView;
    delete m_rightView;
}

void NavigationItem::replace(QPointer<QWidget> &slot, QWidget *view)
{
    if (slot == view)
        return;
    if (slot) {
        // Hidden at once, because deleteLater() acts only when control returns to the event loop.
        slot->hide();
        slot->deleteLater();
    }
    slot = view;
    if (view)
        view->hide();
    emit changed();
}

void NavigationItem::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit changed();
}

void NavigationItem::setTitleView(QWidget *view)
{
    replace(m_titleView, view);
}

void NavigationItem::setLeftView(QWidget *view)
{
    replace(m_leftView, view);
}

void NavigationItem::setRightView(QWidget *view)
{
    replace(m_rightView, view);
}

void NavigationItem::setContentWidth(double points)
{
    if (points == m_contentWidth)
        return;
    m_contentWidth = points;
    emit changed();
}

void NavigationItem::setHidesBackButton(bool hides)
{
    if (hides == m_hidesBackButton)
        return;
    m_hidesBackButton = hides;
    emit changed();
}
