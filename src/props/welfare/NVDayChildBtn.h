#pragma once

#include "Button.h"
#include "NVJHShopCoinModel.h"

#include <functional>

class ImageView;
class Label;

// A step of the daily welfare pane's progress: the gift art over a status plate with its
// text. Steps 0 to 2 are the sign-ins, step 3 the luxury gift.
class NVDayChildBtn : public Button
{
    Q_OBJECT
public:
    // The width of one sign-in on the 265 design-unit track.
    static constexpr double StepWidth = 265.0 / 3.0;
    static constexpr double TrackWidth = 265.0;

    // Laid out in the form (landscape or portrait) of the window it is in.
    NVDayChildBtn(QWidget *parent, bool landscape);

    // Shows the status (0 not open, 1 claimable, 2 claimed) of the step at index and reports
    // the width of the progress it stands for; any other status changes nothing.
    void getGiftStauts(qint64 status, int index);

    // 10 + the step's index: 13 is the luxury gift.
    int tag = 0;
    NVJHShopCoinModel coinModel;
    // The pane's progress callback: a width in design units.
    std::function<void(double width)> getProgressBlocks;

    ImageView *giftBg() const { return m_giftBg; }
    ImageView *statusBg() const { return m_statusBg; }
    Label *statusLabel() const { return m_statusLabel; }
    // The seal over a claimed step's gift, shown only at status 2.
    ImageView *doneMark() const { return m_doneMark; }

private:
    void drawIt();

    bool m_landscape;
    ImageView *m_giftBg;
    ImageView *m_statusBg;
    Label *m_statusLabel;
    ImageView *m_doneMark;
};
