#pragma once

#include "TJSuCouponModel.h"
#include "TableViewCell.h"

class ImageView;
class Label;

// One of the player's coupons: the amount and threshold on the coloured end (grey once the
// coupon cannot be used), the rule, the game and the expiry beside them.
class TJSuMyCouponCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TJSuMyCouponCell");
    static constexpr double kRowHeight = 100;

    explicit TJSuMyCouponCell(QWidget *parent = nullptr);

    void setModel(const TJSuCouponModel &model);
    TJSuCouponModel model() const { return m_model; }
    // "1" usable (the second background), anything not true the first.
    void setStatus(const QString &status);
    QString status() const { return m_status; }

    ImageView *bgPic() const { return m_bgPic; }
    Label *moneyL() const { return m_moneyL; }
    Label *manL() const { return m_manL; }
    Label *showL() const { return m_showL; }
    Label *nameL() const { return m_nameL; }
    Label *timeL() const { return m_timeL; }
    QString image0() const { return m_image0; }
    QString image1() const { return m_image1; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The amount with its sign drawn at the scale.
    void showMoney(double scale);

    ImageView *m_bgPic;
    Label *m_moneyL;
    Label *m_manL;
    Label *m_showL;
    Label *m_nameL;
    Label *m_timeL;
    TJSuCouponModel m_model;
    QString m_status;
    QString m_image0;
    QString m_image1;
};
