#pragma once

#include "NVJHPropsMenuCell.h"
#include "NVPropsTabColumn.h"

// The tab column of the landscape mall window.
class NVJHPropsMenuController : public NVPropsTabColumn<NVJHPropsMenuCell>
{
    Q_OBJECT
public:
    NVJHPropsMenuController();

    void didSelectRowAt(TableView *tableView, const IndexPath &indexPath) override;
};
