/*
 * Builds the header strip, the two total plates and the tier table inside a pane once, at
 * construction, then refills them from each record given to bind(). bind() stores the record and
 * its tier list before it reloads the table, because rows and claims are answered from those two
 * members. A tap on a row comes back through the row's event block to claim(), which passes it to
 * the NVWelfareClaim guard. Orientation decides the scale and the row class, while the Layout
 * gives the positions.
 */
#include "NVOnlineWelfare.h"

#include "AttributedText.h"
#include "EdgeInsets.h"
#include "ImageView.h"
#include "Label.h"
#include "NVOWChildCell.h"
#include "NVOWMenuView.h"
#include "NVPorOWChildCell.h"
#include "NVPropsPaneCell.h"
#include "NVPropsStyle.h"
#include "NVWelfareClaim.h"
#include "TableView.h"
#include "Value.h"

namespace {

const QString kPlateFont = QStringLiteral("FZCuYuan-M03S");
const QColor kPlateText(85, 53, 61);
const QColor kAmount(242, 66, 66);

// text in the plate font and colour, with the range from 5 of length in the amount colour.
AttributedText plateText(const QString &text, int length, const QFont &font)
{
    TextAttributes whole;
    whole.font = font;
    whole.color = kPlateText;
    AttributedText result(text, whole);
    TextAttributes amount;
    amount.color = kAmount;
    // The range starts at 5 because both plate texts open with five characters, "累计充值：" or
    // "累计在线：", before the number.
    result.addAttributes(amount, 5, length);
    return result;
}

} // namespace

// The pane is the QObject parent of both this object and m_claims, so neither outlives it.
// drawIt() runs last because it reads m_landscape and m_layout.
NVOnlineWelfare::NVOnlineWelfare(NVPropsPaneCell *pane, QWidget *strip, QWidget *headers, const Layout &layout)
    : QObject(pane)
    , m_pane(pane)
    , m_landscape(pane->isLandscape())
    , m_strip(strip)
    , m_headers(headers)
    , m_layout(layout)
    , m_claims(new NVWelfareClaim(pane))
{
    drawIt();
}

QRect NVOnlineWelfare::frame(const QRectF &f) const
{
    return NVPropsStyle::frame(m_landscape, f.x(), f.y(), f.width(), f.height());
}

void NVOnlineWelfare::drawIt()
{
    const Layout &l = m_layout;
    const double stripHeight = l.strip.height();
    m_strip->setGeometry(frame(l.strip));

    m_firstHeader = new NVOWMenuView(m_headers, m_landscape);
    m_firstHeader->setGeometry(frame(QRectF(0, 0, l.firstHeaderWidth, stripHeight)));
    m_firstHeader->marginBg()->setBackgroundColor(Qt::transparent);
    m_firstHeader->setTitle(QStringLiteral("累充(元)"));
    m_menuArray.clear();
    for (int k = 1; k <= HeaderCount; ++k) {
        auto *header = new NVOWMenuView(m_headers, m_landscape);
        // k counts from 1, so the first of these headers touches the leading column: with widths
        // 48 and 64 they stand at 48, 112, 176, 240 and 304. Each stays hidden until bind() has a
        // title for it.
        header->setGeometry(frame(QRectF(l.firstHeaderWidth + l.headerWidth * (k - 1), 0, l.headerWidth, stripHeight)));
        header->hide();
        m_menuArray.append(header);
    }

    const auto plate = [this, &l](const QRectF &f, Label **label) {
        auto *bg = new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/time_titlebg_right"), m_pane);
        bg->setUserInteractionEnabled(true);
        bg->setGeometry(frame(f));
        *label = NVPropsStyle::label(bg, m_landscape, kPlateFont, 12, kAmount, Qt::AlignRight | Qt::AlignVCenter);
        NVPropsStyle::setOnPlate(*label, m_landscape, l.labelWidth, f.height());
        return bg;
    };
    m_moneyBg = plate(l.moneyBg, &m_moneyLabel);
    m_countBg = plate(l.countBg, &m_countLabel);

    // QRectF::bottom() is y plus height, so a strip at 136 of height 32 gives 168: the line fills
    // 168 to 170 and the table starts at 170.
    const double below = l.strip.bottom();
    m_whiteLine = new View(m_pane);
    m_whiteLine->setBackgroundColor(Qt::white);
    m_whiteLine->setGeometry(frame(QRectF(l.strip.x(), below, l.strip.width(), 2)));

    m_tableView = new TableView(m_pane);
    m_tableView->setGeometry(frame(QRectF(l.strip.x(), below + 2, l.strip.width(), l.tableHeight)));
    NVPropsStyle::paneList(m_tableView, NVPropsStyle::scale(m_landscape, 78));
    if (m_landscape) {
        // The landscape list runs down to the pane's foot: its rows scroll out of sight a little
        // above the frame's rim, and its bar runs inside the rows, right of their claim buttons,
        // rather than on their edge.
        const double unit = NVPropsStyle::scale(true, 1);
        m_tableView->setContentClipInsets(EdgeInsets{0, 0, 8 * unit, 0});
        m_tableView->setScrollIndicatorInsets(EdgeInsets{0, 0, 8 * unit, 3 * unit});
    }
    // Either class is an NVOWChildCell, which the static_cast in cellForRowAt() relies on.
    if (m_landscape)
        m_tableView->registerCell(l.rowClass, [] { return new NVOWChildCell; });
    else
        m_tableView->registerCell(l.rowClass, [] { return new NVPorOWChildCell; });
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

// The plates' labels are not listed because they are children of the plates and vanish with them.
void NVOnlineWelfare::setShown(bool shown)
{
    for (QWidget *view : {m_strip, static_cast<QWidget *>(m_moneyBg), static_cast<QWidget *>(m_countBg),
                          static_cast<QWidget *>(m_whiteLine), static_cast<QWidget *>(m_tableView)})
        view->setVisible(shown);
}

// bind() counts on five characters before the number and two after it, so a change of wording must
// change its lengths too. 3725 seconds gives 62.
QString NVOnlineWelfare::onlineText(const QString &seconds)
{
    return QStringLiteral("累计在线：%1分钟").arg(Value::integerValue(seconds) / 60);
}

bool NVOnlineWelfare::bind(const std::shared_ptr<NVOnlineTimeModel> &record)
{
    m_otmodel = record;
    // Claims are forgotten even when the record turns out to be empty, so no tier stays blocked by
    // a claim made under the previous record.
    m_claims->reset();
    if (!record || record->menu_info.list.isEmpty()) {
        setShown(false);
        m_listArray.clear();
        m_tableView->reloadData();
        return false;
    }
    setShown(true);
    const OTMenu_Info &info = record->menu_info;

    const QString money = info.total_money;
    m_moneyLabel->setAttributedText(plateText(QStringLiteral("累计充值：%1元").arg(money), int(money.size()) + 1,
                                              NVPropsStyle::font(m_landscape, kPlateFont, m_layout.moneySize)));
    const QString online = onlineText(info.online_times);
    // For "累计在线：62分钟" the size is 9 and this is 2; adding 2 below colours the unit along with the
    // digits.
    const int minutesLength = int(online.size()) - 5 - 2;
    m_countLabel->setAttributedText(
        plateText(online, minutesLength + 2, NVPropsStyle::font(m_landscape, kPlateFont, 12)));

    // Titles past the fifth have no header; a record without titles shows none, and its
    // tiers all the same, never the tiers of an earlier record.
    for (int k = 0; k < m_menuArray.size(); ++k) {
        NVOWMenuView *header = m_menuArray.at(k);
        const bool titled = k < info.horizontal_title.size();
        header->setVisible(titled);
        header->setTitle(titled ? info.horizontal_title.at(k).title : QString());
    }
    m_listArray = info.list;
    m_tableView->reloadData();
    return true;
}

int NVOnlineWelfare::numberOfRowsInSection(TableView *, int)
{
    return int(m_listArray.size());
}

double NVOnlineWelfare::heightForRowAt(TableView *, const IndexPath &)
{
    return NVPropsStyle::scale(m_landscape, 78);
}

TableViewCell *NVOnlineWelfare::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    auto *row = static_cast<NVOWChildCell *>(tableView->dequeueReusableCell(m_layout.rowClass));
    if (indexPath.row < 0 || indexPath.row >= m_listArray.size())
        return row;
    // The block keeps its own copy of the tier, so a tap claims what the row was bound to even if
    // m_listArray has been replaced since.
    const OTMenu_InfoList tier = m_listArray.at(indexPath.row);
    row->binData(tier);
    QPointer<NVOnlineWelfare> self(this);
    row->setEventHandlerBlock([self, tier](qint64, const QVariant &) {
        if (self)
            self->claim(tier);
    });
    return row;
}

// Does nothing without a bound record or when the tier has no claimable reward. The tid serves as
// the guard's row key, the good id and the remark alike.
void NVOnlineWelfare::claim(const OTMenu_InfoList &tier)
{
    if (m_otmodel && NVOWChildCell::hasClaimableReward(tier))
        m_claims->claim(tier.tid, m_otmodel->menu_id, tier.tid, tier.tid, QStringLiteral("/getprop/online"));
}
