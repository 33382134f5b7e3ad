/*
 * Builds the portrait mall pane's foot, a plate with a tip text on it, and offers an event model
 * that is created when first asked for. drawIt places the plate and the tip, and showRecordTexts
 * puts the record's first rule into the tip.
 */
#include "NVPorContentMallCell.h"

#include "ImageView.h"
#include "Label.h"
#include "NVPropsStyle.h"
#include "NVEventHandleViewModel.h"

NVPorContentMallCell::NVPorContentMallCell(const QString &reuseIdentifier)
    : NVPropsPaneCell(reuseIdentifier, false, true)
{
    NVPorContentMallCell::drawIt();
}

ImageView *NVPorContentMallCell::bottomBg()
{
    if (!m_bottomBg)
        m_bottomBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/bg_mallbottom"), this);
    return m_bottomBg;
}

Label *NVPorContentMallCell::bottomTips()
{
    if (!m_bottomTips) {
        // The label belongs to the plate, not to the pane, so it moves and stacks with the plate.
        m_bottomTips = NVPropsStyle::label(bottomBg(), isLandscape(), QStringLiteral("FZZhengHeiS-B-GB"), 9,
                                           QColor(184, 93, 53), Qt::AlignLeft | Qt::AlignVCenter, 0);
    }
    return m_bottomTips;
}

NVEventHandleViewModel *NVPorContentMallCell::handleModel()
{
    // Parented to the cell, so the model is destroyed with it.
    if (!m_handleModel)
        m_handleModel = new NVEventHandleViewModel(this);
    return m_handleModel;
}

void NVPorContentMallCell::drawIt()
{
    NVPropsPaneCell::drawIt();
    // The plate ends with the pane (440 high): 84 high it ran 5 past the pane's foot, which cut it.
    bottomBg()->setGeometry(frame(8, kPlateTop, 365, kPlateBottom - kPlateTop));
    // Measured from the plate's corner: 25 below its top at 361 puts the text at 386 to 426 in the
    // pane, inside the plate's 79 units.
    bottomTips()->setGeometry(frame(32, 25, 270, 40));
    bottomBg()->lower();
    nosetLabel()->raise();
}

void NVPorContentMallCell::showRecordTexts(const NVMenuReplyModel &record)
{
    bottomTips()->setText(record.rule_1);
}
