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
    // Laid out in the form (landscape or portrait) of its grid.
    explicit NVJHTurnTableGiftCell(bool landscape, QWidget *parent = nullptr);

    static QString reuseIdentifier() { return QStringLiteral("NVJHTurnTableGiftCell"); }
    // Makes grid a clear grid of these cells in the form given, itemSize each with no spacing,
    // taking no selection.
    static void prepareGrid(CollectionView *grid, bool landscape, const QSizeF &itemSize);
    // A cell of grid showing item.
    static NVJHTurnTableGiftCell *dequeue(CollectionView *grid, const Items &item);

    void binModel(const Items &item);
    NVJHPropsButton *cellBtn() const { return m_cellBtn; }

private:
    void drawIt(bool landscape);

    NVJHPropsButton *m_cellBtn;
};
