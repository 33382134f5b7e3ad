#pragma once

#include "NVSuperTurnTableModel.h"
#include "NVTapGuard.h"
#include "NVTurnTablePane.h"

// The super turntable: the welfare turntable's wheel and draw with a centre prize in the hub
// and once more beside a track that fills with the draws made towards it. Tapping the prize
// beside the track claims it (the service decides whether it may be taken) and refreshes the
// menu; tapping it in the hub shows its tip. The track lies along the top of the rule box in
// landscape and stands upright beside the wheel in portrait, filling from the bottom, with its
// count turned to run along it.
class NVSuperTurnTablePane : public NVTurnTablePane
{
    Q_OBJECT
public:
    static constexpr double TrackLength = 146;

    NVSuperTurnTablePane(NVPropsPaneCell *cell, NVEventHandleViewModel *handleModel, ImageView *contentImage);

    void drawIt() override;
    // Binds menu 13's record and answers it; nullptr (the pane unchanged) for any other menu.
    std::shared_ptr<NVSuperTurnTableModel> bind(const QString &menuId, const NVMenuTable &data);
    // Claims the centre prize; one claim at a time, and after a granted one none until the
    // menu is bound again.
    void tapCenterGift();
    bool isClaiming() const { return m_claim.isHeld(); }

    // The filled part of the track, in design units: used over target of its length, full at
    // or past the target, empty for a target of 0.
    static double fillLength(qint64 used, qint64 target);

    ImageView *centerGift() const { return m_centerGift; }
    ImageView *centerGiftSeat() const { return m_centerGiftSeat; }
    ImageView *progressBg() const { return m_progressBg; }
    ImageView *progress() const { return m_progress; }
    Label *progressLabel() const { return m_progressLabel; }

protected:
    QList<QWidget *> wheelViews() const override;

private:
    void setProgress(qint64 used, qint64 target);
    // The seat of the centre prize beside the track, lit once the track is full.
    void showSeat(bool lit);

    QString m_centreMid;
    NVTapGuard m_claim;
    ImageView *m_progressBg = nullptr;
    ImageView *m_progress = nullptr;
    Label *m_progressLabel = nullptr;
    ImageView *m_centerGift = nullptr;
    ImageView *m_centerGiftSeat = nullptr;
};
