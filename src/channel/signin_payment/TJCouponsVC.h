#pragma once

#include "TJCouponsModel.h"
#include "TableViewDataSource.h"
#include "ViewController.h"

#include <QList>
#include <QPointer>
#include <functional>

class Button;
class TableView;
class View;

// The cashier's coupon picker: the player's coupons for the order's amount, one ticket each;
// a usable one is handed back through couponsBlock and the picker closes. A link leads to
// the game-box page where coupons are collected.
class TJCouponsVC : public ViewController, public TableViewDataSource
{
    Q_OBJECT
public:
    explicit TJCouponsVC(QObject *parent = nullptr);

    // The order's full amount; set before the picker is shown.
    QString money() const { return m_money; }
    void setMoney(const QString &money) { m_money = money; }
    void setCouponsBlock(std::function<void(const TJCouponsModel &)> block) { m_couponsBlock = std::move(block); }

    const QList<TJCouponsModel> &dataSource() const { return m_dataSource; }
    View *couponsView() const { return m_couponsView; }
    TableView *tableView() const { return m_tableView; }
    Button *cancelBtn() const { return m_cancelBtn; }
    Button *gameBoxBtn() const { return m_gameBoxBtn; }

    void doCancel();
    void goToGameBox();
    void loadData();

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;

    bool shouldAutorotate() const override { return false; }

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layout();
    void chosen(const TJCouponsModel &model);

    QString m_money;
    std::function<void(const TJCouponsModel &)> m_couponsBlock;
    QList<TJCouponsModel> m_dataSource;
    View *m_couponsView = nullptr;
    TableView *m_tableView = nullptr;
    Button *m_cancelBtn = nullptr;
    Button *m_gameBoxBtn = nullptr;
    // The card's inset from the screen's sides (no safe-area inset on this platform).
    double m_left = 10;
};
