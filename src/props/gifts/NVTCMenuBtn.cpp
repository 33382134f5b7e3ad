/*
 * Gives the normal and selected states their art and title colours once, so that switching the
 * state restyles the button, while setModel keeps the tier record and shows its title.
 */
#include "NVTCMenuBtn.h"

#include "NVPropsPalette.h"
#include "NVPropsStyle.h"

NVTCMenuBtn::NVTCMenuBtn(QWidget *parent)
    : Button(parent)
{
    setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/gifts/btn_tc_unselected"));
    setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/gifts/btn_tc_selected"), Selected);
    setTitleColor(NVPropsPalette::Brown);
    setTitleColor(QColor(85, 53, 61), Selected);
    setFont(NVPropsStyle::font(true, QStringLiteral("YouSheBiaoTiHei"), 12));
}

void NVTCMenuBtn::setModel(const TCList &model)
{
    m_model = model;
    setTitle(model.title);
}
