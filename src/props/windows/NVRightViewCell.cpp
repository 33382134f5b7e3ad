/*
 * Lays out the base content of a landscape pane and fills it from a reply record. Each getter
 * makes its child on the first call and returns the same one afterwards, so the layout pass, which
 * the constructor runs, also creates the children. Showing a record then only replaces texts. A
 * separate helper gives a list its foot margin, so that its rows end above the panel's border.
 */
#include "NVRightViewCell.h"

#include "ImageView.h"
#include "Label.h"
#include "NVPropsStyle.h"
#include "TableView.h"

NVRightViewCell::NVRightViewCell(const QString &reuseIdentifier)
    : NVPropsPaneCell(reuseIdentifier, true, false)
{
    // A virtual call made during construction stops at this class, and the qualified name says so;
    // a subclass's own drawIt has not run when this returns.
    NVRightViewCell::drawIt();
}

Label *NVRightViewCell::topTipLabel()
{
    if (!m_topTipLabel) {
        m_topTipLabel = NVPropsStyle::label(this, isLandscape(), QStringLiteral("FZCuYuan-M03S"), 12,
                                            QColor(101, 80, 46), Qt::AlignLeft | Qt::AlignVCenter);
    }
    return m_topTipLabel;
}

ImageView *NVRightViewCell::titleLeftLine()
{
    if (!m_titleLeftLine)
        m_titleLeftLine = new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/title_left_line"), this);
    return m_titleLeftLine;
}

Label *NVRightViewCell::titleLabel()
{
    if (!m_titleLabel) {
        m_titleLabel = NVPropsStyle::label(this, isLandscape(), QStringLiteral("YouSheBiaoTiHei"), 20,
                                           QColor(85, 53, 61), Qt::AlignLeft | Qt::AlignVCenter);
    }
    return m_titleLabel;
}

ImageView *NVRightViewCell::titleBottomLine()
{
    if (!m_titleBottomLine)
        m_titleBottomLine = new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/title_bottom_line"), this);
    return m_titleBottomLine;
}

Label *NVRightViewCell::ruleLabel()
{
    if (!m_ruleLabel) {
        m_ruleLabel = NVPropsStyle::label(this, isLandscape(), QStringLiteral("FZLanTingKanHei-R-GBK"), 12,
                                          QColor(101, 80, 46), Qt::AlignLeft | Qt::AlignVCenter, 0);
    }
    return m_ruleLabel;
}

void NVRightViewCell::drawIt()
{
    NVPropsPaneCell::drawIt();
    topTipLabel()->setGeometry(frame(12, 22, 533, 22));
    titleLeftLine()->setGeometry(frame(20, 70, 2, 16));
    // The title runs to the pane's right edge; the rules below it stop short of the daily gift.
    titleLabel()->setGeometry(frame(28, 63, 545 - 28, 25));
    titleBottomLine()->setGeometry(frame(28, 90, 125, 1));
    // The box spans x 28 to 480 (28 + 452) and starts at y 90, level with the line under the
    // title.
    ruleLabel()->setGeometry(frame(28, 63 + 25 + 2, 545 - 28 - 65, 40));
    nosetLabel()->raise();
}

void NVRightViewCell::showRecordTexts(const NVMenuReplyModel &record)
{
    topTipLabel()->setText(record.rule_1);
    titleLabel()->setText(record.title);
    ruleLabel()->setText(record.rule_2);
}

void NVRightViewCell::keepRowsOffTheFoot(TableView *list, double rowHead) const
{
    list->setRowHeadHeight(NVPropsStyle::scale(true, rowHead));
    const double margin = NVPropsStyle::scale(true, ListFootMargin);
    list->setContentClipInsets(EdgeInsets{0, 0, margin, 0});
    // The inset equals the clipped strip, so the last row can be scrolled up clear of it; with the
    // clip alone its lowest part would stay hidden.
    list->setContentInset(EdgeInsets{0, 0, margin, 0});
    // Only the bottom is replaced; the bar's other insets stay as they were.
    EdgeInsets bar = list->scrollIndicatorInsets();
    bar.bottom = margin;
    list->setScrollIndicatorInsets(bar);
}
