#pragma once

#include "CollectionViewCell.h"
#include "Items.h"

class NVJHPropsButton;

// A prize of the turntable prize grid (and of the coin-exchange grid): one prop tile.
class NVJHTurnTableGiftCell : public CollectionViewCell
{
    Q_OBJECT
public:
    explicit NVJHTurnTableGiftCell(QWidget *parent = nullptr);

    static QString reuseIdentifier() { return QStringLiteral("NVJHTurnTableGiftCell"); }

    void binModel(const Items &item);
    NVJHPropsButton *cellBtn() const { return m_cellBtn; }

private:
    void drawIt();

    NVJHPropsButton *m_cellBtn;
};
