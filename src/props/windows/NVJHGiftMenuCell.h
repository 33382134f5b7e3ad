#pragma once

#include "NVJHMenuItem.h"
#include "NVRedlistData.h"
#include "TableViewCell.h"

class ImageView;
class Label;

// A tab of the landscape gift and discount menus: the menu name on tab art, a red dot,
// and for menus 3, 4 and 5 an arrow that says whether the second-level menu is open. Every
// tab of a window wears the window's one art, the menu art or the discount art.
class NVJHGiftMenuCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit NVJHGiftMenuCell(const QString &reuseIdentifier = QStringLiteral("NVJHGiftMenuCell"));

    ImageView *bgImage() const { return m_bgImage; }
    Label *menuLabel() const { return m_menuLabel; }
    ImageView *hintImage() const { return m_hintImage; }
    const NVJHMenuItem &itemCell() const { return m_itemCell; }
    bool isExpand() const { return m_isExpand; }

    void setListArray(const QList<NVRedlistItem> &list) { m_listArray = list; }
    // The discount art rather than the menu art, for every tab of the window alike.
    void setDiscountLook(bool discount) { m_discountLook = discount; }
    void bindDta(const NVJHMenuItem &item, int row);
    // The selected or the unselected art.
    void showSelected(bool selected);
    // Whether it wears the selected tab's art.
    bool showsSelected() const;
    void changeExpandImg(bool expand);
    // Hides the red dot while the open second-level menu lies over it (only its edge would
    // peek out beside the menu); shows it again as the red list says once uncovered. With
    // tabCovered the whole tab hides: the menu lies over part of it, and what peeked out below
    // the menu would read as a tab cut short.
    void setHintCovered(bool covered, bool tabCovered = false);
    bool isHintCovered() const { return m_hintCovered; }
    bool isTabCovered() const { return m_tabCovered; }
    // The arrow image the label ends with; empty for menus without a second level.
    QString arrowImage() const;

private:
    void showName();
    // The name's font, smaller where the name and its arrow would reach the tab's sides.
    void fitName();

    ImageView *m_bgImage;
    Label *m_menuLabel;
    ImageView *m_hintImage;
    QList<NVRedlistItem> m_listArray;
    NVJHMenuItem m_itemCell;
    bool m_isExpand = false;
    bool m_discountLook = false;
    bool m_hintCovered = false;
    bool m_tabCovered = false;
};
