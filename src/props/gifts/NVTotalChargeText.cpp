/*
 * Builds the panes' texts from plain values: a line is composed first, then coloured dark with a
 * red run starting after its five-character lead. countText expects a text that begins with such a
 * lead, as countdownText returns.
 */
#include "NVTotalChargeText.h"

namespace {

const QColor kDark(85, 53, 61);
const QColor kRed(242, 66, 66);
// "累计充值：" and "活动结束：" stay dark.
constexpr int kLeadLength = 5;

// A zero value gives an empty string, so joining the parts drops it together with its unit.
QString part(qint64 value, const char *unit)
{
    return value == 0 ? QString() : QString::number(value) + QString::fromUtf8(unit);
}

AttributedText darkThenRed(const QString &text, const QFont &font, int redLength)
{
    TextAttributes whole;
    whole.font = font;
    whole.color = kDark;
    AttributedText attributed(text, whole);
    TextAttributes red;
    red.color = kRed;
    attributed.addAttributes(red, kLeadLength, redLength);
    return attributed;
}

} // namespace

QString NVTotalChargeText::countdownText(qint64 seconds)
{
    // 3661 seconds give "1时1分", the last second dropped; 45 give "45秒"; 0 leaves the lead alone.
    const QString days = part(seconds / 86400, "天");
    const QString hours = part(seconds / 3600 % 24, "时");
    const QString minutes = part(seconds / 60 % 60, "分");
    if (!days.isEmpty() || !hours.isEmpty() || !minutes.isEmpty())
        return QStringLiteral("活动结束：") + days + hours + minutes;
    return QStringLiteral("活动结束：") + part(seconds % 60, "秒");
}

AttributedText NVTotalChargeText::moneyText(const QString &totalMoney, const QFont &font)
{
    // The extra 1 covers "元": an amount of "100" makes a red run of 4 from index 5.
    return darkThenRed(QStringLiteral("累计充值：%1元").arg(totalMoney), font, int(totalMoney.size()) + 1);
}

AttributedText NVTotalChargeText::countText(const QString &text, const QFont &font)
{
    return darkThenRed(text, font, int(text.size()) - kLeadLength);
}

QList<TCSBList> NVTotalChargeText::rowsOf(const TCList &tier)
{
    // The titles are written into a copy, so the tier's own list stays as it was.
    QList<TCSBList> rows = tier.list;
    for (TCSBList &row : rows)
        row.sendertitle = tier.title;
    return rows;
}
