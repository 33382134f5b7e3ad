#pragma once

#include "TJSuCouponModel.h"
#include "TableViewCell.h"

class ImageView;
class Label;
namespace PointScale {
class Frames;
}

// One coupon on offer: its amount on the ticket's coloured stub, the threshold, the game and
// the validity beside it.
class TJSuCouponCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TJSuCouponCell");
    static constexpr double kRowHeight = 110;

    explicit TJSuCouponCell(QWidget *parent = nullptr);

    void setModel(const TJSuCouponModel &model);
    TJSuCouponModel model() const { return m_model; }

    Label *moneyL() const { return m_moneyL; }
    // The currency sign set small before the amount.
    Label *signL() const { return m_signL; }
    Label *manL() const { return m_manL; }
    Label *showL() const { return m_showL; }
    Label *timeL() const { return m_timeL; }
    ImageView *bgPic() const { return m_bgPic; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutContent();
    void placeAmount(const PointScale::Frames &at);

private:
    ImageView *m_bgPic;
    ImageView *m_stubPic;
    Label *m_signL;
    Label *m_moneyL;
    Label *m_manL;
    Label *m_showL;
    Label *m_timeL;
    Label *m_getL;
    TJSuCouponModel m_model;
};
