#pragma once

#include "ReusableCell.h"

// One item of a collection view. It draws nothing of its own for its state: a subclass
// shows selection in selectedChanged(), which also runs when the collection view moves the
// selection to another item.
class CollectionViewCell : public ReusableCell
{
    Q_OBJECT
public:
    explicit CollectionViewCell(const QString &reuseIdentifier = {}, QWidget *parent = nullptr);
};
