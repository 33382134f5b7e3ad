#pragma once

#include "TJSuPostCell.h"

// One guide post: a card with its picture, the title and the date, in a row 243 high.
class TJStrategyCell : public TJSuPostCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TJStrategyCell");
    static constexpr double kRowHeight = 243;

    explicit TJStrategyCell(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
