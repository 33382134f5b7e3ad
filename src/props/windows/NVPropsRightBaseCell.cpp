/*
 * Builds a landscape pane from a tip line and a background picture. Both views and the event model
 * are created on first request, as children of the pane, so callers may ask for them in any order.
 * drawIt places the views, and showRecordTexts fills the tip from a reply record.
 */
#include "NVPropsRightBaseCell.h"

#include "ImageView.h"
#include "Label.h"
#include "NVPropsStyle.h"
#include "NVEventHandleViewModel.h"

NVPropsRightBaseCell::NVPropsRightBaseCell(const QString &reuseIdentifier)
    : NVPropsPaneCell(reuseIdentifier, true, true)
{
    // Virtual calls don't reach a subclass during construction, so a subclass with its own drawIt
    // must run it itself.
    NVPropsRightBaseCell::drawIt();
}

Label *NVPropsRightBaseCell::topTipLabel()
{
    if (!m_topTipLabel) {
        m_topTipLabel = NVPropsStyle::label(this, isLandscape(), QStringLiteral("FZLanTingHeiS-H-GB"), 8,
                                            QColor(218, 214, 211), Qt::AlignLeft | Qt::AlignVCenter, 0);
    }
    return m_topTipLabel;
}

ImageView *NVPropsRightBaseCell::cellContentImage()
{
    if (!m_cellContentImage)
        m_cellContentImage = new ImageView(this);
    return m_cellContentImage;
}

NVEventHandleViewModel *NVPropsRightBaseCell::handleModel()
{
    if (!m_handleModel)
        m_handleModel = new NVEventHandleViewModel(this);
    return m_handleModel;
}

void NVPropsRightBaseCell::drawIt()
{
    NVPropsPaneCell::drawIt();
    topTipLabel()->setGeometry(frame(15, 48, 150, 25));
    cellContentImage()->setGeometry(
        frame(ContentFrame.x(), ContentFrame.y(), ContentFrame.width(), ContentFrame.height()));
    // New children stack on top, so the art is put beneath its siblings.
    cellContentImage()->lower();
    nosetLabel()->raise();
}

void NVPropsRightBaseCell::showRecordTexts(const NVMenuReplyModel &record)
{
    topTipLabel()->setText(record.rule_1);
}
