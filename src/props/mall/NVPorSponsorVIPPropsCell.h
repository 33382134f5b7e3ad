/*
 * Declares a pane that is its own table's data source and delegate. A bind for menu 14 copies the
 * tier list and reloads the table, which then asks back for the row count, height and cells.
 * Events from a row's tier view leave through the pane, and scrolling or a change of content size
 * places the chevrons again.
 */
#pragma once

#include "NVCountdownDeadlines.h"
#include "NVPorContentMallCell.h"
#include "NVResourcesPropsModel.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

class EdgeCue;
class TableView;

// The portrait pane of the sponsor tiers (menu 14): a table of one row a tier, every tier.
class NVPorSponsorVIPPropsCell : public NVPorContentMallCell, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    NVPorSponsorVIPPropsCell();

    std::shared_ptr<NVResourcesPropsModel> model() const { return m_model; }
    TableView *tableView() const { return m_tableView; }
    // Chevrons while tiers lie hidden above the table or below it.
    EdgeCue *moreAbove() const { return m_moreAbove; }
    EdgeCue *moreBelow() const { return m_moreBelow; }
    const QList<RPList> &welfarecellArray() const { return m_welfarecellArray; }

    void binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex) override;
    using NVPropsPaneCell::binDataWithEvent;

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRowAt(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void drawIt() override;
    void showRecordTexts(const NVMenuReplyModel &record) override;

private:
    void placeCues();

    std::shared_ptr<NVResourcesPropsModel> m_model;
    TableView *m_tableView = nullptr;
    EdgeCue *m_moreAbove = nullptr;
    EdgeCue *m_moreBelow = nullptr;
    QList<RPList> m_welfarecellArray;
    // Emptied by a bind, then read as rows are built, so a row scrolled back into view resumes its
    // count instead of starting again from free_times.
    NVCountdownDeadlines m_deadlines;
};
