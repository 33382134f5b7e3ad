#pragma once

#include "CollectionViewCell.h"
#include "Items.h"

class CollectionView;
class NVJHPropsButton;

// A prize of the turntable prize grid (and of the coin-exchange grid): one prop tile.
class NVJHTurnTableGiftCell : public CollectionViewCell
{
    Q_OBJECT
public:
    explicit NVJHTurnTableGiftCell(QWidget *parent = nullptr);

    static QString reuseIdentifier() { return QStringLiteral("NVJHTurnTableGiftCell"); }
    // Makes grid a clear grid of these cells, itemSize each with no spacing, taking no selection.
    static void prepareGrid(CollectionView *grid, const QSizeF &itemSize);
    // A cell of grid showing item.
    static NVJHTurnTableGiftCell *dequeue(CollectionView *grid, const Items &item);

    void binModel(const Items &item);
    NVJHPropsButton *cellBtn() const { return m_cellBtn; }

private:
    void drawIt();

    NVJHPropsButton *m_cellBtn;
};
