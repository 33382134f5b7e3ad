/*
 * Draws one pack and collects the player's picks for it. binData rebuilds the tiles from the
 * record; clickFixedBtn sends a click to a tip or to the chooser. A pick comes back through
 * choose, which writes it into a copy of the record and hands that to selectBlock, or binds it
 * directly when there is no block. The picks lie in temporaryDic by slot key, with their order in
 * chooseOrder, and the two must change together. buyBtnClick reads them back in that order for the
 * purchase event.
 */
#include "NVTimeLimitChildCell.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "Log.h"
#include "NVFloatTipView.h"
#include "NVGiftPaneStyle.h"
#include "NVJHFixButton.h"
#include "NVJHOptionalGiftView.h"
#include "NVJHPorPropsGiftsView.h"
#include "NVPorPropsDiscountView.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsStyle.h"
#include "NVScale.h"
#include "StatusToast.h"
#include "View.h"
#include "ViewTree.h"

#include <algorithm>

namespace {

// Optional slots are tagged from here upwards and their picks are stored under the tag as text, so
// the first two slots use the keys "100" and "101".
constexpr qint64 kFirstSlotTag = 100;

QString slotKey(qint64 tag)
{
    return QString::number(tag);
}

} // namespace

NVTimeLimitChildCell::NVTimeLimitChildCell(bool landscape)
    : TableViewCell(QStringLiteral("NVTimeLimitChildCell"))
    , m_landscape(landscape)
    , m_bgPorView(new ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/bg_portime"), this))
    , m_bgLandView(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/bg_landtime"), this))
    , m_titleBgImage(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/time_titlebg"), this))
    , m_giftNameLabel(new Label(this))
    , m_buyBtn(new Button(this))
    , m_fixView(new View(this))
{
    drawIt();
}

double NVTimeLimitChildCell::s(double x) const
{
    return m_landscape ? NVScaleLandscape(x) : NVScalePortrait(x);
}

QRectF NVTimeLimitChildCell::frame(double x, double y, double width, double height) const
{
    return QRectF(s(x), s(y), s(width), s(height));
}

// Runs once, from the constructor, since nothing here depends on the pack. Both cards exist in
// either orientation and one is hidden.
void NVTimeLimitChildCell::drawIt()
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    m_bgPorView->setUserInteractionEnabled(true);
    // The card starts at 20, right below the title band, and ends at 98.
    m_bgPorView->setFrame(frame(0, 20, 325, 78));
    m_bgPorView->setHidden(m_landscape);
    // Landscape rows are the same cards as portrait ones, as wide as the list.
    m_bgLandView->setFrame(frame(0, 20, 460, 78));
    m_bgLandView->setHidden(!m_landscape);
    m_titleBgImage->setFrame(frame(0, 0, 169, 20));
    // Over the title art, and free to run past its end.
    m_giftNameLabel->setFrame(frame(10, 0, 200, 20));
    m_giftNameLabel->setTextColor(QColor(85, 53, 61));
    m_giftNameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_giftNameLabel->setFont(NVPropsStyle::font(m_landscape, QStringLiteral("FZZhengHeiS-B-GB"), 12));
    m_buyBtn->setFrame(m_landscape ? frame(378, 36, 78, 30) : frame(262, 36, 58, 26));
    m_buyBtn->setTitleColor(Qt::white);
    // Connected here and not in binData, because a reused row is bound many times and each further
    // connection would send one more purchase event for a click.
    connect(m_buyBtn, &Button::clicked, this, &NVTimeLimitChildCell::buyBtnClick);
    // The strip of tiles is a child of the row, not of either card, so the same code fills it in
    // both orientations.
    m_fixView->setFrame(m_landscape ? frame(0, 28, 378, 65) : frame(5, 28, 252, 65));
}

QList<NVJHFixButton *> NVTimeLimitChildCell::tiles() const
{
    return m_fixView->findChildren<NVJHFixButton *>(Qt::FindDirectChildrenOnly);
}

ImageView *NVTimeLimitChildCell::addImage() const
{
    return m_fixView->findChild<ImageView *>(QString(), Qt::FindDirectChildrenOnly);
}

// Can be called again at any time with the same or another pack: it replaces the record and all
// tiles, and takes the picks to show from the record itself.
void NVTimeLimitChildCell::binData(const TLList &listModel)
{
    m_listModel = listModel;
    m_giftNameLabel->setText(listModel.gift_name);
    NVGiftPaneStyle::dressBuyButton(m_buyBtn, listModel.is_buy == 1,
                                    NVGiftPaneStyle::buyTitle(QStringLiteral("购 买"), s(14)),
                                    NVGiftPaneStyle::boughtTitle(QStringLiteral("已购买"), s(14), QColor(101, 80, 46)));

    const bool choice = listModel.is_all_fixed == 1;
    const qsizetype fixedCount = listModel.fixed_gift.size();
    // A pack with a choice gets one tile for each slot to fill, any other pack one for each
    // optional prop. With 2 fixed props, optional_num 3 and a pool of 5, that is 5 tiles with a
    // choice and 7 without.
    const qsizetype count = fixedCount + (choice ? optionalSlots(listModel) : listModel.optional_gift.size());
    qDeleteAll(m_fixView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    const double step = m_landscape ? 56 : 45;
    const double top = m_landscape ? 0 : 5;
    const double width = m_landscape ? 50 : 40;
    for (qsizetype i = 0; i < count; ++i) {
        auto *tile = new NVJHFixButton(m_fixView, m_landscape);
        connect(tile, &Button::clicked, this, [this, tile] { clickFixedBtn(tile); });
        if (i < fixedCount) {
            tile->setFrame(frame(step * i, top, width, 65));
            Fixed_Gift prop = listModel.fixed_gift.at(i);
            // State 1 makes clickFixedBtn answer with a tip. It is set on a copy, so the stored
            // record keeps its own value.
            prop.state = 1;
            tile->setModel(prop);
            // The plus sign hangs on the last fixed tile, so a pack without fixed props has none.
            if (i == fixedCount - 1) {
                auto *plus = new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/time_addimg"), m_fixView);
                // This frame is already scaled, so only the offsets added to it go through s().
                const QRectF t = tile->frame();
                plus->setFrame(QRectF(t.right() + s(m_landscape ? 21 : 5), t.top() + s(m_landscape ? 16 : 12), s(14), s(14)));
                plus->show();
            }
        } else {
            // Makes room for the plus sign. In landscape with 2 fixed props, the last one ends at
            // 106, the sign runs from 127 to 141 and the first optional tile starts at 55 + 112 =
            // 167.
            const double gap = fixedCount > 0 ? (m_landscape ? 55 : 20) : 0;
            tile->setFrame(frame(gap + step * i, top, width, 65));
            if (choice) {
                // Counts from the first optional slot, so with 2 fixed props the tile at i = 3
                // gets tag 101. The tag is the slot's identity for openChooser and choose.
                const qint64 tag = i - fixedCount + kFirstSlotTag;
                tile->setTag(tag);
                std::optional<Fixed_Gift> picked;
                if (listModel.temporaryDic)
                    picked = listModel.temporaryDic->value(slotKey(tag));
                if (!picked) {
                    Fixed_Gift empty;
                    empty.state = 3;
                    picked = empty;
                }
                tile->setModel(picked);
            } else {
                Fixed_Gift prop = listModel.optional_gift.at(i - fixedCount);
                prop.state = 1;
                tile->setModel(prop);
            }
        }
        tile->show();
    }
}

// An optional_num of 5 with a pool of 3 gives 3, and a negative one gives 0. binData and
// buyBtnClick both use this, so the slots drawn are the slots that must be filled.
qsizetype NVTimeLimitChildCell::optionalSlots(const TLList &pack)
{
    // No more slots than props to fill them: a larger count (a server value) could never be
    // filled, and the pack could never be bought.
    return std::clamp<qint64>(pack.optional_num, 0, pack.optional_gift.size());
}

// Walks chooseOrder, since the map is sorted by key and would lose the order of picking. A player
// who fills "101" before "100" gets them back in that order. A key without a stored pick is
// skipped.
QList<Optional_Gift> NVTimeLimitChildCell::chooseModelArray() const
{
    QList<Optional_Gift> chosen;
    if (!m_listModel.temporaryDic)
        return chosen;
    for (const QString &key : m_listModel.chooseOrder) {
        const auto it = m_listModel.temporaryDic->constFind(key);
        if (it != m_listModel.temporaryDic->constEnd())
            chosen << it.value();
    }
    return chosen;
}

// Takes one pool entry away for each pick, matched by mid, so a prop listed twice in the pool can
// still be picked once more. The prop a slot holds now counts as taken too.
QList<Optional_Gift> NVTimeLimitChildCell::optionalArray() const
{
    QList<Optional_Gift> pool = m_listModel.optional_gift;
    if (!m_listModel.temporaryDic)
        return pool;
    for (const Fixed_Gift &taken : *m_listModel.temporaryDic) {
        const auto it = std::find_if(pool.begin(), pool.end(), [&](const Optional_Gift &p) { return p.mid == taken.mid; });
        if (it != pool.end())
            pool.erase(it);
    }
    return pool;
}

// State 1 shows a tip and state 4 does nothing. Everything else opens the chooser, including state
// 2, a slot already filled, so a pick can be exchanged while the pool still has props.
void NVTimeLimitChildCell::clickFixedBtn(NVJHFixButton *tile)
{
    // Any tile of a pack whose pool is used up, the fixed ones too.
    if (m_listModel.is_all_fixed == 1 && optionalArray().isEmpty()) {
        StatusToast::props().show(QStringLiteral("暂无多余的自选道具可选"));
        return;
    }
    // A tile without a model counts as state 0 and so goes on to the chooser.
    const qint64 state = tile->model() ? tile->model()->state : 0;
    if (state == 4)
        return;
    if (state == 1) {
        showTip(tile);
        return;
    }
    openChooser(tile->tag());
}

void NVTimeLimitChildCell::openChooser(qint64 tag)
{
    // A chooser of this row still on screen (its removal queued) goes with the new one.
    if (m_propsView)
        m_propsView->dissmiss();
    m_propsView = new NVJHOptionalGiftView;
    // The chooser gets the props free at this moment.
    m_propsView->setGiftArray(optionalArray());
    QPointer<NVTimeLimitChildCell> self(this);
    // Copied along with the tag, because the row can be bound to another pack while the chooser is
    // open.
    const QString goodId = m_listModel.good_id;
    m_propsView->chooseBlock = [self, goodId, tag](const Optional_Gift &prop) {
        // The row may have gone with a drawing at a new scale or a turn (its window closing),
        // or show another pack by now.
        NVTimeLimitChildCell *row =
            self && self->isVisible() && self->m_listModel.good_id == goodId ? self.data() : rowShowing(goodId);
        if (row)
            row->choose(goodId, tag, prop);
    };
    m_propsView->show();
}

// A hidden match is kept only until a visible one turns up. With no match the result is nullptr,
// and the chooser's block then drops the pick.
NVTimeLimitChildCell *NVTimeLimitChildCell::rowShowing(const QString &goodId)
{
    NVTimeLimitChildCell *found = nullptr;
    const auto rows = ViewTree::subviewsOfClass<NVTimeLimitChildCell>(NVPropsGiftWindow::hostView(),
                                                                      ViewTree::Depth::AllDescendants);
    for (NVTimeLimitChildCell *row : rows) {
        if (row->m_listModel.good_id == goodId && (!found || row->isVisible()))
            found = row;
    }
    return found;
}

void NVTimeLimitChildCell::choose(const QString &goodId, qint64 tag, Optional_Gift prop)
{
    // The row may show another pack by now (the menu was reloaded under the chooser).
    if (m_listModel.good_id != goodId)
        return;
    TLList pack = m_listModel;
    // A pack with nothing picked yet has no map, so the first pick starts from an empty one.
    QMap<QString, Fixed_Gift> dic = pack.temporaryDic.value_or(QMap<QString, Fixed_Gift>());
    const QString key = slotKey(tag);
    // Marks the prop as a pick, so that a click on its tile opens the chooser and not a tip.
    prop.state = 2;
    dic.insert(key, prop);
    pack.temporaryDic = dic;
    // A slot picked again moves to the end and never appears twice: with "100", "101" stored, a
    // new pick for "100" gives "101", "100".
    pack.chooseOrder.removeAll(key);
    pack.chooseOrder << key;
    m_listModel = pack;
    // The pane may bind this row again and replace selectBlock during the call. The local copies
    // of the block and the pack keep both valid until it returns.
    const std::function<void(const TLList &)> block = selectBlock;
    if (block)
        block(pack);
    else
        binData(pack);
}

// In landscape the host is the one given through setTipHost. In portrait it is looked up at each
// click, from the tile upwards.
QWidget *NVTimeLimitChildCell::tipHost(NVJHFixButton *tile) const
{
    if (m_landscape)
        return m_tipHost;
    // The portrait window the row is shown in, else an open portrait super-discount window.
    for (QWidget *view = tile; view; view = view->parentWidget()) {
        if (auto *window = dynamic_cast<NVJHPorPropsGiftsView *>(view))
            return window;
    }
    return NVFloatTipView::portraitWindow<NVPorPropsDiscountView>();
}

void NVTimeLimitChildCell::showTip(NVJHFixButton *tile)
{
    QWidget *host = tipHost(tile);
    // Checked before the tip is created, so a click without a host leaves no unshown tip behind.
    if (!host || !tile->model())
        return;
    auto *tip = new NVFloatTipView(m_landscape);
    tip->setModel(*tile->model());
    if (m_landscape)
        tip->showBeside(host, tile, NVScaleLandscape);
    else
        tip->showInPortraitWindow(host, tile);
}

// Good id "g7" with picks "3" and "5" gives "g7|3|5", and without picks just "g7". Both values go
// into one arg call, so an id containing a percent sign and a digit is not filled in again.
QString NVTimeLimitChildCell::remarks(const TLList &pack, const QList<Optional_Gift> &chosen)
{
    QString text = pack.good_id;
    for (const Optional_Gift &prop : chosen)
        text = QStringLiteral("%1|%2").arg(text, prop.mid);
    return text;
}

// A pack with a choice must have all its slots filled first: with two slots and one pick the
// player gets a toast and no event is sent. Other packs pass straight on.
void NVTimeLimitChildCell::buyBtnClick()
{
    const QList<Optional_Gift> chosen = chooseModelArray();
    if (m_listModel.is_all_fixed == 1 && chosen.size() < optionalSlots(m_listModel)) {
        StatusToast::props().show(QStringLiteral("请先选择自选道具"));
        return;
    }
    QStringList mids;
    for (const Optional_Gift &prop : chosen)
        mids << prop.mid;
    qCInfo(lcProps).noquote() << "chooseModelArray" << mids.join(QLatin1Char(','));
    QVariantMap payload{{QStringLiteral("remarks"), remarks(m_listModel, chosen)},
                        {QStringLiteral("good_id"), m_listModel.good_id},
                        {QStringLiteral("money"), m_listModel.gift_money},
                        {QStringLiteral("title"), m_listModel.gift_name}};
    // Called through a copy, so the block survives if the handler leads to the row being given a
    // new one.
    const NVPaneEventBlock block = eventHandlerBlock;
    if (block)
        block(0, payload);
}
