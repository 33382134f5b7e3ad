#pragma once

#include "NVPropsPaneEvent.h"
#include "NVTimeLimitGiftModel.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

#include <QObject>
#include <QPointer>
#include <memory>

class Label;
class TableView;

// The pack list of the time-limited gifts pane, in either orientation: one row a pack, the
// packs' picks kept on the bound record, and the count-down to the menu's next refresh.
class NVTimeLimitList : public QObject, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    // The table goes into pane; the count-down shows in countLabel; the rows' and the
    // count-down's events go to eventBlock.
    NVTimeLimitList(QWidget *pane, bool landscape, Label *countLabel, NVPaneEventBlock eventBlock);

    // Shows the record's packs and starts its count-down; false when it has no pack.
    bool bind(const std::shared_ptr<NVTimeLimitGiftModel> &model);
    std::shared_ptr<NVTimeLimitGiftModel> timeLimitModel() const { return m_model; }
    TableView *tableView() const { return m_tableView; }

    // "倒计时：" and the days, hours, minutes and seconds that are not 0.
    static QString countText(qint64 seconds);
    static QString countdownKey(const QString &menuId) { return menuId + QStringLiteral("-timeLimit"); }

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRowAt(TableView *tableView, const IndexPath &indexPath) override;

private:
    void startCountdown();
    void storePicks(const TLList &pack);

    QWidget *m_pane;
    bool m_landscape;
    QPointer<Label> m_countLabel;
    NVPaneEventBlock m_eventBlock;
    TableView *m_tableView;
    std::shared_ptr<NVTimeLimitGiftModel> m_model;
};
