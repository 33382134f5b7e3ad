#include "NVJHPropsGiftsView.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVJHGiftsMenuController.h"
#include "NVJHMenuSubView.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVJHPropsModel.h"
#include "NVJHRightBaseController.h"
#include "NVPropsStyle.h"
#include "TableView.h"

NVJHPropsGiftsView::NVJHPropsGiftsView()
    : NVJHPropsGiftsView(Art{QStringLiteral("NVFUNSDK.bundle/gifts/bg_supergifts"),
                             QStringLiteral("NVFUNSDK.bundle/gifts/main_close"), QPointF(577, 28)})
{
}

NVJHPropsGiftsView::NVJHPropsGiftsView(const Art &art)
    : NVPropsGiftWindow(true)
    , m_art(art)
{
    drawIt();
}

void NVJHPropsGiftsView::drawIt()
{
    const Art &art = m_art;
    m_backBgView = new ImageView(art.background, this);
    m_backBgView->setUserInteractionEnabled(true);
    m_backBgView->setGeometry(frame(78, 8, 570, 367));
    TableView *contentTable = rightDataVC()->tableView();
    contentTable->setParent(m_backBgView);
    contentTable->setGeometry(frame(25, 0, 545, 367));
    contentTable->show();
    // The column ends clear of the panel's lower-left corner ornament (whose top stands 334
    // below the panel's top): six tabs fill it, and a longer group scrolls inside it.
    TableView *menuTable = propsMenuVC()->tableView();
    menuTable->setParent(this);
    menuTable->setGeometry(frame(10, 80, 96, 8 + 334 - 4 - 80));
    menuTable->show();
    m_closeButton = makeCloseButton(this, art.close, QRectF(art.closeOrigin, QSizeF(60, 60)));
    wireMenuAndContent();
}

NVPropsTabMenu *NVJHPropsGiftsView::menu()
{
    return propsMenuVC();
}

NVPropsContentController *NVJHPropsGiftsView::content()
{
    return rightDataVC();
}

NVJHGiftsMenuController *NVJHPropsGiftsView::propsMenuVC()
{
    if (!m_propsMenuVC) {
        m_propsMenuVC = new NVJHGiftsMenuController;
        m_propsMenuVC->setParent(this);
    }
    return m_propsMenuVC;
}

NVJHRightBaseController *NVJHPropsGiftsView::rightDataVC()
{
    if (!m_rightDataVC) {
        m_rightDataVC = new NVJHRightBaseController;
        m_rightDataVC->setParent(this);
    }
    return m_rightDataVC;
}

ImageView *NVJHPropsGiftsView::bgImage()
{
    if (!m_bgImage) {
        m_bgImage = new ImageView;
        m_bgImage->setUserInteractionEnabled(true);
        m_bgImage->setParent(this);
        m_bgImage->hide();
    }
    return m_bgImage;
}

NVJHMenuSubView *NVJHPropsGiftsView::subMenuView()
{
    if (!m_subMenuView) {
        m_subMenuView = new NVJHMenuSubView(bgImage());
        QPointer<NVJHPropsGiftsView> self(this);
        m_subMenuView->setSelectBlock([self](int row) {
            if (!self || self->isClosed())
                return;
            // A tier of the shown menu, bound from what the window has, without a request.
            self->setLastindex(row);
            self->rightDataVC()->bindViewWithEvent(self->currentItem().menu_id, self->viewModel()->mDict(), row);
        });
    }
    return m_subMenuView;
}

void NVJHPropsGiftsView::bindViewWithItem(const NVJHMenuItem &item, const NVMenuTable &data, qint64 subViewIndex)
{
    const int id = item.menu_id.toInt();
    if (id >= 3 && id <= 5) {
        if (const auto record = menuRecord<NVJHPropsModel>(data, item.menu_id);
            record && !record->menu_info.list.isEmpty()) {
            // Refilled on every binding, so a tier bought or claimed shows its new state at once;
            // a reload of the same menu keeps the tier the player picked.
            if (lastMenu().menu_id != item.menu_id)
                subMenuView()->setMenuInfoModel(record->menu_info, item, 0);
            else if (subMenuView()->menuInfo().list.isEmpty())
                // Drawn again at a new scale: the tiers marked afresh, at the one the player picked.
                subMenuView()->setMenuInfoModel(record->menu_info, item, int(lastindex()));
            else
                subMenuView()->refill(record->menu_info);
            setSubMenuViewWithItem(item, record->menu_info);
        }
    } else {
        bgImage()->hide();
        propsMenuVC()->setCoveredArea({});
        setLastindex(0);
    }
    NVPropsGiftWindow::bindViewWithItem(item, data, subViewIndex);
}

void NVJHPropsGiftsView::setSubMenuViewWithItem(const NVJHMenuItem &item, const Menu_Info &menuInfo)
{
    ImageView *holder = bgImage();
    if (!item.isExpand) {
        holder->hide();
        propsMenuVC()->setCoveredArea({});
        if (lastMenu().menu_id != item.menu_id)
            setLastindex(0);
        return;
    }
    // Hangs from the tapped tab, overlapping it by 5, cut at the window's bottom edge.
    const double top = item.touchRect.bottom() - NVPropsStyle::scale(true, 5);
    const double room = height() - top;
    const double rows = NVPropsStyle::scale(true, 30) * double(menuInfo.list.size());
    const double tall = room > rows ? rows : room;
    holder->setGeometry(QRect(frame(18, 0, 78, 0).x(), int(top), frame(18, 0, 78, 0).width(), int(tall)));
    subMenuView()->setGeometry(QRect(0, 0, holder->width(), holder->height()));
    subMenuView()->show();
    holder->setImageName(NVPropsStyle::usesDiscountArt(item.menu_id)
                             ? QStringLiteral("NVFUNSDK.bundle/gifts/bg_dis_expand")
                             : QStringLiteral("NVFUNSDK.bundle/gifts/bg_expand"));
    holder->setVisible(true);
    holder->raise();
    TableView *column = propsMenuVC()->tableView();
    propsMenuVC()->setCoveredArea(holder->geometry().translated(-column->pos()));
}
