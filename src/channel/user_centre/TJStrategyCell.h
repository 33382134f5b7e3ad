#pragma once

#include "TJSuPostCell.h"

// One guide post: a card with its picture, the title and the date; the picture keeps the
// proportions of the guides' art (690 by 338).
class TJStrategyCell : public TJSuPostCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TJStrategyCell");
    static constexpr double kPictureRatio = 338.0 / 690.0;

    explicit TJStrategyCell(QWidget *parent = nullptr);

    // The row's height at a table width.
    static double heightForWidth(double width, double scale);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
