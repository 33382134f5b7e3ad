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
    // The separator and the title's box stay at two pixels, unlike the windows' other point
    // values: the narrow portrait column has no room to spare.
    m_marginBg->setGeometry(0, 0, 2, height());
    m_menuLabel->setGeometry(2, 0, qMax(0, width() - 2), qMax(0, height() - 2));
    fitTitle();
}

void NVOWMenuView::setTitle(const QString &title)
{
    m_menuLabel->setText(title);
    fitTitle();
}

void NVOWMenuView::fitTitle()
{
    // A clear point each side, so "累充(元)" never touches the column's edges; a long title is
    // set down to the panes' smallest text size, and no further.
    const double size = m_landscape ? 11 : 10;
    const QFont font = NVPropsStyle::font(m_landscape, QStringLiteral("YouSheBiaoTiHei"), size);
    const double room = m_menuLabel->width() - 2 * NVPropsStyle::points(m_landscape, 2);
    m_menuLabel->setFont(NVPropsStyle::fittedFont(m_menuLabel->text(), font, room, NVPropsStyle::SmallTextSize / size));
}
