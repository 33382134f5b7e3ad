#pragma once

#include "Button.h"
#include "Label.h"
#include "TJRefreshViewController.h"
#include "TJSuCouponModel.h"
#include "View.h"

#include <QPointer>

// The coupon centre: the coupons offered for this game, claimed one by one (a claimed row
// collapses) or all at once; a bar button opens the player's own coupons.
class TJSuCouponVC : public TJRefreshViewController
{
    Q_OBJECT
public:
    explicit TJSuCouponVC(QObject *parent = nullptr);

    // The bar button that opens my coupons; made on first use.
    Button *navBtn();
    Button *getAllBtn() const { return m_getAllBtn; }
    Button *boxBtn() const { return m_boxBtn; }

    // The claim-all button's action.
    void getAllCoupons();
    // The game-box button's action: opens the game-box address outside.
    void goToBox();
    void goToMyCouponVC();
    // Claims the coupon of row (what selecting it does).
    void getCoupon(int row);

    TJSuCouponModel modelAt(int row) const;

    void tableViewDidTriggerHeaderRefresh() override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAt(TableView *tableView, const IndexPath &indexPath) override;

    static constexpr double kHeaderHeight = 67;
    static constexpr double kFooterHeight = 72;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void _initUI();
    void postClaim(const char *path, const QVariantMap &parameters, std::function<void()> claimed);

    QPointer<Button> m_navBtn;
    QPointer<View> m_header;
    QPointer<Label> m_headerL;
    QPointer<Button> m_boxBtn;
    QPointer<View> m_footer;
    QPointer<Button> m_getAllBtn;
};
