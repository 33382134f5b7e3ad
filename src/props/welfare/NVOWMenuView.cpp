#include "NVOWMenuView.h"

#include "Font.h"
#include "Label.h"
#include "NVPropsStyle.h"
#include "Screen.h"

#include <QResizeEvent>

NVOWMenuView::NVOWMenuView(QWidget *parent)
    : View(parent)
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
    // The title's size follows the orientation of the moment; the separator and the title's
    // box are given in points.
    const bool landscape = Screen::main().isLandscape();
    m_menuLabel->setFont(NVPropsStyle::font(landscape, QStringLiteral("YouSheBiaoTiHei"), landscape ? 11 : 10));
    const int margin = qRound(NVPropsStyle::points(landscape, 2));
    m_marginBg->setGeometry(0, 0, margin, height());
    m_menuLabel->setGeometry(margin, 0, qMax(0, width() - margin), qMax(0, height() - margin));
}
