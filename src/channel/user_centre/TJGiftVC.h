#pragma once

#include "Button.h"
#include "TableView.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "View.h"
#include "ViewController.h"

#include <QList>
#include <QPointer>
#include <QVariantList>

// The game's gift packs under a row of filters (all, not yet received, received): a pack
// is received once for a code, which is then copied from its row. The list is asked for
// again on every filter change and after every pack received; only the latest reply counts.
// A page of the welfare pager: it loads when its view first loads.
class TJGiftVC : public ViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit TJGiftVC(QObject *parent = nullptr);

    View *giftView() const { return m_giftView; }
    View *btnsView() const { return m_btnsView; }
    Button *oneBtn() const { return m_oneBtn; }
    Button *nowBtn() const { return m_nowBtn; }
    // The filter buttons, tags 10 and up in order.
    QList<Button *> filterButtons() const { return m_filterButtons; }
    TableView *tableView() const { return m_tableView; }
    // Every row's height together.
    double tableViewH() const { return m_tableViewH; }
    const QVariantList &dataSource() const { return m_dataSource; }

    // Asks for the packs of the selected filter.
    void loadData();
    // The action of the filter buttons.
    void doBtnClick(Button *button);

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;

    static int tagOf(const Button *button);

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void _initUI();

    QPointer<View> m_giftView;
    QPointer<View> m_btnsView;
    QPointer<Button> m_oneBtn;
    QPointer<Button> m_nowBtn;
    QList<Button *> m_filterButtons;
    QPointer<TableView> m_tableView;
    double m_tableViewH = 0;
    QVariantList m_dataSource;
    quint64 m_generation = 0;
};
