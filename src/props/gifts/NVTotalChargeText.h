#pragma once

#include "AttributedText.h"
#include "NVTotalChargeModel.h"

#include <QFont>

// The lines and rows the cumulative-charge panes of both orientations show alike.
namespace NVTotalChargeText {

// "活动结束：" and the time left: days, hours and minutes while any of them is not 0 (a part
// that is 0 left out), else the seconds alone.
QString countdownText(qint64 seconds);
// "累计充值：<money>元" in font, dark, with the amount and "元" in red.
AttributedText moneyText(const QString &totalMoney, const QFont &font);
// A countdown text in font, dark, red from the time on.
AttributedText countText(const QString &text, const QFont &font);
// The reward rows of a tier in order, each carrying the tier's title.
QList<TCSBList> rowsOf(const TCList &tier);

} // namespace NVTotalChargeText
