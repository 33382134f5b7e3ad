#include "NVBugTurnTable.h"

#include "NVPropsPalette.h"

#include "Animation.h"
#include "Button.h"
#include "Dispatch.h"
#include "ImageView.h"
#include "Label.h"
#include "NVBugDescView.h"
#include "NVEventHandleViewModel.h"
#include "NVFloatTipView.h"
#include "NVPieceTurnView.h"
#include "NVPropsPaneCell.h"
#include "NVPropsStyle.h"
#include "NVScale.h"
#include "NVTurnTableGiftView.h"
#include "NVTurnTableRun.h"
#include "NVTurnTableWheel.h"
#include "ScrollView.h"
#include "StatusToast.h"
#include "UIViewExtension.h"

#include <QFontMetricsF>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {
const QString MenuId = QStringLiteral("15");
const QString KanHei = QStringLiteral("FZLanTingKanHei-R-GBK");
const QColor Brown(164, 70, 56);
constexpr double RuleRowHeight = 25;
constexpr double RuleListBottomMargin = 10;
} // namespace

NVBugTurnTable::NVBugTurnTable(NVPropsPaneCell *pane, NVEventHandleViewModel *handleModel, const Frame &frame)
    : QObject(pane)
    , m_pane(pane)
    , m_handleModel(handleModel)
    , m_landscape(pane->isLandscape())
{
    drawIt(frame);
}

NVBugTurnTable::~NVBugTurnTable() = default;

double NVBugTurnTable::s(double length) const
{
    return NVPropsStyle::scale(m_landscape, length);
}

double NVBugTurnTable::pt(double length) const
{
    return NVPropsStyle::points(m_landscape, length);
}

QRectF NVBugTurnTable::frame(double x, double y, double width, double height) const
{
    return QRectF(s(x), s(y), s(width), s(height));
}

void NVBugTurnTable::drawIt(const Frame &frame)
{
    using namespace UIViewExtension;
    QWidget *pane = m_pane;
    const auto label = [this](QWidget *parent, const QString &font, double size, const QColor &color,
                              Qt::Alignment alignment, int lines = 1) {
        return NVPropsStyle::label(parent, m_landscape, font, size, color, alignment | Qt::AlignVCenter, lines);
    };

    m_turnableBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/mall/turnable_bug"), pane);
    m_turnableBg->setUserInteractionEnabled(true);
    // Drawn smaller than its art, the wheel stands inside the content art, centred between its
    // top and bottom borders and as far in from its left one (landscape), or below the panel's
    // top border, on the centre its full size would have (portrait).
    m_wheelZoom = m_landscape ? 0.85 : 0.9;
    const double z = m_wheelZoom;
    if (m_landscape) {
        // The art draws its disc in the top 259 of its 269 (the stand's shadow below): the
        // disc, not the canvas, is centred between the borders.
        const QSizeF wheel(s(260 * z), s(269 * z));
        const double inset = (height(frame.contentImage) - s(259 * z)) / 2;
        m_turnableBg->setFrame(QRectF(QPointF(x(frame.contentImage) + inset, y(frame.contentImage) + inset), wheel));
    } else {
        m_turnableBg->setFrame(this->frame(30 + 260 * (1 - z) / 2, 14, 260 * z, 269 * z));
    }

    m_welfare_numsBg = new ImageView(m_landscape ? QStringLiteral("NVFUNSDK.bundle/mall/frame_welfare_nums")
                                                 : QStringLiteral("NVFUNSDK.bundle/mall/frame_welfare_key"),
                                     pane);
    // The badge's top is given in points: 10 below the content image, or 5 from the top.
    if (m_landscape)
        m_welfare_numsBg->setFrame(QRectF(right(m_turnableBg), y(frame.contentImage) + pt(10), s(145), s(27)));
    else
        m_welfare_numsBg->setFrame(QRectF(s(256), pt(5), s(80), s(27)));
    m_welfare_nums = label(m_welfare_numsBg, KanHei, 12, Brown, Qt::AlignHCenter);
    if (m_landscape)
        m_welfare_nums->setGeometry(ViewLayer::snapped(QRectF(0, 0, s(145), s(27))));
    else
        m_welfare_nums->setGeometry(ViewLayer::snapped(
            QRectF(s(26), 0, width(m_welfare_numsBg) - s(26), height(m_welfare_numsBg))));

    m_buggiftBg = new ImageView(m_landscape ? QStringLiteral("NVFUNSDK.bundle/mall/frame_buggift")
                                            : QStringLiteral("NVFUNSDK.bundle/portrait/frame_welfaregift"),
                                pane);
    m_buggiftBg->setUserInteractionEnabled(true);
    if (m_landscape)
        m_buggiftBg->setFrame(QRectF(right(m_turnableBg), bottom(m_welfare_numsBg) + s(8), s(180), s(152)));
    else
        // Under the wheel, ending above the pane's bottom plate (from 361 down), whose rail it
        // would cover.
        m_buggiftBg->setFrame(QRectF(s(40), bottom(m_turnableBg) + s(2), s(208), s(356) - bottom(m_turnableBg) - s(2)));

    // The panel: title, rule rows, the fixed tip and the mail bar.
    const double pw = width(m_buggiftBg);
    const double ph = height(m_buggiftBg);
    m_bugGiftTitle = label(m_buggiftBg, KanHei, 12, NVPropsPalette::BoxTitle, Qt::AlignLeft);
    // Its line clear of the panel's outer border (to 2.5), over the band's rule at 20.
    m_bugGiftTitle->setGeometry(ViewLayer::snapped(QRectF(s(6), s(3.5), pw - s(8), s(18))));
    m_scrollView = new ScrollView(m_buggiftBg);
    // The rule rows (RuleRowHeight each) show whole in the room under the title; more scroll,
    // with the bar that says so. Landscape rounds its room (two rows and three quarters) to the
    // nearer whole row: the tip's two lines below it fit in the rest, over the mail bar's line.
    const double room = m_landscape ? ph - s(65) - s(18) : ph - s(20);
    const double rows = std::max(1.0, m_landscape ? std::round(room / s(RuleRowHeight))
                                                  : std::floor(room / s(RuleRowHeight) + 1e-6));
    m_scrollView->setFrame(QRectF(0, s(18), pw, rows * s(RuleRowHeight)));
    // The bar, while rules lie out of sight, runs inside the box's border, beside the buttons,
    // its head clear of the title band's rule (at 20, the list's top being 18).
    m_scrollView->setScrollIndicatorInsets(EdgeInsets{s(5), 0, s(3), s(3)});

    QWidget *tipsParent = m_landscape ? static_cast<QWidget *>(m_buggiftBg) : frame.bottomPlate;
    if (m_landscape) {
        m_bugGiftTips = label(tipsParent, KanHei, 9, Brown, Qt::AlignLeft, 0);
        // The fonts that stand in for the tip's font lead their lines by near half an em: set an
        // em and a fifth apart, the two lines and their line boxes stand whole in the room
        // between the rows above and the mail line below.
        const QFont font = m_bugGiftTips->font();
        TextAttributes lines;
        lines.font = font;
        lines.paragraphStyle = ParagraphStyle{Qt::AlignLeft, font.pixelSize() * 1.2 - QFontMetricsF(font).height()};
        m_bugGiftTips->setAttributedText(
            AttributedText(QStringLiteral("每隔15秒系统将为您自动领取一次奖励\n请注意查收邮件"), lines));
        m_bugGiftTips->setGeometry(ViewLayer::snapped(QRectF(s(8), bottom(m_scrollView), pw - s(16), s(26))));
    } else {
        m_bugGiftTips = label(tipsParent, QStringLiteral("FZZhengHeiS-B-GB"), 10, QColor(184, 93, 53), Qt::AlignLeft, 0);
        m_bugGiftTips->setText(QStringLiteral("每隔15秒系统将为您自动领取一次奖励 请注意查收邮件"));
        m_bugGiftTips->setGeometry(ViewLayer::snapped(this->frame(32, 30, 270, 20)));
    }

    m_mailBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/mall/progress_bug"), tipsParent);
    m_mailBg->setClipsToBounds(true);
    m_mailBg->setFrame(m_landscape ? QRectF(s(8), ph - s(22), pw - s(23), s(11)) : this->frame(60, 58, 155, 12));
    m_progressBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/mall/progress_bug_send"), m_mailBg);
    m_progressBg->setFrame(QRectF(0, 0, 0, height(m_mailBg)));
    m_mailTips = label(tipsParent, KanHei, 9, Brown, Qt::AlignHCenter);
    m_mailTips->setText(QStringLiteral("邮件发送中..."));
    if (m_landscape)
        m_mailTips->setGeometry(ViewLayer::snapped(QRectF(0, y(m_mailBg) - s(10), pw, s(10))));
    else
        m_mailTips->setGeometry(
            ViewLayer::snapped(QRectF(x(m_mailBg), y(m_mailBg) - s(10), width(m_mailBg), s(10))));
    m_scrollView->setContentSize(QSizeF(pw, ph));
    m_mailBg->hide();
    m_mailTips->hide();

    m_lotteryBtn = new Button(pane);
    m_lotteryBtn->setAccessibleName(QStringLiteral("抽奖"));
    m_lotteryBtn->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/mall/btn_lottery_click"), Button::Normal);
    m_lotteryBtn->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/mall/btn_lottery_click"), Button::Highlighted);
    if (m_landscape)
        m_lotteryBtn->setFrame(QRectF(x(m_buggiftBg) + pt(52), bottom(frame.contentImage) - s(40), s(74), s(40)));
    else
        m_lotteryBtn->setFrame(this->frame(255, 340, 74, 40));
    // Touch-up inside only: dragging off the button calls the draw off.
    connect(m_lotteryBtn, &Button::clicked, this, &NVBugTurnTable::lotteryBtnClick);

    drawWheel();
}

void NVBugTurnTable::drawWheel()
{
    const double z = m_wheelZoom;
    m_welfarecellArray = NVTurnTableWheel::build(m_turnableBg, m_landscape, QSizeF(95, 118), pt(5) * z, QString(), z);
    for (NVPieceTurnView *piece : std::as_const(m_welfarecellArray)) {
        connect(piece, &NVPieceTurnView::tipRequested, this,
                [this](NVPieceTurnView *tapped) { NVTurnTableWheel::showPieceTip(tapped, m_pane, m_landscape); });
    }

    m_centerMasking = new ImageView(QStringLiteral("NVFUNSDK.bundle/mall/bg_turmable_cmasking"), m_turnableBg);
    m_centerMasking->setUserInteractionEnabled(true);
    m_centerMasking->setFrame(frame(92 * z, 92 * z, 77 * z, 77 * z));
    m_centerPropsBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/mall/bg_bugwelfareitem"), m_centerMasking);
    m_centerPropsBg->setUserInteractionEnabled(true);
    m_centerPropsBg->setFrame(QRectF(QPointF(), UIViewExtension::size(m_centerMasking)));
    m_centerImg = new ImageView(m_centerMasking);
    m_centerImg->setUserInteractionEnabled(true);
    m_centerImg->setAccessibleName(QStringLiteral("稀有奖励"));
    m_centerImg->setFrame(frame(23 * z, 23 * z, 30 * z, 30 * z));
    m_centerImg->setTapAction([this] { tapCenterImg(); });
}

std::shared_ptr<NVBugTurnTableModel> NVBugTurnTable::record(const QString &menuId, const NVMenuTable &data)
{
    return menuId == MenuId ? menuRecord<NVBugTurnTableModel>(data, menuId) : nullptr;
}

bool NVBugTurnTable::bind(const std::shared_ptr<NVBugTurnTableModel> &model)
{
    m_model = model;
    if (!model)
        return false;
    const BTList &list = model->menu_info.list;
    const bool empty = list.items.isEmpty();
    for (QWidget *view : {static_cast<QWidget *>(m_turnableBg), static_cast<QWidget *>(m_welfare_numsBg),
                          static_cast<QWidget *>(m_lotteryBtn), static_cast<QWidget *>(m_buggiftBg)})
        view->setHidden(empty);
    if (empty)
        return false;
    m_welfare_nums->setText(m_landscape ? QStringLiteral("剩余抽奖次数: %1").arg(list.bugs_nums)
                                        : QString::number(list.bugs_nums));
    m_bugGiftTitle->setText(list.title);
    if (list.items.size() == m_welfarecellArray.size()) {
        for (int i = 0; i < m_welfarecellArray.size(); ++i) {
            m_welfarecellArray[i]->setType(NVFloatTipView::NameOnlyType);
            m_welfarecellArray[i]->setItem(list.items[i]);
        }
    }
    m_centerImg->setImageWithURL(QUrl(list.rare_items.icon));

    // Off the panel at once; deleted later, since a row's own claim may have led here.
    for (QWidget *row : m_scrollView->contentView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        row->hide();
        row->setParent(nullptr);
        row->deleteLater();
    }
    const double pw = UIViewExtension::width(m_buggiftBg);
    for (int i = 0; i < list.rules.size(); ++i) {
        auto *row = new NVBugDescView(m_landscape);
        row->setUserInfo(m_pane->userInfo());
        row->setRule(list.rules[i]);
        row->setParent(m_scrollView->contentView());
        row->setFrame(QRectF(0, s(RuleRowHeight) * i, pw, s(RuleRowHeight)));
        QPointer<NVPropsPaneCell> pane(m_pane);
        row->setEventHandlerBlock([pane](qint64 kind, const QVariant &payload) {
            if (!pane)
                return;
            if (const NVPaneEventBlock block = pane->eventHandlerBlock())
                block(kind, payload);
        });
        row->show();
    }
    // The rows and a margin under the last one.
    m_scrollView->setContentSize(QSizeF(pw, s(RuleListBottomMargin) + s(RuleRowHeight) * list.rules.size()));
    // A bar only while whole rules lie out of sight: the margin under the last is no content.
    m_scrollView->setShowsScrollIndicator(s(RuleRowHeight) * list.rules.size() > m_scrollView->height() + 1);
    showFirstClaimableRule();
    return true;
}

// The list scrolls by whole rows until the first rule the player can claim shows as its last
// row: below claimed rules it would be out of sight, and nothing would say it is there.
void NVBugTurnTable::showFirstClaimableRule()
{
    const auto rows = m_scrollView->contentView()->findChildren<NVBugDescView *>(Qt::FindDirectChildrenOnly);
    const double row = s(RuleRowHeight);
    // The list is as high as its whole rows, give or take the pixel its frame was rounded by.
    const int shown = std::max(1, int(std::floor((m_scrollView->height() + 1) / row)));
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i]->isHidden() || !rows[i]->getBtn()->isEnabled())
            continue;
        const double top = std::max(0, i + 1 - shown) * row;
        m_scrollView->setContentOffset(QPointF(0, std::min(top, m_scrollView->maximumContentOffset().y())));
        return;
    }
}

bool NVBugTurnTable::isRunning() const
{
    return m_startTimer && m_startTimer->isRunning();
}

void NVBugTurnTable::setDrawing(bool drawing)
{
    m_lotteryBtn->setUserInteractionEnabled(!drawing);
    if (m_popView)
        m_popView->sureBtn()->setUserInteractionEnabled(!drawing);
}

void NVBugTurnTable::lotteryBtnClick()
{
    QPointer<NVBugTurnTable> self(this);
    Dispatch::mainAsync([self] {
        if (!self)
            return;
        self->m_tempGiftArray.clear();
        self->loadlotteryActionData();
    });
}

void NVBugTurnTable::loadlotteryActionData()
{
    // Taps queued before the button stopped taking them send no second request.
    if (m_requesting || isRunning())
        return;
    m_requesting = true;
    setDrawing(true);
    QPointer<NVBugTurnTable> self(this);
    m_handleModel->getpropBugWelfareWithMenuID(
        MenuId, m_pane->userInfo(),
        [self](const QList<Items> &items) {
            if (!self)
                return;
            self->m_requesting = false;
            self->m_tempGiftArray = NVTurnTableGiftView::singlePrizes(items);
            self->lotteryAction();
        },
        [self](const QString &message) {
            if (!self)
                return;
            self->m_requesting = false;
            self->setDrawing(false);
            StatusToast::props().show(message);
        });
}

void NVBugTurnTable::lotteryAction()
{
    if (m_startTimer)
        m_startTimer->cancel();
    QPointer<NVBugTurnTable> self(this);
    const QList<Items> prizes = m_tempGiftArray;
    m_startTimer = NVTurnTableRun::start(m_welfarecellArray, StopTime, TickMs, [self, prizes] {
        if (self) {
            self->endRun();
            return;
        }
        // The pane was closed mid-run: the prizes were won all the same.
        if (!prizes.isEmpty())
            showPrizes(prizes, nullptr);
    });
}

void NVBugTurnTable::endRun()
{
    if (m_popView)
        m_popView->sureBtn()->setUserInteractionEnabled(true);
    QPointer<NVBugTurnTable> self(this);
    if (const NVPaneEventBlock block = m_pane->eventHandlerBlock())
        block(1, MenuId);
    if (!self)
        return;
    if (m_tempGiftArray.isEmpty()) {
        // Nothing won (every amount 0 or less): no pop-up to close, so the button comes back here.
        m_lotteryBtn->setUserInteractionEnabled(true);
        return;
    }
    m_popView = showPrizes(m_tempGiftArray, this);
}

NVTurnTableGiftView *NVBugTurnTable::showPrizes(const QList<Items> &prizes, NVBugTurnTable *owner)
{
    auto *popView = new NVTurnTableGiftView;
    popView->binData(prizes, 15);
    if (owner) {
        QPointer<NVBugTurnTable> self(owner);
        popView->closeBlock = [self] {
            if (!self)
                return;
            self->m_lotteryBtn->setUserInteractionEnabled(true);
            self->m_mailBg->show();
            self->m_mailTips->show();
            self->animationMail(MailFills);
        };
        popView->moreBlock = [self] {
            if (self)
                self->loadlotteryActionData();
        };
    }
    popView->show();
    return popView;
}

void NVBugTurnTable::animationMail(int count)
{
    QPointer<NVBugTurnTable> self(this);
    const QRectF full(0, 0, UIViewExtension::width(m_mailBg), UIViewExtension::height(m_progressBg));
    Animation(MailFillMs)
        .frame(m_progressBg, full)
        .completion(this,
                    [self, count](bool finished) {
                        // A later close's bar has taken over: this one stops.
                        if (!self || !finished)
                            return;
                        UIViewExtension::setWidth(self->m_progressBg, 0);
                        if (count - 1 > 0) {
                            self->animationMail(count - 1);
                        } else {
                            self->m_mailBg->hide();
                            self->m_mailTips->hide();
                        }
                    })
        .start();
}

void NVBugTurnTable::tapCenterImg()
{
    if (!m_model)
        return;
    auto *tip = new NVFloatTipView(m_landscape);
    tip->setModel(m_model->menu_info.list.rare_items);
    tip->showBeside(m_pane, m_centerImg, m_landscape ? NVScaleLandscape : NVScalePortrait);
}
