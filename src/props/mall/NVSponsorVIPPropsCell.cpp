/*
 * Builds the four tier columns at construction and refills them when menu 14 is bound. A bind
 * keeps the record, lets the base class do its part, then gives each column its tier and hides the
 * spare ones. What a column reports leaves through this pane's sendEvent.
 */
#include "NVSponsorVIPPropsCell.h"

#include "ImageView.h"
#include "Button.h"
#include "Label.h"
#include "NVPropsPalette.h"
#include "NVPropsStyle.h"
#include "NVSponsorItemsView.h"
#include "NVSponsorTier.h"
#include "ScrollView.h"

NVSponsorVIPPropsCell::NVSponsorVIPPropsCell()
    : NVPropsRightBaseCell(QStringLiteral("NVSponsorVIPPropsCell"))
{
    NVSponsorVIPPropsCell::drawIt();
}

void NVSponsorVIPPropsCell::drawIt()
{
    cellContentImage()->hide();
    m_scrollView = new ScrollView(this);
    // The four tier columns and the rule under them, centred where the other panes put their
    // content art.
    const double left = ContentFrame.x() + (ContentFrame.width() - 4 * 108) / 2;
    m_scrollView->setGeometry(frame(left, 88, 4 * 108, 226));
    m_scrollView->setContentSize(m_scrollView->size());
    for (int i = 0; i < 4; ++i) {
        auto *column = new NVSponsorItemsView(m_scrollView->contentView());
        column->setGeometry(frame(108 * i, 0, 108, 226));
        // Kind 1 asks for a reload and kind 7 carries the tier to order; both are passed on
        // unchanged.
        column->descBg()->reportTo(this, [this](qint64 kind, const QVariant &payload) { sendEvent(kind, payload); });
        m_welfarecellArray << column;
    }
    // Its frame starts 10 above the strip's foot: a line set at the frame's foot keeps clear of
    // the cards' rims.
    m_ruleContent = NVPropsStyle::label(this, true, QStringLiteral("FZZhengHeiS-B-GB"), 8, NVPropsPalette::RuleLine,
                                        Qt::AlignLeft | Qt::AlignBottom, 0);
    // The strip ends at 88 + 226 = 314, so this frame runs from 304 to 330, 16 past it.
    m_ruleContent->setGeometry(frame(left, 304, 4 * 108, 26));
    dayGiftImage()->raise();
    nosetLabel()->raise();
}

void NVSponsorVIPPropsCell::showRecordTexts(const NVMenuReplyModel &record)
{
    NVPropsRightBaseCell::showRecordTexts(record);
    m_ruleContent->setText(record.rule_2);
}

void NVSponsorVIPPropsCell::binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex)
{
    if (menuId != QLatin1String("14"))
        return;
    // A record of another type also casts to null: the columns then stay as they were, while
    // model() returns null.
    m_model = std::dynamic_pointer_cast<NVResourcesPropsModel>(data.value(menuId));
    if (!m_model)
        return;
    NVPropsRightBaseCell::binDataWithEvent(menuId, data, subViewIndex);

    // With six tiers the last two are dropped; with two, both are kept and columns 2 and 3 are
    // hidden below.
    const QList<RPList> tiers = m_model->menu_info.list.mid(0, m_welfarecellArray.size());
    m_scrollView->setVisible(!tiers.isEmpty());
    for (int i = 0; i < m_welfarecellArray.size(); ++i) {
        NVSponsorItemsView *column = m_welfarecellArray.at(i);
        column->setVisible(i < tiers.size());
        if (i < tiers.size())
            column->setModel(tiers.at(i));
    }
}
