#pragma once

#include "NVJHMenuItem.h"
#include "NVRedlistData.h"
#include "TableViewCell.h"

class ImageView;
class Label;

// A tab of the landscape mall menu: the menu name on tab art and a red dot; the art of the
// lower tabs steps right along the panel's curve.
class NVJHPropsMenuCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit NVJHPropsMenuCell(const QString &reuseIdentifier = QStringLiteral("NVJHPropsMenuCell"));

    ImageView *bgImage() const { return m_bgImage; }
    Label *menuLabel() const { return m_menuLabel; }
    ImageView *hintImage() const { return m_hintImage; }

    void setListArray(const QList<NVRedlistItem> &list) { m_listArray = list; }
    void bindDta(const NVJHMenuItem &item, int row);
    void showSelected(bool selected);
    // Whether it wears the selected tab's art.
    bool showsSelected() const;

private:
    ImageView *m_bgImage;
    Label *m_menuLabel;
    ImageView *m_hintImage;
    QList<NVRedlistItem> m_listArray;
};
