/*
 * Assembles the landscape mall window on a single panel image that carries the sash, the tab
 * table, the pane table and the close button. The constructor calls drawIt(), which fetches both
 * controllers through their lazy getters, moves their tables onto the panel and wires them
 * together last. Later only the panel's picture changes, through showMenuArt().
 */
#include "NVJHPropsMallView.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVJHPropsMenuController.h"
#include "NVPropsMallRightBaseController.h"
#include "TableView.h"
#include "Value.h"

NVJHPropsMallView::NVJHPropsMallView()
    : NVPropsMallWindow(true)
{
    drawIt();
}

void NVJHPropsMallView::drawIt()
{
    m_backBgView = new ImageView(QStringLiteral("NVFUNSDK.bundle/mall/bgcon_supermall"), this);
    m_backBgView->setUserInteractionEnabled(true);
    m_backBgView->setGeometry(frame(0, 0, 667, 375));
    // Made before the tables are moved in, so it stays beneath them: the tab column overlaps it
    // from y 215 down to 326.
    m_sash = new ImageView(QStringLiteral("NVFUNSDK.bundle/mall/image_sash"), m_backBgView);
    m_sash->setGeometry(frame(48, 215, 190, 160));
    TableView *menuTable = propsMenuVC()->tableView();
    menuTable->setParent(m_backBgView);
    menuTable->setGeometry(frame(28, 66, 75, 260));
    // Qt hides a widget when its parent changes, so each table has to be shown again after
    // setParent().
    menuTable->show();
    TableView *contentTable = rightDataVC()->tableView();
    contentTable->setParent(m_backBgView);
    contentTable->setGeometry(frame(105, 0, 562, 375));
    contentTable->show();
    m_closeButton = makeCloseButton(m_backBgView, QStringLiteral("NVFUNSDK.bundle/mall/main_close"),
                                    QRectF(539, 30, 60, 60));
    wireMenuAndContent();
}

NVPropsTabMenu *NVJHPropsMallView::menu()
{
    return propsMenuVC();
}

NVPropsContentController *NVJHPropsMallView::content()
{
    return rightDataVC();
}

// Creates the controller on first use and returns the same one afterwards, so a repeated drawIt()
// would move the existing table instead of making a second one.
NVJHPropsMenuController *NVJHPropsMallView::propsMenuVC()
{
    if (!m_propsMenuVC) {
        m_propsMenuVC = new NVJHPropsMenuController;
        m_propsMenuVC->setParent(this);
    }
    return m_propsMenuVC;
}

NVPropsMallRightBaseController *NVJHPropsMallView::rightDataVC()
{
    if (!m_rightDataVC) {
        m_rightDataVC = new NVPropsMallRightBaseController;
        m_rightDataVC->setParent(this);
    }
    return m_rightDataVC;
}

void NVJHPropsMallView::showMenuArt(const NVJHMenuItem &item, const NVMenuTable &)
{
    switch (Value::integerValue(item.menu_id)) {
    case 14:
        m_backBgView->setImageName(QStringLiteral("NVFUNSDK.bundle/mall/bgcon_sponsovipr"));
        break;
    case 15:
        m_backBgView->setImageName(QStringLiteral("NVFUNSDK.bundle/mall/bgcon_bugturnable"));
        break;
    // Also puts the common panel back when the player leaves menu 14 or 15.
    default:
        m_backBgView->setImageName(QStringLiteral("NVFUNSDK.bundle/mall/bgcon_supermall"));
        break;
    }
}
