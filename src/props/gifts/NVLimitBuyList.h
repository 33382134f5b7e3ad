#pragma once

#include "NVCountdownDeadlines.h"
#include "NVJHPropsModel.h"
#include "NVPropsPaneEvent.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

#include <QObject>
#include <memory>

class ImageView;
class Label;
class TableView;

// The pack list of the limit-buy pane, in either orientation, with its decoration and the
// notice for a player whose level unlocks no pack yet.
class NVLimitBuyList : public QObject, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    // The views go into pane (the caller places them); the rows' events go to eventBlock.
    NVLimitBuyList(QWidget *pane, bool landscape, NVPaneEventBlock eventBlock);

    // Shows exactly the record's packs, each offer counting down afresh.
    void bind(const std::shared_ptr<NVJHPropsModel> &model);
    std::shared_ptr<NVJHPropsModel> model() const { return m_model; }
    const QList<List> &listArray() const { return m_listArray; }
    TableView *tableView() const { return m_tableView; }
    ImageView *bottomTipBg() const { return m_bottomTipBg; }
    Label *nolistLabel() const { return m_nolistLabel; }

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRowAt(TableView *tableView, const IndexPath &indexPath) override;

private:
    bool m_landscape;
    NVPaneEventBlock m_eventBlock;
    std::shared_ptr<NVJHPropsModel> m_model;
    QList<List> m_listArray;
    NVCountdownDeadlines m_deadlines;
    TableView *m_tableView;
    ImageView *m_bottomTipBg;
    Label *m_nolistLabel;
};
