#include "NVDayWelfareContent.h"

#include "ActivityIndicator.h"
#include "Button.h"
#include "CollectionView.h"
#include "EdgeFade.h"
#include "ImageView.h"
#include "KroSafe.h"
#include "Label.h"
#include "NVDayChildBtn.h"
#include "NVFloatTipView.h"
#include "NVGiftButtonStyle.h"
#include "NVJHExchangeGiftView.h"
#include "NVJHPorPropsGiftsView.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVJHShopGiftCoinCell.h"
#include "NVJHVoucherRuleView.h"
#include "NVPropsPaneCell.h"
#include "NVPropsStyle.h"
#include "NVPropsTabBand.h"
#include "NVRightViewCell.h"
#include "NVScale.h"
#include "NVVoucherRecommendCell.h"
#include "Record.h"
#include "StatusToast.h"
#include "TableView.h"

namespace {
// Design units under a tab's list where its chevron stands, below the rows it cuts.
constexpr double CueBand = 12;

const QString kGifts = QStringLiteral("NVFUNSDK.bundle/gifts/");
const QString kPortrait = QStringLiteral("NVFUNSDK.bundle/portrait/");
constexpr int kSteps = 4;
constexpr int kLuxuryTag = 13;

// The frames and art of the two tabs, the chosen one larger.
struct TabLook {
    QRectF recordFrame;
    QString recordArt;
    QRectF shopFrame;
    QString shopArt;
    QRectF recoTitle; // landscape title art inside each tab
    QRectF shopTitle;
};

TabLook tabLook(bool landscape, bool shop)
{
    const QRectF large(30, 2, 72, 18);
    const QRectF small(25, 2, 55, 15);
    if (landscape && !shop)
        return {{130, 180, 130, 30}, kGifts + "btn_shop_select", {260, 182, 105, 25}, kGifts + "btn_shop_normal", large, small};
    if (landscape)
        return {{130, 182, 105, 25}, kGifts + "btn_shop_normal", {235, 180, 130, 30}, kGifts + "btn_shop_select", small, large};
    if (!shop)
        return {{30, 85, 100, 58}, kPortrait + "btn_reco_select", {118, 85, 100, 58}, kPortrait + "btn_shop_normal", {}, {}};
    return {{18, 85, 100, 58}, kPortrait + "btn_reco_normal", {104, 85, 100, 58}, kPortrait + "btn_shop_select", {}, {}};
}

} // namespace

NVDayWelfareContent::NVDayWelfareContent(NVPropsPaneCell *pane, bool landscape, NVPaneEventBlock send)
    : QObject(pane)
    , m_pane(pane)
    , m_landscape(landscape)
    , m_send(std::move(send))
{
    drawIt();
}

QRect NVDayWelfareContent::frame(double x, double y, double width, double height) const
{
    return NVPropsStyle::frame(m_landscape, x, y, width, height);
}

double NVDayWelfareContent::s(double length) const
{
    return NVPropsStyle::scale(m_landscape, length);
}

void NVDayWelfareContent::drawIt()
{
    const bool l = m_landscape;
    m_coinBg = new ImageView(kGifts + "bg_coin_frame.png", m_pane);
    m_coinBg->setGeometry(l ? frame(380, 70, 110, 25) : frame(230, 70, 110, 25));
    m_coinBgLogo = new ImageView(kGifts + "bg_coinlogo.png", m_pane);
    m_coinBgLogo->setGeometry(l ? frame(370, 70, 25, 25) : frame(220, 70, 25, 25));
    m_coinLabel = NVPropsStyle::label(m_coinBg, l, QStringLiteral("FZLanTingHeiS-H-GB"), 9, QColor(127, 95, 69),
                                      Qt::AlignCenter);
    m_coinLabel->setGeometry(frame(10, 2, 100, 22));
    // The balance pill stands once a coins reply has filled it: an empty pill reads as broken.
    m_coinBg->hide();
    m_coinBgLogo->hide();

    m_ruleBtn = new Button(m_pane);
    m_ruleBtn->setBackgroundImage(NVGiftButtonStyle::normalBackground());
    m_ruleBtn->setAttributedTitle(NVGiftButtonStyle::outlinedTitle(
        QStringLiteral("规则"), NVPropsStyle::font(l, QStringLiteral("YouSheBiaoTiHei"), 14)));
    m_ruleBtn->setGeometry(l ? frame(400, 98, 75, 26) : frame(265, 40, 75, 26));
    connect(m_ruleBtn, &Button::clicked, this, &NVDayWelfareContent::voucherRuleClick);

    // Landscape: the track starts 85 units right of the title and 55 below its underline.
    m_progressBg = new ImageView(kGifts + "voucher_gift_progressbg.png", m_pane);
    m_progressBg->setGeometry(l ? frame(28 + 85, 91 + 55, 265, 12) : frame(60, 430, 265, 12));
    m_progressImg = new ImageView(kGifts + "voucher_gift_progress.png", m_progressBg);
    // Empty until a coins reply says how far the player is: a full track would say "all done".
    m_progressImg->setGeometry(frame(0, 0, 0, 12));

    m_numsArray.clear();
    for (int k = 0; k < kSteps; ++k) {
        auto *step = new NVDayChildBtn(m_pane, m_landscape);
        step->setGeometry(l ? frame(113 - 25 + 82 * k, 91 + 34, 58, 50) : frame(35 + 82 * k, 410, 58, 50));
        step->tag = 10 + k;
        connect(step, &Button::clicked, this, [this, step] { subBtnClick(step); });
        m_numsArray << step;
    }

    QWidget *tabArea = nullptr;
    if (l) {
        m_shopBg = new ImageView(kGifts + "bg_voucher.png", m_pane);
        m_shopBg->setUserInteractionEnabled(true);
        // The tab area ends where the panel's frame starts.
        m_shopBg->setGeometry(frame(20 - 5, 190, 465, NVRightViewCell::InsideBottom - 190));
        m_shoptopBg = new ImageView(kGifts + "bg_shoptop.png", m_pane);
        m_shoptopBg->setUserInteractionEnabled(true);
        m_shoptopBg->setGeometry(frame(25, 185, 445, 20));
        tabArea = m_shopBg;
    }
    m_recordBtn = new Button(m_pane);
    m_recordBtn->setAccessibleName(QStringLiteral("推荐"));
    connect(m_recordBtn, &Button::clicked, this, [this] { recordBtnClick(m_recordBtn); });
    m_shopBtn = new Button(m_pane);
    m_shopBtn->setAccessibleName(QStringLiteral("商城"));
    connect(m_shopBtn, &Button::clicked, this, [this] { recordBtnClick(m_shopBtn); });
    if (l) {
        m_recoTitleBg = new ImageView(kGifts + "btn_reco_title.png", m_recordBtn);
        m_shopTitleBg = new ImageView(kGifts + "btn_shop_title.png", m_shopBtn);
    } else {
        m_voucherBg = new ImageView(kPortrait + "bg_voucher.png", m_pane);
        m_voucherBg->setUserInteractionEnabled(true);
        m_voucherBg->setGeometry(frame(28, 110, 315, 290));
        tabArea = m_voucherBg;
    }

    m_tableView = new TableView(tabArea);
    NVPropsStyle::paneList(m_tableView, s(94));
    m_tableView->registerCell(NVJHShopGiftCoinCell::reuseIdentifier(),
                              [l = m_landscape] { return new NVJHShopGiftCoinCell(l); });
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    // Landscape: one offer and the head of the next, its name above its props and its button:
    // a cut through the props or the button would not read as more below. The rows end a band
    // above the list's foot, and the chevron that says more lies below stands in that band,
    // on no card's border or title.
    // Portrait: two offers and the third down to its props' counts, past its button's title
    // (a cut through a count or a title would read as text cut short).
    m_tableView->setGeometry(l ? frame(20, 20, 425, 94 + 28 + CueBand) : frame(8, 20, 300, 262));
    m_tableView->setContentClipInsets(EdgeInsets{0, 0, s(l ? CueBand : 262 - 2 * 94 - 58), 0});

    CollectionViewFlowLayout layout;
    layout.itemSize = QSizeF(s(90), s(114));
    layout.minimumLineSpacing = s(l ? 10 : 5);
    layout.minimumInteritemSpacing = s(l ? 10 : 5);
    m_collectionView = new CollectionView(layout, tabArea);
    m_collectionView->setBackgroundColor(Qt::transparent);
    m_collectionView->setAllowsSelection(false);
    m_collectionView->registerCell(NVVoucherRecommendCell::reuseIdentifier(),
                                   [l = m_landscape] { return new NVVoucherRecommendCell(l); });
    m_collectionView->setDataSource(this);
    // A second line of games shows in part, above the same band and chevron as the shop's rows.
    NVPropsTabBand::showCues(m_collectionView, m_landscape);
    m_collectionView->setGeometry(l ? frame(20, 20, 425, NVRightViewCell::InsideBottom - 190 - 25) : frame(12, 20, 288, 262));
    m_collectionView->setContentClipInsets(EdgeInsets{0, 0, s(CueBand), 0});
    // Where the offers are cut, the next one's head fades into the slab above the chevron, so
    // it reads as more to come rather than as a card cut short.
    auto *shopFade = new EdgeFade(QColor(252, 241, 218), tabArea);
    shopFade->follow(m_tableView, qRound(s(l ? 28 : 40)), qRound(s(l ? CueBand : 262 - 2 * 94 - 58)));

    // Until the coins reply says where the player stands, the slab shows that it loads.
    m_loading = new ActivityIndicator(ActivityIndicator::Style::WhiteLarge, tabArea);
    m_loading->setColor(QColor(127, 95, 69));
    QRect spinner(QPoint(), QSize(int(s(40)), int(s(40))));
    spinner.moveCenter(tabArea->rect().center());
    m_loading->setGeometry(spinner);

    recordBtnClick(m_recordBtn);
}

void NVDayWelfareContent::showTitle(Label *titleLabel, bool landscape)
{
    titleLabel->setText(QStringLiteral("Novu商城"));
    if (landscape) {
        const QRect at = NVPropsStyle::frame(true, 30, 62, 0, 0);
        titleLabel->setGeometry(QRect(at.topLeft(), titleLabel->sizeThatFits(QSize())));
    }
}

void NVDayWelfareContent::showRule(Label *ruleLabel, bool landscape, const QString &rule)
{
    ruleLabel->setFont(NVPropsStyle::font(landscape, QStringLiteral("FZLanTingKanHei-R-GBK"), landscape ? 10 : 9));
    ruleLabel->setTextColor(Qt::red);
    ruleLabel->setNumberOfLines(0);
    ruleLabel->setText(rule);
    const QRect box = landscape ? NVPropsStyle::frame(true, 30, 92, 360, 0) : NVPropsStyle::frame(false, 30, 57, 190, 0);
    const int height =
        ruleLabel->sizeThatFits(QSize(box.width(), 0)).height() + qRound(NVPropsStyle::points(landscape, 5));
    ruleLabel->setGeometry(QRect(box.topLeft(), QSize(box.width(), height)));
}

void NVDayWelfareContent::recordBtnClick(Button *sender)
{
    if (sender != m_recordBtn && sender != m_shopBtn)
        return;
    const bool shop = sender == m_shopBtn;
    const TabLook look = tabLook(m_landscape, shop);
    const auto place = [this](QWidget *view, const QRectF &f) { view->setGeometry(frame(f.x(), f.y(), f.width(), f.height())); };
    m_recordBtn->setSelected(!shop);
    m_shopBtn->setSelected(shop);
    place(m_recordBtn, look.recordFrame);
    place(m_shopBtn, look.shopFrame);
    m_recordBtn->setBackgroundImage(look.recordArt);
    m_shopBtn->setBackgroundImage(look.shopArt);
    if (m_landscape) {
        place(m_recoTitleBg, look.recoTitle);
        place(m_shopTitleBg, look.shopTitle);
    }
    m_collectionView->setHidden(shop);
    m_tableView->setHidden(!shop);
}

void NVDayWelfareContent::bind(const QString &menuId)
{
    m_menuId = menuId;
    NVJHPropsGiftsViewModel *model = m_pane->viewModel();
    const NVJSuperRoleModel role = m_pane->userInfo();
    QPointer<NVDayWelfareContent> self(this);
    m_loading->startAnimating();
    m_loading->raise();
    // The pane's failure blocks keep what it shows; only the loading cue stops. Only the
    // latest bind's replies are shown: an earlier one coming back last has the steps (or the
    // shop) as they were before a claim (or a buy), and the claimed step could be tapped again.
    const quint64 load = ++m_binds;
    const quint64 ticket = m_claim.ticket();
    model->getShopCoinsWithUserInfo(role, [self, load, ticket](const QJsonValue &data) {
        if (self && load == self->m_binds)
            self->showCoins(data, ticket);
    }, [self, load](const QString &) {
        if (self && load == self->m_binds)
            self->m_loading->stopAnimating();
    });

    // Each list is emptied and its view reloaded together, so a view never asks for rows
    // of a list that changed under it.
    m_listArray.clear();
    m_collectionView->reloadData();
    model->getShopListWithSuccessBlock([self, load](const QList<NVJHVoucherListModel> &games) {
        if (self && load == self->m_binds)
            self->showGames(games);
    }, nullptr);

    m_shopListArray.clear();
    m_tableView->reloadData();
    model->getShopGiftListWithUserInfo(role, [self, load](const QList<NVJHShopGiftModel> &packs) {
        if (self && load == self->m_binds)
            self->showShop(packs);
    }, nullptr);
}

void NVDayWelfareContent::showGames(const QList<NVJHVoucherListModel> &games)
{
    if (!games.isEmpty())
        m_listArray = games;
    m_collectionView->reloadData();
}

void NVDayWelfareContent::showShop(const QList<NVJHShopGiftModel> &packs)
{
    if (!packs.isEmpty())
        m_shopListArray = packs;
    m_tableView->reloadData();
}

void NVDayWelfareContent::showCoins(const QJsonValue &data, quint64 ticket)
{
    m_loading->stopAnimating();
    const QString coins = KroSafe::kro_safeStringForKeyPath(data, QStringLiteral("coins"));
    const QList<QJsonObject> gift = KroSafe::kro_safeMutableArrayAllKey(data, QStringLiteral("gift"));
    m_coinLabel->setText(QStringLiteral("Novu币:%1").arg(coins));
    m_coinBg->show();
    m_coinBgLogo->show();
    m_claim.bound(ticket);
    if (gift.size() != kSteps)
        return;
    // The steps redraw the fill from nothing, so four unopened steps show an empty track.
    setProgress(0);
    QPointer<NVDayWelfareContent> self(this);
    for (int i = 0; i < kSteps; ++i) {
        NVDayChildBtn *step = m_numsArray.at(i);
        step->getProgressBlocks = [self](double width) {
            if (self)
                self->setProgress(width);
        };
        step->coinModel = Record::from<NVJHShopCoinModel>(gift.at(i));
        step->getGiftStauts(step->coinModel.gift_status, i);
    }
}

void NVDayWelfareContent::setProgress(double width)
{
    m_progressImg->setGeometry(QRect(0, 0, int(s(width)), int(s(12))));
}

void NVDayWelfareContent::subBtnClick(NVDayChildBtn *step)
{
    if (step->coinModel.gift_status != 1) {
        showStepTip(step);
        return;
    }
    // One claim at a time: a second tap while the first is unanswered, or before the steps
    // show what it changed, sends nothing.
    if (!m_claim.take())
        return;
    const bool luxury = step->tag == kLuxuryTag;
    QPointer<NVDayWelfareContent> self(this);
    const auto claimed = [self, luxury](const QJsonValue &) {
        if (!self)
            return;
        self->m_claim.answered();
        StatusToast::props().show(luxury ? QStringLiteral("领取成功") : QStringLiteral("签到成功"));
        self->m_send(1, self->m_menuId.isEmpty() ? QVariant() : QVariant(self->m_menuId));
    };
    const auto failed = [self](const QString &) {
        if (self)
            self->m_claim.refused();
    };
    NVJHPropsGiftsViewModel *model = m_pane->viewModel();
    if (luxury)
        model->shopLoopgiftWithUserInfo(m_pane->userInfo(), claimed, failed);
    else
        model->shopSigninWithUserInfo(m_pane->userInfo(), claimed, failed);
}

void NVDayWelfareContent::showStepTip(NVDayChildBtn *step)
{
    auto *tip = new NVFloatTipView(m_landscape);
    tip->setCoinmodel(step->coinModel);
    if (m_landscape)
        tip->showBeside(m_pane, step, NVScaleLandscape);
    else
        tip->showInPortraitWindow(NVFloatTipView::portraitWindow<NVJHPorPropsGiftsView>(), step);
}

void NVDayWelfareContent::voucherRuleClick()
{
    auto *rules = new NVJHVoucherRuleView;
    rules->show();
}

void NVDayWelfareContent::exchange(const NVJHShopGiftModel &pack)
{
    auto *popUp = new NVJHExchangeGiftView;
    popUp->binData(pack);
    QPointer<NVDayWelfareContent> self(this);
    QPointer<NVJHExchangeGiftView> weakPopUp(popUp);
    const QString goodId = pack.ID;
    popUp->exchangeBlock = [self, weakPopUp, goodId] {
        if (!self)
            return;
        self->m_pane->viewModel()->shopExchangeWithUserInfo(
            self->m_pane->userInfo(), goodId,
            [self, weakPopUp](const QJsonValue &) {
                if (weakPopUp) {
                    weakPopUp->exchangeAnswered();
                    weakPopUp->close();
                }
                StatusToast::props().show(QStringLiteral("兑换成功"));
                if (self)
                    self->m_send(1, QStringLiteral("9"));
            },
            // A refusal has been shown by the view model; the pop-up stays for another try.
            [weakPopUp](const QString &) {
                if (weakPopUp)
                    weakPopUp->exchangeAnswered();
            });
    };
    popUp->show();
}

int NVDayWelfareContent::numberOfRowsInSection(TableView *, int)
{
    return int(m_shopListArray.size());
}

double NVDayWelfareContent::heightForRowAt(TableView *, const IndexPath &)
{
    return s(94);
}

TableViewCell *NVDayWelfareContent::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    auto *row = static_cast<NVJHShopGiftCoinCell *>(tableView->dequeueReusableCell(NVJHShopGiftCoinCell::reuseIdentifier()));
    const NVJHShopGiftModel pack = m_shopListArray.value(indexPath.row);
    row->binShopData(pack);
    QPointer<NVDayWelfareContent> self(this);
    row->setEventHandlerBlock([self, pack](qint64 kind, const QVariant &) {
        if (self && kind == NVJHShopGiftCoinCell::ExchangeKind)
            self->exchange(pack);
    });
    return row;
}

int NVDayWelfareContent::numberOfItemsInSection(CollectionView *, int)
{
    return int(m_listArray.size());
}

CollectionViewCell *NVDayWelfareContent::cellForItemAt(CollectionView *collectionView, const IndexPath &indexPath)
{
    auto *cell = static_cast<NVVoucherRecommendCell *>(collectionView->dequeueReusableCell(NVVoucherRecommendCell::reuseIdentifier()));
    cell->binModel(m_listArray.value(indexPath.row));
    return cell;
}
