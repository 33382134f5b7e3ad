#pragma once

#include "Items.h"
#include "NVTurnTablePropsModel.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QSizeF>
#include <memory>

class Button;
class ImageView;
class Label;
class NVEventHandleViewModel;
class NVPieceTurnView;
class NVPropsPaneCell;
class NVTurnTableRun;
class TextView;

// What the welfare and the super turntable panes share in both orientations: the wheel of
// eight prizes with the hub prize and its tip, the draw-count badge, the rule box, the one-
// and five-draw buttons and the draw itself. It lives in its pane cell and puts its views
// there; the cell keeps its own base views (rule tip, daily gift, the activity-ended line).
//
// A draw: the buttons go dead, the service is asked for prizes, the highlight runs round the
// wheel (16 moves for one draw, 24 for five, ending on the special piece), then the buttons
// come back, the window is told to refresh (kind 1) and the prizes of the reply show in the
// prize pop-up. A refused or failed draw, or a reply without prizes, shows its message and
// gives the buttons back at once. A run outlives its pane: closing the window mid-run still
// shows the prizes.
class NVTurnTablePane : public QObject
{
    Q_OBJECT
public:
    // What differs between the two turntables.
    struct Kind {
        QString drawPath;
        qint64 popUpType = 0;
        QString wheelArt;
        QString hubArt;
        QPointF hubOrigin; // the hub frame's place on the wheel, in units of the wheel's art
        QSizeF ruleTextBuilt;
        QSizeF ruleTextBound; // landscape: its height caps the rules'; portrait's is 100
        bool banner = false;  // the landscape banner over the content image
    };
    // The wheel's part of a menu record.
    struct Menu {
        QString menuId;
        QString title;
        QString ruleContent;
        qint64 count = 0;
        QList<Items> items;
        Items hubPrize;
    };
    enum class DrawState { Idle, Requesting, Running };

    static constexpr qint64 DrawTickMs = 60;
    // The rule box's border, inside which its rules scroll.
    static constexpr double BoxBorder = 8;
    static constexpr int OneDrawStop = 15;
    static constexpr int FiveDrawStop = 23;

    // The welfare and the super turntable's.
    static Kind welfare();
    static Kind superTurnTable();

    // contentImage is the landscape base's content image, nullptr in portrait.
    NVTurnTablePane(NVPropsPaneCell *cell, NVEventHandleViewModel *handleModel, ImageView *contentImage,
                    Kind kind = welfare());
    ~NVTurnTablePane() override;

    // Builds and places every view; the cell calls it once after its base's.
    virtual void drawIt();
    // Binds menu 12's record and answers it; nullptr (the pane unchanged) for any other menu.
    std::shared_ptr<NVTurnTablePropsModel> bind(const QString &menuId, const NVMenuTable &data);

    void lotteryOneBtnClick();
    void lotteryFiveBtnClick();
    // The hub prize's tip bubble, beside the hub.
    void tapCenterImg();

    // The last menu bound had no prizes: the pane shows the activity-ended line instead.
    bool isEnded() const { return m_ended; }
    DrawState drawState() const { return m_drawState; }
    // The prizes of the last successful draw reply.
    const QList<Items> &tempGiftArray() const { return m_tempGiftArray; }
    const QList<NVPieceTurnView *> &welfarecellArray() const { return m_pieces; }
    ImageView *turnableBg() const { return m_turnableBg; }
    ImageView *floatImg() const { return m_floatImg; }
    ImageView *advertBg() const { return m_advertBg; }
    ImageView *welfare_numsBg() const { return m_welfareNumsBg; }
    Label *welfare_nums() const { return m_welfareNums; }
    ImageView *welfareBg() const { return m_welfareBg; }
    Label *giftTitle() const { return m_giftTitle; }
    TextView *giftContent() const { return m_giftContent; }
    Button *lotteryBtnOne() const { return m_lotteryBtnOne; }
    Button *lotteryBtnfive() const { return m_lotteryBtnfive; }
    ImageView *centerMasking() const { return m_centerMasking; }
    ImageView *centerPropsBg() const { return m_centerPropsBg; }
    ImageView *centerImg() const { return m_centerImg; }

protected:
    // Shows the menu's wheel, or hides it when the menu has no prizes; false then.
    bool bindMenu(const Menu &menu);
    // The views shown and hidden with the wheel.
    virtual QList<QWidget *> wheelViews() const;

    NVPropsPaneCell *cell() const { return m_cell; }
    NVEventHandleViewModel *handleModel() const { return m_handleModel; }
    bool isLandscape() const { return m_landscape; }
    ImageView *contentImage() const { return m_contentImage; }
    double s(double length) const;
    // A length the layout gives in points, scaled like the design units.
    double pt(double length) const;
    QRect frame(double x, double y, double width, double height) const;
    // The wheel's size against its art's, and a length of the art in pixels.
    double wheelZoom() const;
    double w(double length) const;
    // The rule box's left edge in pixels.
    double ruleBoxLeft() const;
    double ruleBoxWidth() const;
    void showHubTip(QWidget *tapped, const Items &prize);

private:
    void draw(const QString &turnTime, int stopValue);
    void lotteryActionWithStopTime(int stopValue);
    void setDrawState(DrawState state);
    void showPieceTip(NVPieceTurnView *piece);
    Button *lotteryButton(const QString &title);
    void placeTexts();
    void fitRules(int width, double room);

    QPointer<NVPropsPaneCell> m_cell;
    NVEventHandleViewModel *m_handleModel;
    ImageView *m_contentImage;
    Kind m_kind;
    bool m_landscape;
    QString m_menuId;
    bool m_ended = false;
    Items m_hubPrize;
    DrawState m_drawState = DrawState::Idle;
    QList<Items> m_tempGiftArray;
    std::shared_ptr<NVTurnTableRun> m_startTimer;
    QList<NVPieceTurnView *> m_pieces;

    ImageView *m_turnableBg = nullptr;
    ImageView *m_floatImg = nullptr;
    ImageView *m_advertBg = nullptr;
    ImageView *m_welfareNumsBg = nullptr;
    Label *m_welfareNums = nullptr;
    ImageView *m_welfareBg = nullptr;
    Label *m_giftTitle = nullptr;
    TextView *m_giftContent = nullptr;
    Button *m_lotteryBtnOne = nullptr;
    Button *m_lotteryBtnfive = nullptr;
    ImageView *m_centerMasking = nullptr;
    ImageView *m_centerPropsBg = nullptr;
    ImageView *m_centerImg = nullptr;
};
