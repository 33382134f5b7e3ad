#include "NVOWMenuView.h"

#include "Font.h"
#include "Label.h"
#include "NVPropsStyle.h"

#include <QResizeEvent>

NVOWMenuView::NVOWMenuView(QWidget *parent, bool landscape)
    : View(parent)
    , m_landscape(landscape)
    , m_marginBg(new View(this))
    , m_menuLabel(new Label(this))
{
    m_marginBg->setBackgroundColor(Qt::white);
    m_menuLabel->setNumberOfLines(0);
    m_menuLabel->setAlignment(Qt::AlignCenter);
    m_menuLabel->setTextColor(QColor(122, 91, 64));
}

void NVOWMenuView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // The separator and the title's
    // box stay at two pixels, unlike the windows' other point values: a wider margin would
    // wrap "累充(元)" in its narrow portrait column, where the box has no room for a second line.
    m_menuLabel->setFont(NVPropsStyle::font(m_landscape, QStringLiteral("YouSheBiaoTiHei"), m_landscape ? 11 : 10));
    m_marginBg->setGeometry(0, 0, 2, height());
    m_menuLabel->setGeometry(2, 0, qMax(0, width() - 2), qMax(0, height() - 2));
}
