/*
 * Builds the portrait gift window from a tab strip, a background panel and a content table, then
 * has the base window wire the menu to the content. The menu and content controllers are made on
 * first request and kept, so drawing and the base class work with the same objects. A tier chosen
 * in the content comes back through a block that stores it as the window's last index.
 */
#include "NVJHPorPropsGiftsView.h"

#include "Button.h"
#include "CollectionView.h"
#include "ImageView.h"
#include "Label.h"
#include "NVPorContentViewController.h"
#include "NVPorGiftMenuCell.h"
#include "NVPorGiftsMenuView.h"
#include "NVPropsStyle.h"
#include "TableView.h"

NVJHPorPropsGiftsView::NVJHPorPropsGiftsView()
    : NVJHPorPropsGiftsView(Art{QStringLiteral("NVFUNSDK.bundle/portrait/bg_supergifts"), 77})
{
}

NVJHPorPropsGiftsView::NVJHPorPropsGiftsView(const Art &art)
    : NVPropsGiftWindow(false)
    , m_art(art)
{
    // A virtual call from a constructor runs this class's drawIt, not a subclass's; a subclass
    // varies the panel through art, which is already stored here.
    drawIt();
}

void NVJHPorPropsGiftsView::drawIt()
{
    const Art &art = m_art;
    QWidget *strip = propsMenuView()->collectionView();
    strip->setParent(this);
    strip->setGeometry(frame(22, 42, 325, 36));
    // Qt hides a widget when it is given a new parent, so it has to be shown again.
    strip->show();
    // Made after the strip and before the content table, so it stacks above the one and below the
    // other.
    m_backBgView = new ImageView(art.background, this);
    m_backBgView->setUserInteractionEnabled(true);
    m_backBgView->setGeometry(frame(5, art.backgroundTop, 365, 520));
    TableView *contentTable = dataVC()->tableView();
    contentTable->setParent(this);
    contentTable->setGeometry(frame(0, 77, 375, 525));
    contentTable->show();
    // Just below the panel, on its left edge: further left it would hang off the screen.
    m_closeButton = makeCloseButton(this, QStringLiteral("NVFUNSDK.bundle/portrait/main_close_gift"),
                                    QRectF(5, art.backgroundTop + 520 + 14, 55, 42));
    wireMenuAndContent();
}

NVPropsTabMenu *NVJHPorPropsGiftsView::menu()
{
    return propsMenuView();
}

NVPropsContentController *NVJHPorPropsGiftsView::content()
{
    return dataVC();
}

NVPorGiftsMenuView *NVJHPorPropsGiftsView::propsMenuView()
{
    // The guarded pointer turns null if the menu is deleted, and the next call then builds a new
    // one.
    if (!m_propsMenuView) {
        m_propsMenuView = new NVPorGiftsMenuView;
        m_propsMenuView->setParent(this);
        CollectionView *collection = stripCollectionView(55, 36);
        collection->registerCell(QStringLiteral("NVPorGiftMenuCell"), [] { return new NVPorGiftMenuCell; });
        m_propsMenuView->setCollectionView(collection);
    }
    return m_propsMenuView;
}

NVPorContentViewController *NVJHPorPropsGiftsView::dataVC()
{
    if (!m_dataVC) {
        m_dataVC = new NVPorContentViewController;
        m_dataVC->setParent(this);
        // The block can outlive the window, so it checks a guarded pointer rather than holding
        // this.
        QPointer<NVJHPorPropsGiftsView> self(this);
        m_dataVC->setSelectBlock([self](qint64 index) {
            if (self)
                self->setLastindex(index);
        });
    }
    return m_dataVC;
}

