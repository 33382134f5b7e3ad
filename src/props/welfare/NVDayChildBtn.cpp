#include "NVDayChildBtn.h"

#include "ImageView.h"
#include "Label.h"
#include "NVPropsPalette.h"
#include "NVPropsStyle.h"

#include <optional>

namespace {
const QString kArt = QStringLiteral("NVFUNSDK.bundle/gifts/");
} // namespace

NVDayChildBtn::NVDayChildBtn(QWidget *parent, bool landscape)
    : Button(parent)
    , m_landscape(landscape)
    , m_giftBg(new ImageView(this))
    , m_statusBg(new ImageView(this))
    , m_statusLabel(new Label(m_statusBg))
    , m_doneMark(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/step_done"), this))
{
    drawIt();
}

void NVDayChildBtn::drawIt()
{
    const auto frame = [this](double x, double y, double w, double h) { return NVPropsStyle::frame(m_landscape, x, y, w, h); };
    m_statusBg->setGeometry(frame(0, 32, 58, 14));
    m_giftBg->setGeometry(frame(11, 0, 35, 39));
    m_statusLabel->setGeometry(frame(0, 2, 58, 12));
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->setFont(NVPropsStyle::font(m_landscape, QStringLiteral("FZLanTingHeiS-H-GB"), 9));
    m_statusLabel->setTextColor(NVPropsPalette::DimBrown);
    m_giftBg->setImageName(kArt + QStringLiteral("coin_gift_normal.png"));
    m_statusBg->setImageName(kArt + QStringLiteral("voucher_status_normal.png"));
    // A claimed step and one not yet open share their grey art; the seal on the gift's lower
    // right tells the days already taken from those still to come.
    m_doneMark->setGeometry(frame(35, 17, 15, 15));
    m_doneMark->hide();
}

void NVDayChildBtn::getGiftStauts(qint64 status, int index)
{
    if (status < 0 || status > 2)
        return;
    const bool luxury = index == 3;
    const bool open = status == 1;
    const QString gift = luxury ? QStringLiteral("voucher_gift_") : QStringLiteral("coin_gift_");
    m_giftBg->setImageName(kArt + gift + (open ? QStringLiteral("normal.png") : QStringLiteral("disable.png")));
    m_statusBg->setImageName(kArt + (open ? QStringLiteral("voucher_status_normal.png")
                                          : QStringLiteral("voucher_status_disable.png")));
    const QString state = luxury ? (status == 2 ? QStringLiteral("已领取") : QStringLiteral("豪华礼包"))
                                 : (status == 2 ? QStringLiteral("已签到") : QStringLiteral("签到"));
    // An open step's state is white outlined on its gold plate, as an active button's title.
    if (open)
        NVPropsStyle::showOutlined(m_statusLabel, state);
    else
        m_statusLabel->setText(state);
    setAccessibleName(m_statusLabel->text());
    m_doneMark->setVisible(status == 2);

    // A claimable sign-in fills the track up to itself, a signed one past itself; an open or
    // claimed luxury gift means all three are signed.
    std::optional<double> width;
    if (luxury && status != 0)
        width = TrackWidth;
    else if (!luxury && status == 1)
        width = index * StepWidth;
    else if (!luxury && status == 2)
        width = (index + 1) * StepWidth;
    if (width && getProgressBlocks)
        getProgressBlocks(*width);
}
