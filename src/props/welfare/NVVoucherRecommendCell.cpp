/*
 * Lays out a game tile once, then fills it for each model it is given. Two icon views share one
 * frame, and binModel() shows whichever suits the icon's address, then sizes the name's box to its
 * text. Lengths are design units scaled for the orientation.
 */
#include "NVVoucherRecommendCell.h"

#include "AnimatedImageView.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NVPropsStyle.h"

#include <QUrl>
#include <cmath>

namespace {
const QString kPlaceholder = QStringLiteral("NVFUNSDK.bundle/gifts/voucher_reco_icon.png");
}

NVVoucherRecommendCell::NVVoucherRecommendCell(bool landscape, QWidget *parent)
    : CollectionViewCell(reuseIdentifier(), parent)
    , m_landscape(landscape)
    , m_contentBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/voucher_reco_bg.png"), this))
    , m_icon(new AnimatedImageView(kPlaceholder, this))
    , m_iconImge(new ImageView(kPlaceholder, this))
    , m_nameLabel(new Label(m_contentBg))
{
    // The name label is a child of m_contentBg, so that member must stay declared before it.
    drawIt();
}

QRectF NVVoucherRecommendCell::designFrame(double x, double y, double width, double height) const
{
    const auto s = [this](double length) { return NVPropsStyle::scale(m_landscape, length); };
    return QRectF(s(x), s(y), s(width), s(height));
}

void NVVoucherRecommendCell::drawIt()
{
    m_contentBg->setUserInteractionEnabled(true);
    m_contentBg->setFrame(designFrame(0, 0, 90, 114));
    m_icon->setFrame(designFrame(18, 10, 54, 54));
    m_iconImge->setFrame(designFrame(18, 10, 54, 54));
    m_iconImge->hide();
    m_nameLabel->setNumberOfLines(0);
    m_nameLabel->setAlignment(Qt::AlignCenter);
    m_nameLabel->setTextColor(QColor(127, 95, 69));
    m_nameLabel->setFont(NVPropsStyle::font(m_landscape, QStringLiteral("YouSheBiaoTiHei"), 10));
    // This box only serves until the first binModel(), which replaces it in both orientations.
    if (!m_landscape)
        m_nameLabel->setFrame(designFrame(5, 57, 80, 30));
}

void NVVoucherRecommendCell::binModel(const NVJHVoucherListModel &model)
{
    m_model = model;
    // Any address that holds "gif", a folder name included, goes to the animated view.
    const bool animated = model.game_bigico.contains(QLatin1String("gif"));
    // Both visibilities are set on each call, since a reused cell may last have shown the other
    // view.
    m_icon->setVisible(animated);
    m_iconImge->setVisible(!animated);
    if (animated) {
        m_icon->setImageWithURL(QUrl(model.game_bigico), kPlaceholder);
    } else {
        // A reused cell's hidden icon stops playing the last game's frames.
        m_icon->stopAnimating();
        m_iconImge->setImageWithURL(QUrl(model.game_bigico), kPlaceholder);
    }

    m_nameLabel->setText(model.game_name);
    // The zero height is a placeholder: only the position and width are used, and the height comes
    // from the name wrapped to that width, rounded up, plus 5 points.
    const QRectF box = designFrame(5, 70, 80, 0);
    const double height =
        std::ceil(m_nameLabel->sizeThatFits(QSize(int(box.width()), 0)).height()) + NVPropsStyle::points(m_landscape, 5);
    m_nameLabel->setFrame(QRectF(box.x(), box.y(), box.width(), height));
}
