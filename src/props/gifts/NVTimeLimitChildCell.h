#pragma once

#include "NVJHOptionalGiftView.h"
#include "NVPropsPaneEvent.h"
#include "NVTimeLimitGiftModel.h"
#include "TableViewCell.h"

#include <QPointer>
#include <functional>

class Button;
class ImageView;
class Label;
class NVJHFixButton;
class View;

// One pack of the time-limited gifts, in either orientation: its name, a strip of slots
// (the props it gives and, for a pack with a choice, the optional slots the player fills
// from its pool of optional props) and the buy button. The choices live in the pack record:
// each pick goes to selectBlock with the pack, and the pane binds the rows again.
class NVTimeLimitChildCell : public TableViewCell
{
    Q_OBJECT
public:
    // The pack's titled band above its card, in design units.
    static constexpr double HeadHeight = 20;
    // Laid out in the form of the window its list is in (landscape or portrait).
    explicit NVTimeLimitChildCell(bool landscape);

    void binData(const TLList &listModel);
    const TLList &listModel() const { return m_listModel; }

    // The optional props still free to pick, and those picked, in the order picked.
    QList<Optional_Gift> optionalArray() const;
    QList<Optional_Gift> chooseModelArray() const;

    // Gets the pack with its choices after each pick.
    std::function<void(const TLList &)> selectBlock;
    NVPaneEventBlock eventHandlerBlock;
    // The view a landscape row shows its tips in (the pane).
    void setTipHost(QWidget *host) { m_tipHost = host; }

    void clickFixedBtn(NVJHFixButton *tile);
    void buyBtnClick();

    bool isLandscape() const { return m_landscape; }
    ImageView *bgPorView() const { return m_bgPorView; }
    // The landscape row's card, under the row as the portrait row's background is.
    ImageView *bgLandView() const { return m_bgLandView; }
    ImageView *titleBgImage() const { return m_titleBgImage; }
    Label *giftNameLabel() const { return m_giftNameLabel; }
    Button *buyBtn() const { return m_buyBtn; }
    View *fixView() const { return m_fixView; }
    // The slots in order; the plus sign after the fixed ones.
    QList<NVJHFixButton *> tiles() const;
    ImageView *addImage() const;
    // The chooser open for this row, if any.
    NVJHOptionalGiftView *propsView() const { return m_propsView; }

    // The optional slots of a pack the player fills: optional_num, at most one a prop of its pool.
    static qsizetype optionalSlots(const TLList &pack);
    // "good_id|mid|mid…" of a pack and its picks in the order picked.
    static QString remarks(const TLList &pack, const QList<Optional_Gift> &chosen);

private:
    void drawIt();
    QRectF frame(double x, double y, double width, double height) const;
    double s(double x) const;
    void showTip(NVJHFixButton *tile);
    void openChooser(qint64 tag);
    void choose(const QString &goodId, qint64 tag, Optional_Gift prop);
    // The row of an open props window that shows the pack now (a visible one first), or nullptr.
    static NVTimeLimitChildCell *rowShowing(const QString &goodId);
    QWidget *tipHost(NVJHFixButton *tile) const;

    bool m_landscape;
    TLList m_listModel;
    ImageView *m_bgPorView;
    ImageView *m_bgLandView;
    ImageView *m_titleBgImage;
    Label *m_giftNameLabel;
    Button *m_buyBtn;
    View *m_fixView;
    QPointer<NVJHOptionalGiftView> m_propsView;
    QPointer<QWidget> m_tipHost;
};
