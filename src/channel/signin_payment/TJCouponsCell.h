#pragma once

#include "TJCouponsModel.h"
#include "TableViewCell.h"

#include <functional>

class Button;
class ImageView;
class Label;

// One coupon of the picker: a ticket with its name, value, threshold, validity, whether it
// serves every game, and a use button enabled only for coupons usable on this order.
class TJCouponsCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TJCouponsCell");
    static constexpr double kRowHeight = 100;

    explicit TJCouponsCell(QWidget *parent = nullptr);
    void awakeFromNib();

    const TJCouponsModel &model() const { return m_model; }
    void setModel(const TJCouponsModel &model);
    void setCouponsBlock(std::function<void(const TJCouponsModel &)> block) { m_couponsBlock = std::move(block); }

    Label *nameL() const { return m_nameL; }
    Label *couponsL() const { return m_couponsL; }
    Label *moneyL() const { return m_moneyL; }
    Label *timeL() const { return m_timeL; }
    Label *showL() const { return m_showL; }
    Button *btn() const { return m_btn; }

    void btnClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showAmount(double scale);

    TJCouponsModel m_model;
    std::function<void(const TJCouponsModel &)> m_couponsBlock;
    View *m_bgView;
    ImageView *m_ticket;
    Label *m_nameL;
    Label *m_couponsL;
    Label *m_moneyL;
    Label *m_timeL;
    Label *m_showL;
    Button *m_btn;
};
