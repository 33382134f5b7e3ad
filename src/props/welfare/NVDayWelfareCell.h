#pragma once

#include "NVDayWelfarePane.h"
#include "NVRightViewCell.h"

// The landscape daily welfare pane (menu 9): coins, sign-ins, the luxury gift, recommended
// games and the coin shop.
class NVDayWelfareCell : public NVDayWelfarePane<NVRightViewCell>
{
    Q_OBJECT
public:
    NVDayWelfareCell();

protected:
    void showRecordTexts(const NVMenuReplyModel &record) override;
};
