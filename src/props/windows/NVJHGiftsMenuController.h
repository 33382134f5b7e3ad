#pragma once

#include "NVJHGiftMenuCell.h"
#include "NVPropsTabColumn.h"

// The tab column of the landscape gift and discount windows. A tap on the selected tab
// opens or closes it, a tap on another tab opens that one; an open tab tells the window
// where it stands (touchRect) so the second-level menu hangs below it.
class NVJHGiftsMenuController : public NVPropsTabColumn<NVJHGiftMenuCell>
{
    Q_OBJECT
public:
    NVJHGiftsMenuController();

    // Whether the selected tab is open.
    bool isExpand() const;

    void didSelectRowAt(TableView *tableView, const IndexPath &indexPath) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;

    // Where the open second-level menu lies, in the column's coordinates; empty when none is
    // open. The red dots of the tabs under it stay hidden.
    void setCoveredArea(const QRect &area);

private:
    bool isHintCovered(const NVJHGiftMenuCell *cell, int row);
    bool isTabCovered(const NVJHGiftMenuCell *cell, int row);
    bool isUnderCoveredArea(const QWidget *part, int row);

    QRect m_coveredArea;
};
