/*
 * Lays out a row for a shop pack once and refills it with each pack bound to it. The constructor
 * creates the fixed views and places them for one orientation, with design units scaled through
 * s(). binShopData then stores the pack, replaces the tiles and styles the button by the pack's
 * status. The exchange button hands the stored pack's ID to the event block, or does nothing while
 * no block is set; a tile opens a floating tip with its own prop.
 */
#include "NVJHShopGiftCoinCell.h"

#include "Button.h"
#include "Font.h"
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
#include "ViewTree.h"

#include <QVariantMap>
#include <algorithm>
#include <cmath>

namespace {
// A tile and the gap after it in the strip, in design units.
constexpr double TileStep = 56;
constexpr double TileGap = 6;
} // namespace

// The title, strip and button are built as children of m_contentBg, so the class must keep
// declaring it before them: members are initialised in declaration order.
NVJHShopGiftCoinCell::NVJHShopGiftCoinCell(bool landscape, QWidget *parent)
    : TableViewCell(reuseIdentifier(), parent)
    , m_landscape(landscape)
    , m_contentBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/bg_totalcharge"), this))
    , m_titleLabel(new Label(m_contentBg))
    , m_scrollView(new ScrollView(m_contentBg))
    , m_getBtn(new Button(m_contentBg))
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    drawIt();
}

double NVJHShopGiftCoinCell::s(double length) const
{
    return NVPropsStyle::scale(m_landscape, length);
}

QRectF NVJHShopGiftCoinCell::designFrame(double x, double y, double width, double height) const
{
    return QRectF(s(x), s(y), s(width), s(height));
}

void NVJHShopGiftCoinCell::drawIt()
{
    m_contentBg->setUserInteractionEnabled(true);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setTextColor(NVPropsPalette::Brown);
    m_titleLabel->setFont(Font::named(QStringLiteral("YouSheBiaoTiHei"), s(10)));
    // The strip ends on a whole tile, not a sliver of the next one beside the button; more
    // tiles scroll in, with the strip's cue.
    const auto wholeTiles = [](double width) { return std::floor((width + TileGap) / TileStep) * TileStep - TileGap; };
    m_scrollView->setShowsScrollIndicator(true);
    if (m_landscape) {
        m_contentBg->setFrame(designFrame(0, 0, 425, 94));
        m_titleLabel->setFrame(designFrame(0, 8, 408, 18));
        // In design units 328 gives floor(334 / 56) = 5 tiles, 5 * 56 - 6 = 274 wide; the portrait
        // 235 gives 4 tiles, 218 wide. The gap is added first because the last tile needs none
        // after it.
        m_scrollView->setFrame(designFrame(12, 30, wholeTiles(328), 64));
        m_scrollView->setContentSize(QSizeF(s(316), s(64)));
        m_getBtn->setFrame(designFrame(350, 35, 65, 26));
    } else {
        m_contentBg->setFrame(designFrame(0, 0, 300, 94));
        m_titleLabel->setFrame(designFrame(0, 8, 285, 18));
        m_scrollView->setFrame(designFrame(5, 30, wholeTiles(235), 64));
        m_scrollView->setContentSize(QSizeF(s(235), s(64)));
        m_getBtn->setFrame(designFrame(248, 35, 45, 26));
    }
    // Connected here, so drawIt must run once per row; a second run would send each exchange
    // request twice.
    connect(m_getBtn, &Button::clicked, this, &NVJHShopGiftCoinCell::getBtnClick);
}

QList<NVJHPropsButton *> NVJHShopGiftCoinCell::tiles() const
{
    return m_scrollView->contentView()->findChildren<NVJHPropsButton *>(Qt::FindDirectChildrenOnly);
}

void NVJHShopGiftCoinCell::binShopData(const NVJHShopGiftModel &listmodel)
{
    m_listmodel = listmodel;
    m_titleLabel->setText(listmodel.title);

    // The previous pack's tiles go first, or they would stay under the new ones and tiles() would
    // return both sets.
    qDeleteAll(m_scrollView->contentView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    const double stripWidth = s(std::max(0.0, TileStep * listmodel.items.size() - TileGap));
    // A strip shorter than its room stands under the pack's title rather than leaving the
    // row's middle empty between a lone tile and the button; a longer one starts at the edge.
    double lead = 0;
    if (!listmodel.items.isEmpty() && stripWidth < m_scrollView->frame().width()) {
        // In landscape design units, one tile (50 wide) gets 204 - 12 - 25 = 167. Four tiles (218
        // wide) would get 83, which the clamp cuts to 274 - 218 = 56 so that the last one stays in
        // view.
        const double centred = m_titleLabel->frame().center().x() - m_scrollView->frame().x() - stripWidth / 2;
        lead = std::clamp(centred, 0.0, m_scrollView->frame().width() - stripWidth);
    }
    for (int i = 0; i < listmodel.items.size(); ++i) {
        auto *tile = new NVJHPropsButton(m_scrollView->contentView(), m_landscape);
        // The lead is already scaled, so it is added after designFrame rather than passed through
        // it.
        tile->setFrame(designFrame(TileStep * i, 0, TileStep - TileGap, 65).translated(lead, 0));
        tile->setModel(listmodel.items.at(i));
        tile->setVisible(true);
        connect(tile, &Button::clicked, this, [this, tile] { clickFixedBtn(tile); });
    }
    m_scrollView->setContentSize(QSizeF(stripWidth > 0 ? lead + stripWidth : 0, s(64)));
    // A row scrolled under its former pack starts again at the first tile.
    m_scrollView->setContentOffset(QPointF());

    const bool exchanged = listmodel.status == 1;
    const QFont font = Font::named(QStringLiteral("YouSheBiaoTiHei"), s(m_landscape ? 14 : 13));
    if (exchanged)
        NVGiftButtonStyle::setInactive(m_getBtn, QStringLiteral("已兑换"), font);
    else
        NVGiftButtonStyle::setActive(m_getBtn, QStringLiteral("兑 换"), font);
}

void NVJHShopGiftCoinCell::getBtnClick()
{
    // The local copy keeps the callback alive even if running it replaces the row's block.
    const NVPaneEventBlock block = m_eventHandlerBlock;
    if (block)
        block(ExchangeKind, QVariantMap{{QStringLiteral("good_id"), m_listmodel.ID}});
}

void NVJHShopGiftCoinCell::clickFixedBtn(NVJHPropsButton *tile)
{
    auto *tip = new NVFloatTipView(m_landscape);
    tip->setModel(tile->model());
    if (m_landscape)
        tip->showBeside(ViewTree::ancestorOfClass<NVPropsPaneCell>(tile), tile, NVScaleLandscape);
    else
        tip->showInPortraitWindow(NVFloatTipView::portraitWindow<NVJHPorPropsGiftsView>(), tile);
}
