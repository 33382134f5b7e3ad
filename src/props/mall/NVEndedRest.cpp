#include "NVEndedRest.h"

#include "ImageView.h"
#include "Label.h"
#include "NVPropsPaneCell.h"
#include "NVPropsStyle.h"

#include <QEvent>

namespace {
// Design units: the rule's size, and where it stands: its top this far above the foot of the
// line's box, which is as tall as the line's picture, so the rule comes close under the words.
constexpr double RestWidth = 160;
constexpr double RestHeight = 14;
constexpr double RestRise = 10;
} // namespace

ImageView *NVEndedRest::attach(NVPropsPaneCell *cell)
{
    auto *rest = new NVEndedRest(cell->nosetLabel(), cell->isLandscape());
    return rest->m_rest;
}

NVEndedRest::NVEndedRest(Label *line, bool landscape)
    : QObject(line)
    , m_line(line)
    , m_rest(new ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/plate_rest"), line->parentWidget()))
    , m_landscape(landscape)
{
    line->installEventFilter(this);
    follow();
}

bool NVEndedRest::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        follow();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void NVEndedRest::follow()
{
    if (!m_line)
        return;
    // The line is set from the left of its box: the rule stands under its words, not under
    // the box's middle.
    const QRect box = m_line->geometry();
    const int words = std::min(box.width(), m_line->sizeThatFits(QSize()).width());
    const double width = NVPropsStyle::scale(m_landscape, RestWidth);
    m_rest->setGeometry(QRect(qRound(box.left() + (words - width) / 2),
                              qRound(box.bottom() + 1 - NVPropsStyle::scale(m_landscape, RestRise)), qRound(width),
                              qRound(NVPropsStyle::scale(m_landscape, RestHeight))));
    m_rest->setVisible(!m_line->isHidden());
    if (!m_line->isHidden())
        m_rest->raise();
}
