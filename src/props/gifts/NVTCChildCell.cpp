/*
 * Builds one card and refills it on each bind. The constructor places the title, scrolling strip
 * and button once. binData then stores the record, writes the title, replaces the tiles, centres
 * them through tilesLeading and dresses the button through showGetBtn. Clicks read what the last
 * bind left: a tile hands its own model to a tip, and the button sends the stored record's id to
 * the event block. Bind before either click is expected.
 */
#include "NVTCChildCell.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVFloatTipView.h"
#include "NVGiftButtonStyle.h"
#include "NVJHPorPropsGiftsView.h"
#include "NVJHPropsButton.h"
#include "NVPropsPalette.h"
#include "NVPropsPaneCell.h"
#include "NVPropsStyle.h"
#include "NVScale.h"
#include "ScrollView.h"

#include <algorithm>

namespace {

const QString kButtonFont = QStringLiteral("YouSheBiaoTiHei");

} // namespace

NVTCChildCell::NVTCChildCell(bool landscape, const QString &reuseIdentifier)
    : TableViewCell(reuseIdentifier)
    , m_landscape(landscape)
    , m_contentBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/bg_totalcharge"), this))
    , m_titleLabel(new Label(m_contentBg))
    , m_scrollView(new ScrollView(m_contentBg))
    , m_getBtn(new Button(m_contentBg))
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    // The title, the strip and the button are children of this image, so it has to take input for
    // their clicks to work.
    m_contentBg->setUserInteractionEnabled(true);

    const auto frame = [landscape](double x, double y, double w, double h) {
        return NVPropsStyle::frame(landscape, x, y, w, h);
    };
    // Design units, scaled by frame for the orientation. tilesLeading repeats the strip's left
    // edge and width and the title's width from here, so change both places together.
    m_contentBg->setGeometry(landscape ? frame(0, 0, 458, 94) : frame(0, 0, 275, 94));
    m_titleLabel->setGeometry(landscape ? frame(0, 8, 438, 18) : frame(0, 8, 265, 18));
    m_scrollView->setGeometry(landscape ? frame(24, 30, 349, 64) : frame(5, 30, 215, 64));
    m_getBtn->setGeometry(landscape ? frame(373, 35, 75, 26) : frame(225, 35, 45, 26));
    m_titleLabel->setFont(NVPropsStyle::font(landscape, kButtonFont, 10));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setTextColor(NVPropsPalette::Brown);
    m_getBtn->setFont(NVPropsStyle::font(true, kButtonFont, 14));
    connect(m_getBtn, &Button::clicked, this, [this] { getBtnClick(); });
}

// Reads the tiles back from the widget tree, so there is no separate list to keep in step when
// binData replaces them.
QList<NVJHPropsButton *> NVTCChildCell::tiles() const
{
    return m_scrollView->contentView()->findChildren<NVJHPropsButton *>(Qt::FindDirectChildrenOnly);
}

void NVTCChildCell::binData(const TCSBList &model)
{
    const bool landscape = m_landscape;
    m_listmodel = model;
    // The two-argument arg fills both places in one pass, so a percent sign followed by a digit
    // inside sendertitle is not taken for a placeholder.
    m_titleLabel->setText(landscape ? QStringLiteral("%1 %2").arg(model.sendertitle, model.title)
                                    : QStringLiteral("%1 %2元").arg(model.sendertitle, model.total_money));

    // A reused row still holds the tiles of its last record. They go before the new ones are
    // added, or both sets would lie in the strip and tiles() would return both.
    qDeleteAll(m_scrollView->contentView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    const double leading = tilesLeading(int(model.items.size()));
    for (int i = 0; i < model.items.size(); ++i) {
        auto *tile = new NVJHPropsButton(m_scrollView->contentView(), landscape);
        // Each tile is 50 wide with a gap of 6, hence the pitch of 56.
        tile->setGeometry(NVPropsStyle::frame(landscape, leading + 56 * i, 0, 50, 65));
        tile->setModel(model.items.at(i));
        // A child added to a parent that is already on screen stays hidden in Qt until it is
        // shown.
        tile->setVisible(true);
        connect(tile, &Button::clicked, this, [this, tile] { clickFixedBtn(tile); });
    }
    // A reused row may have been scrolled, so the strip goes back to its first tile.
    m_scrollView->setContentOffset(QPointF());
    m_scrollView->setContentSize(QSizeF(NVPropsStyle::scale(landscape, 56.0 * model.items.size()),
                                        NVPropsStyle::scale(landscape, 64)));
    showGetBtn(model, landscape);
}

double NVTCChildCell::tilesLeading(int count) const
{
    // A few tiles stand under the tier's title, so a short row does not leave the card's middle
    // empty; a row as long as the strip starts at its left edge and scrolls.
    const double strip = m_landscape ? 349 : 215;
    const double group = 56.0 * count - 6;
    if (count < 1 || group >= strip)
        return 0;
    const double stripLeft = m_landscape ? 24 : 5;
    const double titleCentre = m_landscape ? 438 / 2.0 : 265 / 2.0;
    return std::clamp(titleCentre - stripLeft - group / 2, 0.0, strip - group);
}

// Three cases come from two flags. A tier not open shows the claim title in the inactive style, an
// open one not yet claimed shows it active, and an open one already claimed shows the claimed
// title, inactive.
void NVTCChildCell::showGetBtn(const TCSBList &model, bool landscape)
{
    const bool open = model.is_open == 1;
    const bool claimable = open && model.is_get != 1;
    const QFont font = NVPropsStyle::font(landscape, kButtonFont, landscape ? 14 : 13);
    const QString title = open && !claimable ? QStringLiteral("已领取") : QStringLiteral("领 取");
    if (claimable)
        NVGiftButtonStyle::setActive(m_getBtn, title, font);
    else
        NVGiftButtonStyle::setInactive(m_getBtn, title, font);
}

void NVTCChildCell::clickFixedBtn(NVJHPropsButton *tile)
{
    auto *tip = new NVFloatTipView(m_landscape);
    tip->setModel(tile->model());
    if (m_landscape) {
        // The tip is placed against the pane cell that contains this row, found by climbing the
        // parents, because the row itself holds no pointer to it.
        QWidget *pane = parentWidget();
        while (pane && !qobject_cast<NVPropsPaneCell *>(pane))
            pane = pane->parentWidget();
        tip->showBeside(pane, tile, NVScaleLandscape);
        return;
    }
    auto *window = NVFloatTipView::portraitWindow<NVJHPorPropsGiftsView>();
    if (!window) {
        tip->showInPortraitWindow(nullptr, tile, 55);
        return;
    }
    // Over its tile the tip stands clear of the row's title too, so the tier it explains
    // stays readable; its tail still points at the middle of the tile.
    QRectF inSight(window->mapFromGlobal(tile->mapToGlobal(QPointF())), QSizeF(tile->size()));
    // setTop moves only the upper edge and leaves the bottom where it was, so the area grows
    // upwards to take in the title while its left and right edges stay those of the tile.
    inSight.setTop(std::min(inSight.top(), window->mapFromGlobal(m_titleLabel->mapToGlobal(QPointF())).y()));
    tip->showInPortraitWindow(window, inSight, 55);
}

void NVTCChildCell::getBtnClick()
{
    // The copy keeps the running block alive even if the call leads to a new block being set on
    // this row.
    const NVPaneEventBlock block = m_eventHandlerBlock;
    if (block)
        block(2, QVariantMap{{QStringLiteral("good_id"), m_listmodel.full_id}});
}
