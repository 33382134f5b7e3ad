/*
 * Builds a black view with a message above a restart button and centres the pair at every resize.
 * A click is passed on as restartRequested; what a restart does is left to whoever connects to it.
 * Both widgets are children of the view and go with it.
 */
#include "GameCannotShowView.h"

#include "Button.h"
#include "Font.h"
#include "KeyFocus.h"
#include "Label.h"

namespace Host {

namespace {
constexpr int ButtonWidth = 160;
constexpr int ButtonHeight = 44;
constexpr int Gap = 24;
} // namespace

const QString GameCannotShowView::Message = QStringLiteral("游戏画面暂时无法显示，请重新启动。");

GameCannotShowView::GameCannotShowView(QWidget *parent)
    : View(parent)
{
    setObjectName(QStringLiteral("gameCannotShow"));
    setBackgroundColor(Qt::black);

    m_message = new Label(Message, this);
    m_message->setFont(Font::systemFontOfSize(17));
    m_message->setTextColor(QColor(0xdd, 0xdd, 0xdd));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setNumberOfLines(0);

    m_restart = new Button(this);
    m_restart->setTitle(QStringLiteral("重新启动"));
    m_restart->setTitleColor(Qt::white);
    m_restart->setFont(Font::systemFontOfSize(17, QFont::Medium));
    m_restart->setBackgroundColor(QColor(0, 122, 255));
    // Half the height, 22, rounds the ends fully.
    m_restart->setCornerRadius(ButtonHeight / 2.0);
    m_restart->setFocusPolicy(Qt::StrongFocus);
    connect(m_restart, &QAbstractButton::clicked, this, &GameCannotShowView::restartRequested);
    // Focus given to the view lands on the button.
    setFocusProxy(m_restart);

    // Over the page: keys go to the button, none to the page beneath.
    KeyFocus::cover(this);
    layout();
}

void GameCannotShowView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    layout();
}

void GameCannotShowView::layout()
{
    // At 400 by 600 with a text height of 21, the text is 368 wide at x 16, top is (600 - 21 - 24
    // - 44) / 2 = 255 and the button stands at 120, 300. From a width of 512 on, the text stays
    // 480 wide.
    const int textWidth = qMax(0, qMin(width() - 32, 480));
    // A label that gives no height for the width falls back to its size hint.
    const int textHeight = m_message->heightForWidth(textWidth) > 0 ? m_message->heightForWidth(textWidth)
                                                                    : m_message->sizeHint().height();
    const int top = (height() - textHeight - Gap - ButtonHeight) / 2;
    m_message->setGeometry((width() - textWidth) / 2, top, textWidth, textHeight);
    m_restart->setGeometry((width() - ButtonWidth) / 2, top + textHeight + Gap, ButtonWidth, ButtonHeight);
}

} // namespace Host
