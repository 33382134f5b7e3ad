/*
 * Hands the reuse identifier and parent to the base cell.
 */
#include "CollectionViewCell.h"

CollectionViewCell::CollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : ReusableCell(reuseIdentifier, parent)
{
}
