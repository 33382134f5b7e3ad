#include "NVSuperTurnTablePane.h"

#include "AttributedText.h"
#include "ImageView.h"
#include "Label.h"
#include "NVEventHandleViewModel.h"
#include "NVPropsPaneCell.h"
#include "NVPropsStyle.h"

#include <QTransform>
#include <QUrl>

namespace {

const QString ZhengHei = QStringLiteral("FZZhengHeiS-B-GB");

} // namespace

NVSuperTurnTablePane::NVSuperTurnTablePane(NVPropsPaneCell *cell, NVEventHandleViewModel *handleModel,
                                           ImageView *contentImage)
    : NVTurnTablePane(cell, handleModel, contentImage, superTurnTable())
{
}

void NVSuperTurnTablePane::drawIt()
{
    NVTurnTablePane::drawIt();
    const QString folder = isLandscape() ? QStringLiteral("NVFUNSDK.bundle/mall/") : QStringLiteral("NVFUNSDK.bundle/portrait/");
    const QRect content = contentImage() ? contentImage()->geometry() : QRect();

    m_progressBg = new ImageView(folder + QStringLiteral("progress_super_bg"), cell());
    m_progress = new ImageView(folder + QStringLiteral("progress_super"), m_progressBg);
    m_progressLabel = NVPropsStyle::label(m_progressBg, isLandscape(), ZhengHei, 10, QColor(255, 253, 251),
                                          Qt::AlignCenter);
    if (isLandscape()) {
        m_progressBg->setGeometry(QRect(qRound(ruleBoxLeft() + s(18)), qRound(content.top() + s(23)),
                                        qRound(s(TrackLength)), qRound(s(14))));
        m_progress->setGeometry(frame(0, 0, TrackLength, 14));
        m_progressLabel->setGeometry(frame(0, 0, TrackLength, 14));
    } else {
        m_progressBg->setGeometry(frame(307, 105, 14, TrackLength));
        m_progress->setGeometry(frame(0, 0, 14, TrackLength));
        // Laid along the upright track, its text running from top to bottom.
        m_progressLabel->setBoundsSize(QSizeF(s(TrackLength), s(14)));
        m_progressLabel->setCenter(QPointF(s(7), s(TrackLength / 2)));
        m_progressLabel->setTransform(QTransform().rotate(90));
    }

    // The centre prize beside the track sits in a gold seat, so its picture reads as the prize
    // the track leads to rather than as a tile dropped on the track's end.
    m_centerGiftSeat = new ImageView(QStringLiteral("NVFUNSDK.bundle/mall/frame_centergift"), cell());
    m_centerGift = new ImageView(cell());
    m_centerGift->setUserInteractionEnabled(true);
    m_centerGift->setAccessibleName(QStringLiteral("领取中心大奖"));
    if (isLandscape())
        m_centerGift->setGeometry(
            QRect(qRound(ruleBoxLeft()), qRound(content.top() + s(10)), qRound(s(38)), qRound(s(38))));
    else
        m_centerGift->setGeometry(
            QRect(turnableBg()->geometry().right() + 1, qRound(s(230)), qRound(s(38)), qRound(s(38))));
    m_centerGift->setTapAction([this] { tapCenterGift(); });
    showSeat(false);
}

void NVSuperTurnTablePane::showSeat(bool lit)
{
    // Portrait keeps a narrower rim: the five-draw button stands just under the prize. The lit
    // seat's art spreads its halo past the rim, 10 units round the picture.
    const int rim = qRound(s(lit ? 10 : isLandscape() ? 5 : 3));
    m_centerGiftSeat->setImageName(lit ? QStringLiteral("NVFUNSDK.bundle/mall/frame_centergift_full")
                                       : QStringLiteral("NVFUNSDK.bundle/mall/frame_centergift"));
    m_centerGiftSeat->setGeometry(m_centerGift->geometry().adjusted(-rim, -rim, rim, rim));
}

QList<QWidget *> NVSuperTurnTablePane::wheelViews() const
{
    return NVTurnTablePane::wheelViews() << m_progressBg << m_centerGiftSeat;
}

std::shared_ptr<NVSuperTurnTableModel> NVSuperTurnTablePane::bind(const QString &menuId, const NVMenuTable &data)
{
    const auto record = menuId == QLatin1String("13") ? menuRecord<NVSuperTurnTableModel>(data, menuId) : nullptr;
    if (!record)
        return nullptr;
    m_claim.bound();
    const STMenu_Info &info = record->menu_info;
    if (bindMenu({record->menu_id, info.title, info.rule_content, info.super_welfare_nums, info.items,
                  info.select_extra_items})) {
        m_centreMid = info.select_extra_items.mid;
        m_centerGift->setImageWithURL(QUrl(info.select_extra_items.icon));
        setProgress(info.super_welfare_nums_use, info.extra_items_nums);
    }
    return record;
}

double NVSuperTurnTablePane::fillLength(qint64 used, qint64 target)
{
    if (target == 0)
        return 0;
    const float ratio = float(used) / float(target);
    // A count the service sends below zero shows an empty track, not a negative one.
    return ratio < 1 ? qMax(0.0, double(ratio) * TrackLength) : TrackLength;
}

void NVSuperTurnTablePane::setProgress(qint64 used, qint64 target)
{
    const double fill = fillLength(used, target);
    if (isLandscape())
        m_progress->setFrame(QRectF(0, 0, s(fill), s(14)));
    else
        m_progress->setFrame(QRectF(0, s(TrackLength - fill), s(14), s(fill)));
    // A full track lights the prize's seat: the prize waits to be taken.
    showSeat(target > 0 && used >= target);
    const QString text = QStringLiteral("%1/%2").arg(QString::number(qMin(used, target)), QString::number(target));
    // Outlined in both forms, a tenth of the font size wide: white alone, or with a hairline,
    // does not read on the track's light end.
    TextAttributes attributes;
    attributes.font = isLandscape() ? NVPropsStyle::font(true, ZhengHei, 10) : NVPropsStyle::font(false, ZhengHei, 12);
    attributes.color = QColor(255, 253, 251);
    attributes.strokeWidth = -10;
    attributes.strokeColor = QColor(178, 110, 70);
    AttributedText attributed;
    attributed.append(text, attributes);
    m_progressLabel->setAttributedText(attributed);
}

void NVSuperTurnTablePane::tapCenterGift()
{
    // A second tap while the claim is on its way, or before the pane shows what it changed,
    // sends nothing.
    if (!cell() || !m_claim.take())
        return;
    QPointer<NVSuperTurnTablePane> self(this);
    handleModel()->getsuperpropWelfareWithMID(
        m_centreMid, cell()->userInfo(),
        [self](const QJsonObject &) {
            if (!self)
                return;
            self->m_claim.answered();
            if (!self->cell())
                return;
            if (const NVPaneEventBlock block = self->cell()->eventHandlerBlock())
                block(1, QStringLiteral("13"));
        },
        [self](const QString &) {
            if (self)
                self->m_claim.refused();
        });
}
