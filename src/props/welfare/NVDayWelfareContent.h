#pragma once

#include "CollectionViewDataSource.h"
#include "NVJHShopGiftModel.h"
#include "NVJHVoucherListModel.h"
#include "NVPropsPaneEvent.h"
#include "NVTapGuard.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>

class ActivityIndicator;
class Button;
class CollectionView;
class ImageView;
class Label;
class NVDayChildBtn;
class NVPropsPaneCell;
class TableView;

// What the daily welfare pane shows in both orientations: the coin balance, the rule
// button, the three sign-ins and the luxury gift along the progress track, and two tabs,
// recommended games and the coin shop. It lays itself out in its pane, asks the props
// service for the balance, steps, games and packs at every binding, claims the steps and
// confirms exchanges; the pane raises what it reports to the window.
class NVDayWelfareContent : public QObject,
                            public TableViewDataSource,
                            public TableViewDelegate,
                            public CollectionViewDataSource
{
    Q_OBJECT
public:
    // Lays the views out in pane (landscape or portrait layout); send raises the pane's events.
    NVDayWelfareContent(NVPropsPaneCell *pane, bool landscape, NVPaneEventBlock send);

    // The pane's title "Novu商城" (landscape: sized to the text at (30, 62)).
    static void showTitle(Label *titleLabel, bool landscape);
    // The pane's rule text in red, as high as it wraps in its width plus 5 points.
    static void showRule(Label *ruleLabel, bool landscape, const QString &rule);

    // Asks for the balance and steps, the games and the packs. The menu id is the payload of
    // the refresh after a claimed step (empty without a menu record).
    void bind(const QString &menuId);

    // A step's action: claims it when it is open, else shows its tip. One claim at a time, and
    // after a granted one none until the steps are shown again from the refresh.
    void subBtnClick(NVDayChildBtn *step);
    bool isClaiming() const { return m_claim.isHeld(); }
    // recordBtn shows the games, shopBtn the packs; any other sender changes nothing.
    void recordBtnClick(Button *sender);
    // ruleBtn's action.
    void voucherRuleClick();
    // Opens the exchange pop-up of the pack at row.
    void exchange(const NVJHShopGiftModel &pack);

    // Shows a coins reply: the balance and, with exactly four steps, every step. ticket is the
    // claim guard's when the coins were asked for.
    void showCoins(const QJsonValue &data, quint64 ticket = 0);
    // Shows the recommended games and the packs of a reply; an empty reply leaves the list empty.
    void showGames(const QList<NVJHVoucherListModel> &games);
    void showShop(const QList<NVJHShopGiftModel> &packs);

    ImageView *coinBg() const { return m_coinBg; }
    ImageView *coinBgLogo() const { return m_coinBgLogo; }
    Label *coinLabel() const { return m_coinLabel; }
    Button *ruleBtn() const { return m_ruleBtn; }
    ImageView *progressBg() const { return m_progressBg; }
    ImageView *progressImg() const { return m_progressImg; }
    const QList<NVDayChildBtn *> &numsArray() const { return m_numsArray; }
    Button *recordBtn() const { return m_recordBtn; }
    Button *shopBtn() const { return m_shopBtn; }
    CollectionView *collectionView() const { return m_collectionView; }
    TableView *tableView() const { return m_tableView; }
    // Turns from the request of the coins until their reply (or its failure).
    ActivityIndicator *loadingIndicator() const { return m_loading; }
    const QList<NVJHVoucherListModel> &listArray() const { return m_listArray; }
    const QList<NVJHShopGiftModel> &shopListArray() const { return m_shopListArray; }
    // Landscape only (nullptr in portrait).
    ImageView *shopBg() const { return m_shopBg; }
    ImageView *shoptopBg() const { return m_shoptopBg; }
    ImageView *recoTitleBg() const { return m_recoTitleBg; }
    ImageView *shopTitleBg() const { return m_shopTitleBg; }
    // Portrait only (nullptr in landscape).
    ImageView *voucherBg() const { return m_voucherBg; }

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAt(CollectionView *collectionView, const IndexPath &indexPath) override;

private:
    void drawIt();
    QRect frame(double x, double y, double width, double height) const;
    double s(double length) const;
    void setProgress(double width);
    void showStepTip(NVDayChildBtn *step);

    NVPropsPaneCell *m_pane;
    bool m_landscape;
    NVPaneEventBlock m_send;
    QString m_menuId;
    NVTapGuard m_claim;
    quint64 m_binds = 0; // binds so far; only the last one's replies are shown

    ImageView *m_coinBg = nullptr;
    ImageView *m_coinBgLogo = nullptr;
    Label *m_coinLabel = nullptr;
    Button *m_ruleBtn = nullptr;
    ImageView *m_progressBg = nullptr;
    ImageView *m_progressImg = nullptr;
    QList<NVDayChildBtn *> m_numsArray;
    Button *m_recordBtn = nullptr;
    Button *m_shopBtn = nullptr;
    CollectionView *m_collectionView = nullptr;
    TableView *m_tableView = nullptr;
    ActivityIndicator *m_loading = nullptr;
    ImageView *m_shopBg = nullptr;
    ImageView *m_shoptopBg = nullptr;
    ImageView *m_recoTitleBg = nullptr;
    ImageView *m_shopTitleBg = nullptr;
    ImageView *m_voucherBg = nullptr;
    QList<NVJHVoucherListModel> m_listArray;
    QList<NVJHShopGiftModel> m_shopListArray;
};
