#pragma once

#include "Button.h"
#include "TJRefreshViewController.h"
#include "TJSuCouponModel.h"
#include "View.h"

#include <QPointer>

// The player's own coupons, paged, in a usable ("1") and an unusable ("0") tab. Only the
// replies of the tab on show are taken.
class TJSuMyCouponVC : public TJRefreshViewController
{
    Q_OBJECT
public:
    explicit TJSuMyCouponVC(QObject *parent = nullptr);

    // The tab bar; made on first use.
    View *topView();
    View *indicator() const { return m_indicator; }
    Button *nowBtn() const { return m_nowBtn; }
    Button *tabButton(int tag) const;
    QString status() const { return m_status; }

    // The tabs' action.
    void btnClick(Button *button);

    TJSuCouponModel modelAt(int row) const;

    void tableViewDidTriggerHeaderRefresh() override;
    void tableViewDidTriggerFooterRefresh() override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;

    static constexpr double kTabBarHeight = 45;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void _initUI();
    void loadPage(int number);

    QPointer<View> m_topView;
    QPointer<View> m_indicator;
    QPointer<Button> m_nowBtn;
    QString m_status = QStringLiteral("1");
};
