#include "TJGameOverView.h"

#include "Cover.h"
#include "Font.h"
#include "Label.h"
#include "PointScale.h"
#include "UIViewExtension.h"

#include <QMouseEvent>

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

    // A hairline parts the title from the message, half-way between them.
    auto *rule = new View(card);
    rule->setBackgroundColor(QColor(0xe5, 0xe5, 0xe5));
    rule->setFrame(QRectF(25, qRound((title->geometry().bottom() + 1 + 100) / 2.0), 250, 1));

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
