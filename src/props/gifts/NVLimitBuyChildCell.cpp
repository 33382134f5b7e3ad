/*
 * Draws one pack as a table row, in landscape or portrait measures picked by a flag set at
 * construction. A bind stores the pack, settles whether its offer counts down, dresses the price
 * button and rebuilds the strip of tiles. Ticks come back from the shared NVJHCountdown under a
 * key made from the pack, and the row compares that key with the one it shows now, because a table
 * reuses rows for other packs. Taps and ended offers both leave through eventHandlerBlock, as
 * kinds 0 and 1.
 */
#include "NVLimitBuyChildCell.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVGiftPaneStyle.h"
#include "NVJHCountdown.h"
#include "NVJHPropsButton.h"
#include "NVPropsPalette.h"
#include "NVPropsStyle.h"
#include "NVScale.h"
#include "ScrollView.h"

#include <QPointer>

#include <algorithm>

NVLimitBuyChildCell::NVLimitBuyChildCell()
    : NVLimitBuyChildCell(true)
{
}

// The two labels are created inside m_contentBg, so that member must stay declared ahead of them:
// members are initialised in the order of their declaration, not of this list.
NVLimitBuyChildCell::NVLimitBuyChildCell(bool landscape)
    : TableViewCell(landscape ? QStringLiteral("NVLimitBuyChildCell") : QStringLiteral("NVPorLimitBuyChildCell"))
    , m_landscape(landscape)
    , m_contentBg(new ImageView(landscape ? QStringLiteral("NVFUNSDK.bundle/gifts/limitbuy_cellbg")
                                          : QStringLiteral("NVFUNSDK.bundle/portrait/bg_timebuy"),
                                this))
    , m_titleLabel(new Label(m_contentBg))
    , m_countLabel(new Label(m_contentBg))
    , m_scrollView(new ScrollView(this))
    , m_getBtn(new Button(this))
{
    drawIt();
}

NVLimitBuyChildCell::~NVLimitBuyChildCell() = default;

NVPorLimitBuyChildCell::NVPorLimitBuyChildCell()
    : NVLimitBuyChildCell(false)
{
}

// Turns design units into the scale of the row's orientation; each measure in this class is given
// in design units and passes through here or frame.
double NVLimitBuyChildCell::s(double x) const
{
    return NVPropsStyle::scale(m_landscape, x);
}

QRectF NVLimitBuyChildCell::frame(double x, double y, double width, double height) const
{
    return QRectF(s(x), s(y), s(width), s(height));
}

void NVLimitBuyChildCell::drawIt()
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    m_contentBg->setUserInteractionEnabled(true);
    m_contentBg->setFrame(m_landscape ? frame(0, 0, 465, 105) : frame(0, 0, 330, 98));

    m_titleLabel->setFont(NVPropsStyle::font(m_landscape, QStringLiteral("YouSheBiaoTiHei"), 12));
    m_titleLabel->setTextColor(QColor(85, 53, 61));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFrame(m_landscape ? frame(10, 20, 80, 40) : frame(0, 6, 305, 20));

    m_countLabel->setFont(NVPropsStyle::font(m_landscape, QStringLiteral("FZCuYuan-M03S"), 12));
    // A deeper red than the tiers' amounts: the row's light gold art needs it to read at 3:1.
    m_countLabel->setTextColor(QColor(217, 48, 48));
    m_countLabel->setAlignment(m_landscape ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
    m_countLabel->setFrame(m_landscape ? frame(10, 60, 80, 20) : frame(245, 28, 70, 25));

    m_scrollView->setFrame(m_landscape ? frame(90, 25, 270, 65) : frame(5, 30, 245, 65));
    m_getBtn->setFrame(m_landscape ? frame(375, 40, 75, 26) : frame(250, 50, 70, 25));
    connect(m_getBtn, &Button::clicked, this, &NVLimitBuyChildCell::getBtnClick);
}

QList<NVJHPropsButton *> NVLimitBuyChildCell::tiles() const
{
    return m_scrollView->contentView()->findChildren<NVJHPropsButton *>(Qt::FindDirectChildrenOnly);
}

// Names the shared count-down of a pack. The list looks up its deadlines under the same key, so
// both must build it here. Id "12" and name "A" give "7-12A" followed by "xg"; both values go in
// with one arg call, so a percent sign in the id is not taken for a placeholder.
QString NVLimitBuyChildCell::countdownKey(const List &pack)
{
    return QStringLiteral("7-%1%2xg").arg(pack.good_id, pack.good_name);
}

// Whole days drop out through the remainder by 24: 3661 seconds give "01:01:01", and so do 90061,
// which is a day more.
QString NVLimitBuyChildCell::countText(qint64 r)
{
    const auto two = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1:%2:%3").arg(two((r / 3600) % 24), two((r / 60) % 60), two(r % 60));
}

void NVLimitBuyChildCell::binData(const List &listmodel, std::optional<double> remaining)
{
    m_listmodel = listmodel;
    m_titleLabel->setText(listmodel.good_name);

    const QString key = countdownKey(listmodel);
    if (listmodel.lost_time < 1 || listmodel.is_buy != 0) {
        // Reused rows may still carry an earlier text and key, so a pack without a running offer
        // clears both as well as cancelling its own count-down.
        NVJHCountdown::shareInstance()->cancelTimer(key, this);
        m_countdownKey.clear();
        m_countLabel->setText(QString());
    } else if (remaining.value_or(double(listmodel.lost_time)) < 1) {
        // Shown again after its offer ran out: it waits for the reload the end asked for.
        m_countdownKey.clear();
        // Only a remaining time handed in by the caller leads here, since lost_time is at least 1
        // by now. No count-down is started, so this bind cannot report the same end a second time.
        m_countLabel->setText(countText(0));
    } else {
        startCountdown(remaining.value_or(double(listmodel.lost_time)));
    }

    NVGiftPaneStyle::dressBuyButton(m_getBtn, listmodel.is_buy == 1,
                                    NVGiftPaneStyle::buyTitle(QStringLiteral("%1元购买").arg(listmodel.money), s(12)),
                                    NVGiftPaneStyle::boughtTitle(QStringLiteral("已购买"), s(12), NVPropsPalette::InactiveTitle));

    // The old tiles are deleted at once rather than later, so that tiles() finds just the new
    // pack's tiles after a bind.
    qDeleteAll(m_scrollView->contentView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    const qsizetype n = listmodel.items.size();
    // A few tiles stand in the middle of the strip, so a short pack does not leave the card's
    // middle empty; more than the strip holds start at its left edge and scroll.
    const double step = m_landscape ? 60 : 48;
    const double strip = m_landscape ? 270 : 245;
    const double tileWidth = m_landscape ? 56 : 48;
    // Three landscape tiles take 60 * 2 + 56 = 176 units, which leaves (270 - 176) / 2 = 47 before
    // the first. Five take 296, more than the strip, and the maximum turns the negative rest into
    // 0. An empty pack skips the sum.
    const double leading = n > 0 ? std::max(0.0, (strip - (step * double(n - 1) + tileWidth)) / 2) : 0.0;
    for (qsizetype i = 0; i < n; ++i) {
        auto *tile = new NVJHPropsButton(m_scrollView->contentView(), m_landscape);
        tile->setUserInteractionEnabled(false);
        if (m_landscape) {
            tile->setFrame(frame(leading + 60 * i, 0, 56, 65));
            tile->setModel(listmodel.items.at(i));
        } else {
            // As wide as the step: the portrait tile draws its icon frame 48 design units wide.
            tile->setFrame(frame(leading + 48 * i, 0, 48, 65));
            tile->bindModel(listmodel.items.at(i));
        }
        tile->QWidget::show();
    }
    // The leading space is not counted: it is above zero only when all tiles fit the strip, and
    // then nothing needs to scroll. Five landscape tiles make the content 300 units wide against a
    // strip of 270.
    m_scrollView->setContentSize(m_landscape ? QSizeF(s(60) * n, s(65)) : QSizeF(s(48) * n + NVPropsStyle::points(false, 5), s(65)));
    // A reused row may have been scrolled for its earlier pack.
    m_scrollView->setContentOffset(QPointF());
}

// Expects m_listmodel to be the pack being counted. Key and name are copied into the callbacks,
// because the row may show another pack, or be gone, by the time they run.
void NVLimitBuyChildCell::startCountdown(double seconds)
{
    const QString key = countdownKey(m_listmodel);
    const QString name = m_listmodel.good_name;
    // Set before the count-down starts, since a tick is shown only while its key matches this one.
    m_countdownKey = key;
    m_countLabel->setText(countText(qint64(seconds)));
    QPointer<NVLimitBuyChildCell> self(this);
    NVJHCountdown::shareInstance()->time(
        seconds,
        [self, key](double left) {
            if (self && self->m_countdownKey == key)
                self->m_countLabel->setText(countText(qint64(left)));
        },
        [self, key, name](const QString &) {
            if (!self)
                return;
            if (self->m_countdownKey == key)
                self->m_countdownKey.clear();
            // The offer ended whichever pack the row shows now: the menu is loaded afresh.
            const NVPaneEventBlock block = self->eventHandlerBlock;
            // Calling a local copy keeps the handler alive even if the call gives this row a new
            // handler or deletes it.
            if (block)
                block(1, name);
        },
        key, this);
}

// Reports a tap as kind 0 with the details of the pack bound last; the id travels under both
// "remarks" and "good_id".
void NVLimitBuyChildCell::getBtnClick()
{
    const QVariantMap payload{{QStringLiteral("remarks"), m_listmodel.good_id},
                              {QStringLiteral("good_id"), m_listmodel.good_id},
                              {QStringLiteral("money"), m_listmodel.money},
                              {QStringLiteral("title"), m_listmodel.good_name}};
    const NVPaneEventBlock block = eventHandlerBlock;
    if (block)
        block(0, payload);
}
