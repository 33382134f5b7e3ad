#pragma once

#include "AttributedText.h"
#include "ImageView.h"
#include "NVPropsPaneEvent.h"
#include "NVResourcesPropsModel.h"
#include "NVTapGuard.h"

#include <QPointer>
#include <functional>
#include <optional>

class Button;
class Label;
class NVPropsPaneCell;
class ScrollView;

// One sponsor tier drawn on its background art: the descBg of a landscape column and of a
// portrait row, holding every view of the tier. It shows the tier's name, icon, rule, the
// props it gives at once and every day, and the buttons of its state; a locked tier with a
// free activation counts it down and asks for a reload when it runs out.
class NVSponsorTier : public ImageView
{
    Q_OBJECT
public:
    using TierBlock = std::function<void(const RPList &tier)>;

    // The portrait row adds plates behind the name and the icon.
    NVSponsorTier(bool landscape, QWidget *parent);
    ~NVSponsorTier() override;

    const RPList &model() const { return m_model; }
    // Binds a tier; its free countdown starts from free_times, or goes on from remaining
    // seconds when the tier is shown again.
    void setModel(const RPList &model, std::optional<double> remaining = std::nullopt);
    // A locked tier with free time left counts it down.
    static bool countsDown(const RPList &tier);

    // Kind 1 with the tier's ID when its free countdown ends.
    void setEventHandlerBlock(NVPaneEventBlock block) { m_eventHandlerBlock = std::move(block); }
    // The state button of an active or bought tier: claim it.
    void setEventpropsBlock(TierBlock block) { m_eventpropsBlock = std::move(block); }
    // The state button of a locked tier: activate it by an order.
    void setEventbuypropsBlock(TierBlock block) { m_eventbuypropsBlock = std::move(block); }

    // Hands a tier's claims, orders and reloads to the pane that shows it, under its menu.
    // One claim at a time goes out.
    void reportTo(NVPropsPaneCell *pane, NVPaneEventBlock send);
    bool isClaiming() const { return m_claiming.isHeld(); }

    ImageView *propsNameBg() const { return m_propsNameBg; }
    ImageView *propsImgBg() const { return m_propsImgBg; }
    Label *propsName() const { return m_propsName; }
    Label *ruleContent() const { return m_ruleContent; }
    ImageView *propsImg() const { return m_propsImg; }
    ScrollView *scrollView() const { return m_scrollView; }
    Label *getnowTitle() const { return m_getnowTitle; }
    Label *getnowDesc() const { return m_getnowDesc; }
    Label *getdayTitle() const { return m_getdayTitle; }
    Label *getdayDesc() const { return m_getdayDesc; }
    Button *stateBtn() const { return m_stateBtn; }
    Button *disableBtn() const { return m_disableBtn; }
    Label *countLabel() const { return m_countLabel; }

    // "名 * 1\n名 * 5": one line a prop, no break after the last.
    static QString listText(const QList<Items> &items);
    // The countdown key of a tier: "14-" with its ID and title.
    static QString countdownKey(const RPList &tier);

private:
    void drawIt();
    void showList(Label *title, Label *desc, const QString &titleText, const QList<Items> &items, double top);
    void showButtons();
    void startCountdown(double seconds);
    // Stops the countdown this view started last, unless another view has started that key since.
    void dropCountdown();
    void stateBtnClick();
    QRect frame(double x, double y, double width, double height) const;
    QFont font(const QString &name, double landscapeSize, double portraitSize) const;
    // The active button's title, sized to fit a button width design units wide.
    AttributedText stateTitle(const QString &text, double width) const;

    bool m_landscape;
    RPList m_model;
    NVPaneEventBlock m_eventHandlerBlock;
    TierBlock m_eventpropsBlock;
    TierBlock m_eventbuypropsBlock;
    QString m_countdownKey;
    NVTapGuard m_claiming;

    ImageView *m_propsNameBg = nullptr;
    ImageView *m_propsImgBg = nullptr;
    Label *m_propsName = nullptr;
    Label *m_ruleContent = nullptr;
    ImageView *m_propsImg = nullptr;
    ScrollView *m_scrollView = nullptr;
    Label *m_getnowTitle = nullptr;
    Label *m_getnowDesc = nullptr;
    Label *m_getdayTitle = nullptr;
    Label *m_getdayDesc = nullptr;
    Button *m_stateBtn = nullptr;
    Button *m_disableBtn = nullptr;
    Label *m_countLabel = nullptr;
};
