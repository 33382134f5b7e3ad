#include "NVSponsorTier.h"

#include "Button.h"
#include "Label.h"
#include "NVFreeActivation.h"
#include "NVJHCountdown.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVPropsPalette.h"
#include "NVPropsPaneCell.h"
#include "NVPropsStyle.h"
#include "NVTierState.h"
#include "ScrollView.h"
#include "StatusToast.h"
#include "TextBlock.h"

#include <QFontMetricsF>
#include <QHash>
#include <cmath>

namespace {

const QColor kNameColor(0xB7, 0x61, 0x0C);
const QColor kListColor(0xA4, 0x64, 0x24);
const QColor kCountColor(0xEB, 0x2E, 0x14);
const QColor kStateColor = NVPropsPalette::ButtonTitle;
const QColor kDisabledColor(0x59, 0x59, 0x59);
const QString kTitleFont = QStringLiteral("FZLanTingHeiS-H-GB");
const QString kListFont = QStringLiteral("FZLanTingKanHei-R-GBK");
const QString kButtonFont = QStringLiteral("FZZhengHeiS-B-GB");

// The view that started each countdown key last. A row the table hands to another tier stops
// the countdown it started, but not one that a later binding has taken over.
QHash<QString, QPointer<NVSponsorTier>> &countdownStarters()
{
    // Kept for the life of the process: views may still go away while statics are torn down.
    static auto *starters = new QHash<QString, QPointer<NVSponsorTier>>;
    return *starters;
}

int bottomOf(const QWidget *view)
{
    return view->geometry().y() + view->geometry().height();
}

} // namespace

NVSponsorTier::NVSponsorTier(bool landscape, QWidget *parent)
    : ImageView(landscape ? QStringLiteral("NVFUNSDK.bundle/mall/img_sponsorBg")
                          : QStringLiteral("NVFUNSDK.bundle/portrait/img_sponsorBg"),
                parent)
    , m_landscape(landscape)
{
    setUserInteractionEnabled(true);
    drawIt();
}

NVSponsorTier::~NVSponsorTier()
{
    dropCountdown();
}

QRect NVSponsorTier::frame(double x, double y, double width, double height) const
{
    return NVPropsStyle::frame(m_landscape, x, y, width, height);
}

QFont NVSponsorTier::font(const QString &name, double landscapeSize, double portraitSize) const
{
    return NVPropsStyle::font(m_landscape, name, m_landscape ? landscapeSize : portraitSize);
}

void NVSponsorTier::drawIt()
{
    const auto label = [this](QWidget *parent, const QString &fontName, double size, const QColor &color,
                              Qt::Alignment alignment, int lines) {
        return NVPropsStyle::label(parent, m_landscape, fontName, size, color, alignment, lines);
    };
    QWidget *nameParent = this;
    QWidget *imageParent = this;
    if (!m_landscape) {
        m_propsNameBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/bg_propsname"), this);
        m_propsNameBg->setGeometry(frame(2, 8, 100, 19));
        m_propsImgBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/bg_propsImg"), this);
        m_propsImgBg->setGeometry(frame(12, 32, 77, 74));
        nameParent = m_propsNameBg;
        imageParent = m_propsImgBg;
    }
    // The portrait name reads on the gold of its plate.
    const QColor nameColor = m_landscape ? kNameColor : NVPropsPalette::OnGold;
    m_propsName = label(nameParent, kTitleFont, 10, nameColor, Qt::AlignCenter, 0);
    m_ruleContent = label(imageParent, kTitleFont, 9, kNameColor, Qt::AlignCenter, 0);
    m_propsImg = new ImageView(imageParent);
    m_propsImg->setAccessibleName(QStringLiteral("赞助图标"));
    m_scrollView = new ScrollView(this);
    if (m_landscape) {
        m_propsName->setGeometry(frame(5, 12, 98, 18));
        m_ruleContent->setGeometry(frame(25, 36, 60, 12));
        m_propsImg->setGeometry(frame(36, 50, 32, 32));
        m_scrollView->setGeometry(frame(5, 96, 98, 80));
    } else {
        m_propsName->setGeometry(frame(0, 0, 100, 19));
        // Inside the 77-wide plate with its borders clear (78 wide it filled the plate).
        m_ruleContent->setGeometry(frame(3, 3, 71, 10));
        m_propsImg->setGeometry(frame(20, 20, 39, 39));
        m_scrollView->setGeometry(frame(95, 32, 105, 78));
    }
    m_scrollView->setContentSize(m_scrollView->size());

    QWidget *list = m_scrollView->contentView();
    const int sw = m_scrollView->width();
    const auto s = [this](double length) { return int(std::lround(NVPropsStyle::scale(m_landscape, length))); };
    m_getnowTitle = label(list, kTitleFont, 8, kNameColor, Qt::AlignLeft | Qt::AlignVCenter, 1);
    m_getnowTitle->setGeometry(s(2), s(5), sw - s(4), s(10));
    m_getnowDesc = label(list, kListFont, 8, kListColor, Qt::AlignLeft | Qt::AlignTop, 0);
    m_getnowDesc->setGeometry(s(5), s(15), sw - s(10), s(10));
    m_getdayTitle = label(list, kTitleFont, 8, kNameColor, Qt::AlignLeft | Qt::AlignVCenter, 1);
    m_getdayTitle->setGeometry(s(2), bottomOf(m_getnowDesc), sw - s(4), s(10));
    m_getdayDesc = label(list, kListFont, 8, kListColor, Qt::AlignLeft | Qt::AlignTop, 0);
    m_getdayDesc->setGeometry(s(5), bottomOf(m_getdayTitle), sw - s(10), s(10));

    m_stateBtn = new Button(this);
    m_stateBtn->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/mall/btn_lottery_normal"));
    m_stateBtn->setFont(font(kButtonFont, 7, 10));
    m_stateBtn->setTitleColor(kStateColor);
    m_stateBtn->setMinimumTitleScale(NVPropsStyle::LeastTitleScale);
    connect(m_stateBtn, &Button::clicked, this, [this] { stateBtnClick(); });

    m_disableBtn = new Button(this);
    m_disableBtn->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/mall/btn_re_disable"));
    m_disableBtn->setFont(font(kButtonFont, 7, 10));
    m_disableBtn->setTitleColor(kDisabledColor);
    m_disableBtn->setMinimumTitleScale(NVPropsStyle::LeastTitleScale);
    m_disableBtn->setTitle(NVTierState::claimedTitle());

    m_countLabel = new Label(this);
    m_countLabel->setFont(font(kButtonFont, 7, 10));
    m_countLabel->setTextColor(kCountColor);
    m_countLabel->setAlignment((m_landscape ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
    m_countLabel->hide();
}

QString NVSponsorTier::listText(const QList<Items> &items)
{
    return NVTierState::itemsText(items);
}

QString NVSponsorTier::countdownKey(const RPList &tier)
{
    return QStringLiteral("14-%1%2").arg(tier.ID, tier.title);
}

bool NVSponsorTier::countsDown(const RPList &tier)
{
    return tier.is_open == 0 && tier.is_buy == 0 && tier.free_times >= 1;
}

void NVSponsorTier::setModel(const RPList &model, std::optional<double> remaining)
{
    m_model = model;
    m_claiming.bound();
    m_propsImg->setImageWithURL(QUrl(model.prop_img));
    m_propsName->setText(model.title);
    m_ruleContent->setText(model.rule_content);

    if (countsDown(model) && remaining.value_or(1) < 1) {
        // Shown again after its time ran out: it waits for the reload the end asked for.
        dropCountdown();
        m_countLabel->setText(NVFreeActivation::countText(0));
    } else if (countsDown(model)) {
        startCountdown(remaining.value_or(double(model.free_times)));
    } else {
        m_countLabel->hide();
        m_countLabel->setText(NVFreeActivation::countText(model.free_times));
        dropCountdown();
        NVJHCountdown::shareInstance()->cancelTimer(countdownKey(model), this);
    }

    const int sw = m_scrollView->width();
    const auto s = [this](double length) { return int(std::lround(NVPropsStyle::scale(m_landscape, length))); };
    if (!model.free_items.isEmpty()) {
        showList(m_getnowTitle, m_getnowDesc, QStringLiteral("立即领取"), model.free_items, s(15));
    } else {
        m_getnowTitle->hide();
        m_getnowDesc->hide();
        // Back where a fresh view has it, so a reused view does not keep the last tier's height.
        m_getnowDesc->setGeometry(s(5), s(15), sw - s(10), s(10));
    }
    if (!model.items.isEmpty()) {
        m_getdayTitle->setGeometry(s(2), bottomOf(m_getnowDesc), sw - s(4), s(10));
        showList(m_getdayTitle, m_getdayDesc, QStringLiteral("每日领取"), model.items, bottomOf(m_getdayTitle));
        m_scrollView->setContentSize(QSizeF(sw, bottomOf(m_getdayDesc)));
    } else {
        m_getdayTitle->hide();
        m_getdayDesc->hide();
        m_scrollView->setContentSize(m_scrollView->size());
    }
    showButtons();
}

void NVSponsorTier::showList(Label *title, Label *desc, const QString &titleText, const QList<Items> &items,
                             double top)
{
    const int sw = m_scrollView->width();
    const auto s = [this](double length) { return int(std::lround(NVPropsStyle::scale(m_landscape, length))); };
    const QString text = listText(items);
    // Measured narrower than the label shows it, as the lists have always been sized.
    const auto pt = [this](double length) { return NVPropsStyle::points(m_landscape, length); };
    const int height = int(TextBlock::measure(text, desc->font(), sw - pt(30)).height() + pt(1));
    title->setText(titleText);
    title->show();
    desc->setText(text);
    desc->setGeometry(s(5), int(top), sw - s(10), height);
    desc->show();
}

AttributedText NVSponsorTier::stateTitle(const QString &text, double width) const
{
    TextAttributes attributes;
    // A price too long for its button at the button's size steps down, so that the title keeps
    // two units and a half from either edge on one line, whatever the rounding of the scale.
    // Landscape buttons stand side by side in a narrow column, at 7 units, and are so low that
    // their rounded ends take two units more each side.
    double size = m_landscape ? 7 : 10;
    attributes.font = font(kButtonFont, size, size);
    const double room = NVPropsStyle::scale(m_landscape, width - (m_landscape ? 9 : 5));
    while (size > 6 && QFontMetricsF(*attributes.font).horizontalAdvance(text) > room) {
        size -= 0.5;
        attributes.font = font(kButtonFont, size, size);
    }
    attributes.color = kStateColor;
    attributes.shadow = NVPropsStyle::shadow(m_landscape, QColor(0xFC, 0xE8, 0x6D), QPointF(0, 1));
    return AttributedText(text, attributes);
}

void NVSponsorTier::showButtons()
{
    m_countLabel->hide();
    m_stateBtn->hide();
    m_disableBtn->hide();
    const double w = m_landscape ? 108 : 296;
    const double h = m_landscape ? 226 : 120;
    // Landscape: under the column art's rule (y 181), the countdown between the rule and the
    // buttons, clear of both.
    const double top = 196;
    const QRectF single = m_landscape ? QRectF(w / 2 - 26, top, 52, 20) : QRectF(w - 80, h / 2 - 13, 68, 26);
    const auto place = [this](QWidget *view, const QRectF &f) {
        view->setGeometry(frame(f.x(), f.y(), f.width(), f.height()));
        view->show();
    };
    if (!NVTierState::isLocked(m_model)) {
        if (NVTierState::isClaimed(m_model)) {
            m_disableBtn->setTitle(NVTierState::claimedTitle());
            place(m_disableBtn, single);
        } else {
            m_stateBtn->setAttributedTitle(stateTitle(NVTierState::claimTitle(), single.width()));
            place(m_stateBtn, single);
        }
        return;
    }
    // Landscape: the price takes the wider button, "免费激活" keeps its margins in the narrower;
    // the pair stands in the column's middle, 6 apart and 6 inside the card's inner rim (4 to
    // 104), so each reads as a button of its own, its title clear of its rounded ends.
    const QRectF buy = m_landscape ? QRectF(10, top, 44, 20) : QRectF(w - 80, h - 45, 68, 26);
    const QRectF free = m_landscape ? QRectF(buy.right() + 6, top, 38, 20) : QRectF(w - 80, h - 80, 68, 26);
    m_stateBtn->setAttributedTitle(stateTitle(NVTierState::priceTitle(m_model), buy.width()));
    place(m_stateBtn, buy);
    m_disableBtn->setTitle(NVTierState::freeTitle());
    place(m_disableBtn, free);
    if (m_model.free_times > 0) {
        const QRectF count = m_landscape ? QRectF(5, 185, w - 10, 10) : QRectF(w - 80, 25, 68, 12);
        place(m_countLabel, count);
    }
}

void NVSponsorTier::startCountdown(double seconds)
{
    const QString key = countdownKey(m_model);
    if (m_countdownKey != key)
        dropCountdown();
    m_countdownKey = key;
    countdownStarters().insert(key, this);
    m_countLabel->setText(NVFreeActivation::countText(qint64(seconds)));
    QPointer<NVSponsorTier> self(this);
    NVJHCountdown::shareInstance()->time(
        seconds,
        [self, key](double remaining) {
            // A tick queued before the view moved to another tier is not this tier's any more.
            if (self && self->m_countdownKey == key)
                self->m_countLabel->setText(NVFreeActivation::countText(qint64(remaining)));
        },
        [self, key](const QString &) {
            if (!self || self->m_countdownKey != key)
                return;
            self->m_countdownKey.clear();
            countdownStarters().remove(key);
            const NVPaneEventBlock block = self->m_eventHandlerBlock;
            if (block)
                block(1, self->m_model.ID);
        },
        key, this);
}

void NVSponsorTier::dropCountdown()
{
    if (m_countdownKey.isEmpty())
        return;
    const QString key = m_countdownKey;
    m_countdownKey.clear();
    auto &starters = countdownStarters();
    const auto it = starters.find(key);
    if (it != starters.end() && (it.value() == this || it.value().isNull())) {
        starters.erase(it);
        NVJHCountdown::shareInstance()->cancelTimer(key, this);
    }
}

void NVSponsorTier::stateBtnClick()
{
    const RPList tier = m_model;
    if (tier.is_open != 0 || tier.is_buy != 0) {
        if (const TierBlock block = m_eventpropsBlock)
            block(tier);
    } else if (const TierBlock block = m_eventbuypropsBlock) {
        block(tier);
    }
}

void NVSponsorTier::reportTo(NVPropsPaneCell *pane, NVPaneEventBlock send)
{
    QPointer<NVPropsPaneCell> guard(pane);
    const auto menuId = [guard] {
        const auto record = guard ? guard->record() : nullptr;
        return record ? record->menu_id : QStringLiteral("14");
    };
    m_eventHandlerBlock = [guard, send, menuId](qint64, const QVariant &) {
        if (guard)
            send(1, menuId());
    };
    m_eventbuypropsBlock = [guard, send](const RPList &tier) {
        if (guard)
            send(7, QVariant::fromValue(tier));
    };
    QPointer<NVSponsorTier> self(this);
    m_eventpropsBlock = [self, guard, send, menuId](const RPList &tier) {
        // A second tap while the claim is on its way, or before the tier shows what it changed,
        // sends nothing.
        if (!guard || !self || !self->m_claiming.take())
            return;
        const QString menu = menuId();
        guard->viewModel()->getpropInfiniteWithMenuID(
            menu, guard->userInfo(), tier, QStringLiteral("/getprop/supportpower"),
            [self, guard, send, menu](const QJsonObject &) {
                if (self)
                    self->m_claiming.answered();
                if (!guard)
                    return;
                StatusToast::props().show(QStringLiteral("领取成功"));
                send(1, menu);
            },
            [self](const QString &) {
                if (self)
                    self->m_claiming.refused();
            });
    };
}
