#pragma once

#include "NVTotalChargeModel.h"

#include <QObject>
#include <QRectF>

class ImageView;
class Label;
class QWidget;

// The two lines over a cumulative-charge tier, each a strip with right-aligned text: the
// tier's cumulative recharge, and the countdown to its activity's end (only for a tier with
// time left).
class NVTotalChargeLines : public QObject
{
    Q_OBJECT
public:
    // The strips at their design frames in parent, their labels labelWidth wide; the recharge
    // line in moneySize, the countdown in 12.
    NVTotalChargeLines(QWidget *parent, bool landscape, const QRectF &money, const QRectF &count, double labelWidth,
                       double moneySize);

    ImageView *moneyBg() const { return m_moneyBg; }
    Label *moneyLabel() const { return m_moneyLabel; }
    ImageView *countBg() const { return m_countBg; }
    Label *countLabel() const { return m_countLabel; }

    // Both lines shown or hidden, as the pane has tiers or not.
    void setVisible(bool visible);
    // The tier's recharge; its count line, at remaining seconds (-1: not counted yet), when it
    // has time left, else none.
    void showTier(const TCList &tier, qint64 remaining);
    // A tick of the tier shown: the time left, or no count line once it is up.
    void showCount(qint64 remaining);

private:
    bool m_landscape;
    double m_moneySize;
    ImageView *m_moneyBg;
    Label *m_moneyLabel;
    ImageView *m_countBg;
    Label *m_countLabel;
};
