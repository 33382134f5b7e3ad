#include "NVHolidayWelfare.h"

#include "AttributedText.h"
#include "CollectionView.h"
#include "ImageView.h"
#include "Label.h"
#include "NVHolidayChildCell.h"
#include "NVPropsPalette.h"
#include "NVPropsPaneCell.h"
#include "NVPropsStyle.h"
#include "NVPropsTabBand.h"
#include "NVWelfareClaim.h"

#include <QPointer>

namespace {
const QString kCell = QStringLiteral("NVHolidayChildCell");
// The shortest lead rule, in design units, that still reads as a rule.
constexpr double kMarkMinWidth = 16;
} // namespace

NVHolidayWelfare::NVHolidayWelfare(NVPropsPaneCell *pane, const Layout &layout)
    : QObject(pane)
    , m_pane(pane)
    , m_landscape(pane->isLandscape())
    , m_layout(layout)
    , m_claims(new NVWelfareClaim(pane))
{
    drawIt();
}

QRect NVHolidayWelfare::frame(const QRectF &f) const
{
    return NVPropsStyle::frame(m_landscape, f.x(), f.y(), f.width(), f.height());
}

void NVHolidayWelfare::drawIt()
{
    const Layout &l = m_layout;
    const auto art = [this](const QString &name, const QRectF &f) {
        auto *view = new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/") + name, m_pane);
        view->setUserInteractionEnabled(true);
        view->setGeometry(frame(f));
        return view;
    };
    if (!l.festoon.isEmpty())
        m_festoon = art(QStringLiteral("holiday_festoon"), l.festoon);
    m_leftBg = art(QStringLiteral("holiday_leftbg"), l.leftBg);
    m_rightBg = art(QStringLiteral("holiday_rightbg"), l.rightBg);

    const QString title = QStringLiteral("YouSheBiaoTiHei");
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    m_themeLabel = NVPropsStyle::label(m_pane, m_landscape, title, l.themeSize, NVPropsPalette::OrangeRed, left);
    m_themeLabel->setGeometry(frame(l.themeLabel));
    // Theme and subtitle share one face and size; the theme takes the face's heavy cut, set a
    // little apart, so it reads as the heading and the longer subtitle as its tagline.
    QFont heading = m_themeLabel->font();
    heading.setWeight(QFont::Black);
    heading.setLetterSpacing(QFont::PercentageSpacing, 108);
    m_themeLabel->setFont(heading);
    m_subtitleLabel = NVPropsStyle::label(m_pane, m_landscape, title, l.themeSize, NVPropsPalette::OrangeRed, left);
    m_subtitleLabel->setGeometry(frame(l.subtitleLabel));
    // The subtitle stands indented under the theme; where the indent is wide enough, a rule
    // from the theme's edge leads the eye to it, so the step reads as a heading and its tagline.
    // In a narrow indent the rule would shrink to an arrow-like glyph, so it stays away there.
    const double markWidth = l.subtitleLabel.left() - l.themeLabel.left() - 8;
    m_subtitleMark = art(QStringLiteral("holiday_subtitle_mark"),
                         QRectF(l.themeLabel.left() + 4, l.subtitleLabel.center().y() - markWidth / 5, markWidth,
                                markWidth * 2 / 5));
    m_markRoom = markWidth >= kMarkMinWidth;
    m_timeLabel = NVPropsStyle::label(m_pane, m_landscape, QStringLiteral("FZLanTingKanHei-R-GBK"), l.timeSize,
                                      QColor(122, 91, 64), Qt::AlignCenter, l.timeLines);
    m_timeLabel->setGeometry(frame(l.timeLabel));

    m_contentBg = art(QStringLiteral("holiday_bg"), l.contentBg);
    CollectionViewFlowLayout flow;
    flow.itemSize = QSizeF(NVPropsStyle::scale(m_landscape, 155),
                           NVPropsStyle::scale(m_landscape, NVHolidayChildCell::designHeight(m_landscape)));
    // A landscape grid holds one row: the row below starts past its foot, so no sliver of
    // it shows under the row in view (the scroll cue tells of it).
    const double rowGap = m_landscape ? l.grid.height() - NVHolidayChildCell::designHeight(true) + 1 : 0;
    flow.minimumLineSpacing = NVPropsStyle::scale(m_landscape, qMax(0.0, rowGap));
    flow.minimumInteritemSpacing = 0;
    m_collectionView = new CollectionView(flow, m_contentBg);
    m_collectionView->setGeometry(frame(l.grid));
    m_collectionView->setBackgroundColor(Qt::transparent);
    m_collectionView->setAllowsSelection(false);
    // No scroll bar: a chevron at the grid's foot tells of packs below, as the other panes'
    // lists and tile rows do.
    NVPropsTabBand::showCues(m_collectionView, m_landscape);
    if (m_landscape) {
        // The chevron stands in the band under the row, where no pack shows at either end of
        // the scroll: the last row rests above it as the first does.
        const double band = NVPropsStyle::scale(true, l.grid.height() - NVHolidayChildCell::designHeight(true));
        m_collectionView->setContentInset(EdgeInsets{0, 0, band, 0});
        m_collectionView->setContentClipInsets(EdgeInsets{0, 0, band, 0});
    }
    m_collectionView->registerCell(kCell, [l = m_landscape] { return new NVHolidayChildCell(l); });
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
}

bool NVHolidayWelfare::bind(const std::shared_ptr<NVHolidayGiftModel> &record)
{
    m_hgmodel = record;
    m_claims->reset();
    if (record) {
        const HGList &activity = record->menu_info.list;
        m_themeLabel->setText(activity.title);
        m_subtitleLabel->setText(activity.contents);
        // A period that wraps breaks between its start and its end: the invisible break after
        // the dash lets the end start its own line, and the dash stays with the start, so the
        // second line reads as the range's end rather than a negative date.
        const QString gap = m_layout.timeLines == 1 ? QString() : QString(QChar(0x200B));
        const QString period = QStringLiteral("活动时间 %1-%2%3").arg(activity.start_time, gap, activity.end_time);
        if (m_layout.timeAxis != 0) {
            // Its line set off by twice the distance from its box's middle to the axis, so the
            // centred line stands on the axis.
            TextAttributes line;
            line.font = m_timeLabel->font();
            line.color = m_timeLabel->textColor();
            line.paragraphStyle = ParagraphStyle{
                Qt::AlignHCenter, 0,
                NVPropsStyle::scale(m_landscape, 2 * (m_layout.timeAxis - m_layout.timeLabel.center().x()))};
            m_timeLabel->setAttributedText(AttributedText(period, line));
        } else {
            m_timeLabel->setText(period);
        }
        m_dataArrM = activity.prop_list;
    } else {
        m_dataArrM.clear();
    }
    const bool shown = !m_dataArrM.isEmpty();
    m_subtitleMark->setVisible(shown && m_markRoom);
    if (m_festoon)
        m_festoon->setVisible(shown);
    // The right decoration stays in either case.
    for (QWidget *view : {static_cast<QWidget *>(m_themeLabel), static_cast<QWidget *>(m_subtitleLabel),
                          static_cast<QWidget *>(m_timeLabel), static_cast<QWidget *>(m_contentBg),
                          static_cast<QWidget *>(m_leftBg)})
        view->setVisible(shown);
    // Reloaded also when empty, so the hidden grid never asks for packs the list lost.
    m_collectionView->reloadData();
    return shown;
}

int NVHolidayWelfare::numberOfItemsInSection(CollectionView *, int)
{
    return int(m_dataArrM.size());
}

CollectionViewCell *NVHolidayWelfare::cellForItemAt(CollectionView *collectionView, const IndexPath &indexPath)
{
    auto *cell = static_cast<NVHolidayChildCell *>(collectionView->dequeueReusableCell(kCell));
    if (indexPath.row < 0 || indexPath.row >= m_dataArrM.size())
        return cell;
    const HGProp_List pack = m_dataArrM.at(indexPath.row);
    cell->binData(pack);
    QPointer<NVHolidayWelfare> self(this);
    cell->setEventHandlerBlock([self, pack](qint64, const QVariant &) {
        if (self)
            self->claim(pack);
    });
    return cell;
}

void NVHolidayWelfare::claim(const HGProp_List &pack)
{
    if (m_hgmodel && pack.is_open == 1 && pack.is_get != 1)
        m_claims->claim(pack.ID, m_hgmodel->menu_id, m_hgmodel->menu_info.list.ID, pack.ID,
                        QStringLiteral("/getprop/holiday"));
}
