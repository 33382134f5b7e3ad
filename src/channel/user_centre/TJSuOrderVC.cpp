/*
 * Adds a navigation-bar button to the shared reservation list, leading to the player's own
 * reservations. The base class loads and shows the rows.
 */
#include "TJSuOrderVC.h"

#include "Button.h"
#include "Font.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "TJEndpoints.h"
#include "TJSuMyOrderVC.h"
#include "View.h"

TJSuOrderVC::TJSuOrderVC(QObject *parent)
    : TJSuOrderListVC(QStringLiteral("游戏预约"), TJEndpoints::Sdkhome_bookinglist, parent)
{
}

void TJSuOrderVC::viewDidLoad()
{
    TJSuOrderListVC::viewDidLoad();
    auto *holder = new View;
    // The holder takes its size from the button, so navBtn() must already have its frame; the
    // first call makes it.
    holder->setFrame(QRectF(QPointF(0, 0), navBtn()->size()));
    navBtn()->setParent(holder);
    // Qt hides a widget when setParent is called, so it has to be shown again.
    navBtn()->show();
    navigationItem()->setRightView(holder);
}

Button *TJSuOrderVC::navBtn()
{
    // m_navBtn is a QPointer: if the button is destroyed it becomes null, and the next call makes
    // a new one without a holder.
    if (!m_navBtn) {
        auto *button = new Button;
        button->setFrame(QRectF(0, 0, 80, 25));
        button->setTitle(QStringLiteral("我的预约"));
        button->setFont(Font::systemFontOfSize(14, QFont::Medium));
        button->setTitleColor(QColor(0x33, 0x33, 0x33));
        connect(button, &Button::clicked, this, &TJSuOrderVC::goToMyOrderVc);
        m_navBtn = button;
    }
    return m_navBtn;
}

void TJSuOrderVC::goToMyOrderVc()
{
    // The list is created only when there is a navigation controller to take it.
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(new TJSuMyOrderVC, true);
}
