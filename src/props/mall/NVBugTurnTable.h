#pragma once

#include "Items.h"
#include "NVBugTurnTableModel.h"
#include "NVPropsPaneEvent.h"
#include "NVTurnTableGiftView.h"

#include <QObject>
#include <QPointer>
#include <memory>

class Button;
class ImageView;
class Label;
class NVEventHandleViewModel;
class NVPieceTurnView;
class NVPropsPaneCell;
class NVTurnTableRun;
class ScrollView;

// The online-time turntable (menu 15) as both of its pane classes show it: the rule rows
// with their claim buttons, the draws left, the wheel with the rare prize in its hub and
// the draw button. A draw runs a 32-move highlight round the wheel and then shows the
// prizes in the prize pop-up, whose "再抽一次" draws again; closing the pop-up gives the
// draw button back and plays the mail bar three times. The landscape and portrait panes
// differ only in where things go and how they read.
class NVBugTurnTable : public QObject
{
    Q_OBJECT
public:
    // Where the orientation's views go: the landscape pane's content image, or the portrait
    // pane's bottom plate (which then holds the tip and the mail bar).
    struct Frame {
        QWidget *contentImage = nullptr;
        QWidget *bottomPlate = nullptr;
    };

    static constexpr int StopTime = 31;
    static constexpr qint64 TickMs = 10;
    static constexpr int MailFills = 3;
    static constexpr qint64 MailFillMs = 500;

    NVBugTurnTable(NVPropsPaneCell *pane, NVEventHandleViewModel *handleModel, const Frame &frame);
    ~NVBugTurnTable() override;

    // The record to bind for a binding with menuId: menu 15's, else nullptr.
    static std::shared_ptr<NVBugTurnTableModel> record(const QString &menuId, const NVMenuTable &data);
    // Binds the menu-15 record: texts, pieces, hub, rule rows. Without prizes the wheel side
    // is hidden and the answer is false: the pane shows its activity-ended line instead.
    bool bind(const std::shared_ptr<NVBugTurnTableModel> &model);

    void lotteryBtnClick();
    void loadlotteryActionData();
    void lotteryAction();
    void animationMail(int count);
    void tapCenterImg();

    ImageView *turnableBg() const { return m_turnableBg; }
    ImageView *welfare_numsBg() const { return m_welfare_numsBg; }
    Label *welfare_nums() const { return m_welfare_nums; }
    ImageView *buggiftBg() const { return m_buggiftBg; }
    Label *bugGiftTitle() const { return m_bugGiftTitle; }
    ScrollView *scrollView() const { return m_scrollView; }
    Label *bugGiftTips() const { return m_bugGiftTips; }
    ImageView *mailBg() const { return m_mailBg; }
    ImageView *progressBg() const { return m_progressBg; }
    Label *mailTips() const { return m_mailTips; }
    Button *lotteryBtn() const { return m_lotteryBtn; }
    ImageView *centerMasking() const { return m_centerMasking; }
    ImageView *centerImg() const { return m_centerImg; }
    const QList<NVPieceTurnView *> &welfarecellArray() const { return m_welfarecellArray; }
    const QList<Items> &tempGiftArray() const { return m_tempGiftArray; }
    NVTurnTableGiftView *popView() const { return m_popView; }
    std::shared_ptr<NVBugTurnTableModel> model() const { return m_model; }
    bool isRunning() const;

private:
    void drawIt(const Frame &frame);
    void drawWheel();
    void endRun();
    // The prize pop-up; with an owner its close and draw-again blocks reach that pane.
    static NVTurnTableGiftView *showPrizes(const QList<Items> &prizes, NVBugTurnTable *owner);
    void setDrawing(bool drawing);
    void showFirstClaimableRule();
    double s(double length) const;
    // A length the layout gives in points, scaled like the design units.
    double pt(double length) const;
    QRectF frame(double x, double y, double width, double height) const;

    NVPropsPaneCell *m_pane;
    NVEventHandleViewModel *m_handleModel;
    bool m_landscape;
    // The wheel's size against its art's, so that it stands inside the pane's plate.
    double m_wheelZoom = 1;
    ImageView *m_turnableBg;
    ImageView *m_welfare_numsBg;
    Label *m_welfare_nums;
    ImageView *m_buggiftBg;
    Label *m_bugGiftTitle;
    ScrollView *m_scrollView;
    Label *m_bugGiftTips;
    ImageView *m_mailBg;
    ImageView *m_progressBg;
    Label *m_mailTips;
    Button *m_lotteryBtn;
    ImageView *m_centerMasking;
    ImageView *m_centerPropsBg;
    ImageView *m_centerImg;
    QList<NVPieceTurnView *> m_welfarecellArray;
    QList<Items> m_tempGiftArray;
    std::shared_ptr<NVTurnTableRun> m_startTimer;
    std::shared_ptr<NVBugTurnTableModel> m_model;
    QPointer<NVTurnTableGiftView> m_popView;
    bool m_requesting = false;
};
