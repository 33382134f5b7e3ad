#pragma once

#include "CollectionViewDataSource.h"
#include "CollectionViewDelegate.h"
#include "NVPropsTabMenu.h"

#include <QPointer>

#include "CollectionView.h"
class NVPorMenuTabCell;

// A tab strip of the portrait windows. Its collection view is built by the window that owns
// it, with the strip's tab class registered; a tapped tab scrolls to about the middle of the
// strip, which shows whole tabs only, with a chevron at an end past which it holds more.
class NVPorMenuStrip : public NVPropsTabMenu, public CollectionViewDataSource, public CollectionViewDelegate
{
    Q_OBJECT
public:
    QString tabClass() const { return m_tabClass; }

    void setCollectionView(CollectionView *collectionView);
    CollectionView *collectionView() const { return m_collectionView; }
    NVPorMenuTabCell *cellAt(int item) const;
    QList<ShownTab> shownTabs() const override;

    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAt(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didSelectItemAt(CollectionView *collectionView, const IndexPath &indexPath) override;
    // Scrolls the tab at index to about the middle, as a tap on it does.
    void scrollToTab(int index, bool animated);

protected:
    explicit NVPorMenuStrip(const QString &tabClass);
    QWidget *loadView() override;
    void reloadTabs() override;
    void showSelected(int index) override;
    void bringIntoView(int index) override;

private:
    // Keeps the strip's tabs whole between the bands of its chevrons when it scrolls.
    void showWholeTabs();

    QString m_tabClass;
    QPointer<CollectionView> m_collectionView;
};
