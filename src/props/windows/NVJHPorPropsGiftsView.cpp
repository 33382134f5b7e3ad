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
    : NVPropsGiftWindow(false)
{
    drawIt();
}

void NVJHPorPropsGiftsView::drawIt()
{
    QWidget *strip = propsMenuView()->collectionView();
    strip->setParent(this);
    strip->setGeometry(frame(22, 42, 325, 36));
    strip->show();
    m_backBgView = new ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/bg_supergifts"), this);
    m_backBgView->setUserInteractionEnabled(true);
    m_backBgView->setGeometry(frame(5, 77, 365, 520));
    TableView *contentTable = dataVC()->tableView();
    contentTable->setParent(this);
    contentTable->setGeometry(frame(0, 77, 375, 525));
    contentTable->show();
    m_closeButton = new Button(this);
    m_closeButton->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/portrait/main_close_gift"));
    m_closeButton->setAccessibleName(QStringLiteral("关闭"));
    // Just below the panel.
    m_closeButton->setGeometry(frame(-5, 77 + 520 + 14, 55, 42));
    connect(m_closeButton, &QAbstractButton::clicked, this, [this] { closeClick(); });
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
    if (!m_propsMenuView) {
        m_propsMenuView = new NVPorGiftsMenuView;
        m_propsMenuView->setParent(this);
        CollectionViewFlowLayout layout;
        layout.scrollDirection = CollectionViewFlowLayout::ScrollDirection::Horizontal;
        layout.itemSize = QSizeF(NVPropsStyle::scale(false, 55), NVPropsStyle::scale(false, 36));
        layout.minimumLineSpacing = 2;
        layout.minimumInteritemSpacing = 0;
        auto *collection = new CollectionView(layout);
        collection->setBackgroundColor(Qt::transparent);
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
        QPointer<NVJHPorPropsGiftsView> self(this);
        m_dataVC->setSelectBlock([self](qint64 index) {
            if (self)
                self->setLastindex(index);
        });
    }
    return m_dataVC;
}

void NVJHPorPropsGiftsView::placeVersionLabel(Label *label)
{
    const int w = int(NVPropsStyle::scale(false, 60));
    const int h = int(NVPropsStyle::scale(false, 15));
    label->setGeometry(QRect(width() - int(NVPropsStyle::scale(false, 70)), height() - h, w, h));
}
