#pragma once

#include "NVDayWelfarePane.h"
#include "NVPorContentGiftCell.h"

// The portrait daily welfare pane (menu 9): coins, sign-ins, the luxury gift, recommended
// games and the coin shop.
class NVPorDayWelfareCell : public NVDayWelfarePane<NVPorContentGiftCell>
{
    Q_OBJECT
public:
    NVPorDayWelfareCell();

protected:
    void showRecordTexts(const NVMenuReplyModel &record) override;
};
