#pragma once

#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "ViewController.h"

#include <QPointer>
#include <QVariantList>

class Button;
class EdgeFade;
class Label;
class ScrollView;
class TJShowLabel;
class TableView;
class View;

// The rebate page of the welfare tab: the player's rebate text with a button that leads to
// customer service, the VIP table (level against recharge) that folds to four rows, and the
// welfare text that folds to three lines. It asks the server once each time its view loads.
class TJWelfareVC : public ViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit TJWelfareVC(QObject *parent = nullptr);

    View *fanliView() const { return m_fanliView; }
    Label *fanliL() const { return m_fanliL; }
    Button *fanliBtn() const { return m_fanliBtn; }
    View *vipView() const { return m_vipView; }
    TableView *tableView() const { return m_tableView; }
    Button *vipBtn() const { return m_vipBtn; }
    View *fuliView() const { return m_fuliView; }
    TJShowLabel *fuliL() const { return m_fuliL; }
    Button *fuliBtn() const { return m_fuliBtn; }
    // The page scrolls as a whole when the cards are taller than it.
    ScrollView *scrollView() const { return m_scrollView; }

    // The heights and gaps the cards are laid out with.
    double tableViewH() const { return m_tableViewH; }
    double tableViewBottom() const { return m_tableViewBottom; }
    double fuliH() const { return m_fuliH; }
    double fuliBottom() const { return m_fuliBottom; }
    // The VIP rows, the header row first; empty until the first good reply.
    const QVariantList &dataSource() const { return m_dataSource; }

    void loadData();
    void doFanliBtnClick();
    void showFuliOrClose();
    void doVipBtnClick();

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;

    static constexpr int kFoldedVipRows = 4;
    static constexpr int kFoldedFuliLines = 3;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void _initUI();
    void takeReply(const QJsonValue &data);
    double foldedFuliHeight() const;

    QPointer<ScrollView> m_scrollView;
    EdgeFade *m_footFade = nullptr;
    View *m_fanliView = nullptr;
    Label *m_fanliL = nullptr;
    Button *m_fanliBtn = nullptr;
    View *m_vipView = nullptr;
    TableView *m_tableView = nullptr;
    Button *m_vipBtn = nullptr;
    View *m_fuliView = nullptr;
    TJShowLabel *m_fuliL = nullptr;
    Button *m_fuliBtn = nullptr;
    QVariantList m_dataSource;
    double m_tableViewH = 0;
    double m_tableViewBottom = 44;
    double m_fuliH = 0;
    double m_fuliBottom = 44;
};
