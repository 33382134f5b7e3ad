#include "TJGameOverView.h"

#include "Cover.h"
#include "Font.h"
#include "Label.h"
#include "PointScale.h"
#include "UIViewExtension.h"

#include <QMouseEvent>

namespace {
// The inner rule's distance from the title and from the card's sides and foot, as the
// notices draw theirs.
constexpr double kRimGap = 10;
} // namespace

TJGameOverView::TJGameOverView(const QRectF &frame, QWidget *parent)
    : View(parent)
{
    setFrame(frame);
    setBackgroundColor(QColor(0, 0, 0, qRound(0.2 * 255)));
    Cover::fillParent(this);

    auto *card = new View(this);
    m_card = card;
    card->setBackgroundColor(Qt::white);
    card->setCornerRadius(8);
    card->setClipsToBounds(true);

    // The card and its texts stand where the system puts them: 300 x 300, the title's top at
    // 15, the message in (25, 100, 250, 100), centred both ways.
    card->setFrame(QRectF(0, 0, 300, 300));
    auto *title = new Label(QStringLiteral("防沉迷提示"), card);
    title->setFont(Font::systemFontOfSize(18));
    title->setTextColor(Qt::black);
    title->sizeToFit();
    title->move(qRound(150 - title->width() / 2.0), 15);

    // As the other notices: the title over an inner rule that runs round the message, as far
    // from the card's sides and foot as theirs, its corners rounded as theirs, in a grey as
    // light on white as their rule is on cream.
    auto *rim = new View(card);
    rim->setObjectName(QStringLiteral("rim"));
    const double rimTop = title->geometry().bottom() + 1 + kRimGap;
    rim->setFrame(QRectF(kRimGap, rimTop, 300 - 2 * kRimGap, 300 - kRimGap - rimTop));
    rim->setCornerRadius(8 * 0.66);
    rim->setBorder(1.5, QColor(0xe6, 0xe6, 0xe6));
    rim->setUserInteractionEnabled(false);

    auto *message = new Label(QStringLiteral("根据国家规定，未成年玩家每日在线时间受限。您今天的游戏时间已经到达上限。"), card);
    message->setNumberOfLines(0);
    message->setAlignment(Qt::AlignCenter);
    message->setFont(Font::systemFontOfSize(16));
    // A deep red: a warning that stays readable on white, not a glare.
    message->setTextColor(QColor(0xd3, 0x2f, 0x2f));
    message->setFrame(QRectF(25, 100, 250, 100));
    placeCard();
}

// Built in points: in a window larger than the default the card grows with it, in the middle.
void TJGameOverView::placeCard()
{
    PointScale::rescaleFixed(m_card, PointScale::of(this));
    m_card->setCenter(QRectF(QPointF(0, 0), UIViewExtension::size(this)).center());
}

void TJGameOverView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    if (m_card)
        placeCard();
}

void TJGameOverView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void TJGameOverView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
