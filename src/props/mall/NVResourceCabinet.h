#pragma once

#include "NVResourcesPropsModel.h"
#include "NVTapGuard.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <memory>

class Button;
class Label;
class NVPropsPaneCell;
class NVResourceBtn;
class QWidget;

// What the two resource-store panes share: the four tier slots and which of them is
// selected, the action buttons of the selected tier, the free-activation countdowns and the
// claim. Each pane places the views and shows the selected tier's details its own way.
class NVResourceCabinet : public QObject
{
    Q_OBJECT
public:
    static constexpr int SlotCount = 4;

    // Where the action views go, in design units of their parent: the one button of an
    // active or bought tier, the price and the free button of a locked one, and its count.
    struct Places {
        QRectF single;
        QRectF price;
        QRectF free;
        QRectF count;
    };
    // Shows the details of the tier of a button that was just selected.
    using TierBlock = std::function<void(NVResourceBtn *button)>;

    explicit NVResourceCabinet(NVPropsPaneCell *pane);

    // Makes the action views in parent: titles and count at these sizes (design units).
    void drawActions(QWidget *parent, double titleSize, double countSize);
    // Appends a tier slot, hidden; the first one starts selected.
    void addTierButton(NVResourceBtn *button);
    void setPlaces(const Places &places) { m_places = places; }
    void setTierBlock(TierBlock block) { m_tierBlock = std::move(block); }

    // Shows the tiers of the record (the first four of a longer list), selects the slot
    // selected before (the first when the list no longer reaches it) and starts the free
    // activations' countdowns. False when there is no tier to show: every slot and action
    // view is hidden then and nothing stays selected.
    bool bind(const std::shared_ptr<NVResourcesPropsModel> &record);
    void tapResourcePropsView(NVResourceBtn *button);
    // Claims the selected tier when the button offers the claim, else asks the window to
    // order it (kind 7 with the tier record).
    void stateBtnClick();

    const QList<NVResourceBtn *> &welfarecellArray() const { return m_welfarecellArray; }
    const QList<NVResourceBtn *> &timecellArray() const { return m_timecellArray; }
    Button *stateBtn() const { return m_stateBtn; }
    Button *disableBtn() const { return m_disableBtn; }
    Label *countLabel() const { return m_countLabel; }
    // The selected tier; meaningful while hasSelection().
    const RPList &selectmodel() const { return m_selectmodel; }
    bool hasSelection() const { return m_hasSelection; }
    // A claim of "一键领取" is on its way.
    bool isClaiming() const { return m_claiming.isHeld(); }
    std::shared_ptr<NVResourcesPropsModel> model() const { return m_model; }

    // "11-" followed by the tier's id and title.
    static QString countdownKey(const RPList &tier);

private:
    void showActions(const RPList &tier);
    void hideActions();
    void place(QWidget *view, const QRectF &frame);
    void startCountdown(NVResourceBtn *button);
    void showCount(double remaining);
    void raise(qint64 kind, const QVariant &payload);

    NVPropsPaneCell *m_pane;
    QList<NVResourceBtn *> m_welfarecellArray;
    QList<NVResourceBtn *> m_timecellArray;
    Button *m_stateBtn = nullptr;
    Button *m_disableBtn = nullptr;
    Label *m_countLabel = nullptr;
    RPList m_selectmodel;
    bool m_hasSelection = false;
    NVTapGuard m_claiming;
    std::shared_ptr<NVResourcesPropsModel> m_model;
    Places m_places;
    TierBlock m_tierBlock;
};
