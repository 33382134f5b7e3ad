#pragma once

#include "CollectionViewCell.h"
#include "Items.h"

class CollectionView;
class CollectionViewDataSource;
class NVJHPropsButton;

// A prize of the turntable prize grid (and of the coin-exchange grid): one prop tile.
class NVJHTurnTableGiftCell : public CollectionViewCell
{
    Q_OBJECT
public:
    // Laid out in the form (landscape or portrait) of its grid.
    explicit NVJHTurnTableGiftCell(bool landscape, QWidget *parent = nullptr);

    static QString reuseIdentifier() { return QStringLiteral("NVJHTurnTableGiftCell"); }
    // A new clear grid of these cells in parent, in the form given, itemSize each with no
    // spacing, taking no selection, its cells from dataSource. A pop-up drawn again at a new
    // scale makes a new grid: cells kept for reuse were made at the scale of the grid before.
    static CollectionView *makeGrid(QWidget *parent, bool landscape, const QSizeF &itemSize,
                                    CollectionViewDataSource *dataSource);
    // A cell of grid showing item.
    static NVJHTurnTableGiftCell *dequeue(CollectionView *grid, const Items &item);

    void binModel(const Items &item);
    NVJHPropsButton *cellBtn() const { return m_cellBtn; }

private:
    void drawIt(bool landscape);

    NVJHPropsButton *m_cellBtn;
};
