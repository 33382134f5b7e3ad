/*
 * Lays out the offer panel, centres it on the application window and runs a five-second countdown
 * that rewrites the label on its ticks and dismisses the pop-up at the end. The close button
 * dismisses directly, while the main button dismisses and hands over to viewBlock. Layout happens
 * once in the constructor, before show() can start the ticks that write to the label.
 */
#include "NVJHLimitTimePopView.h"

#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "KeyFocus.h"
#include "Label.h"
#include "NVJHCountdown.h"
#include "Window.h"

#include <cmath>

NVJHLimitTimePopView::NVJHLimitTimePopView()
    : m_backBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/pop_litime_bg"), this))
    , m_closeBtn(new Button(this))
    , m_titleBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/pop_litime_title"), this))
    , m_contenttopBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/pop_litime_con1"), this))
    , m_contentBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/pop_litime_con2"), this))
    , m_rightBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/pop_litime_right"), this))
    , m_toLimitTimeBtn(new Button(this))
    , m_countLabel(new Label(this))
{
    drawIt();
}

// One key for the whole class, so every instance starts its countdown under the same name.
const QString &NVJHLimitTimePopView::countdownKey()
{
    static const QString key = QStringLiteral("LimitTimePopClose");
    return key;
}

void NVJHLimitTimePopView::drawIt()
{
    m_backBg->setFrame(designFrame(0, 12, 280, 115));

    m_closeBtn->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/gifts/pop_limitbuy_closebtn"));
    m_closeBtn->setAccessibleName(QStringLiteral("关闭"));
    m_closeBtn->setFrame(designFrame(235, 0, 36, 36));
    connect(m_closeBtn, &Button::clicked, this, &NVJHLimitTimePopView::dissmiss);

    // The title tag keeps the panel's top-left corner; the banner, the dashed box and the
    // button stand on the panel's centre line.
    const double centre = 280 / 2.0;
    m_titleBg->setFrame(designFrame(10, 0, 110, 41));
    // Half of each width is taken from the centre at 140: the banner starts at 69, the dashed box
    // at 73 and the button at 113.
    m_contenttopBg->setFrame(designFrame(centre - 142 / 2.0, 40, 142, 25));
    m_contentBg->setFrame(designFrame(centre - 134 / 2.0, 65, 134, 22));
    m_rightBg->setFrame(designFrame(240, 97, 48, 36));

    m_toLimitTimeBtn->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/gifts/pop_litime_btn"));
    TextAttributes go;
    go.font = Font::named(QStringLiteral("FZZhengHeiS-B-GB"), s(10));
    go.color = QColor(0x8F, 0x3E, 0x0D);
    m_toLimitTimeBtn->setAttributedTitle(AttributedText(QStringLiteral("立即前往"), go));
    m_toLimitTimeBtn->setFrame(designFrame(centre - 54 / 2.0, 95, 54, 22));
    connect(m_toLimitTimeBtn, &Button::clicked, this, &NVJHLimitTimePopView::toLimitTimeBtnClick);
    // The back key works the close button and the default key the go button, so each takes the
    // same path as a click.
    KeyFocus::setBackButton(this, m_closeBtn);
    KeyFocus::setDefaultButton(this, m_toLimitTimeBtn);

    m_countLabel->setFont(Font::named(QStringLiteral("FZZhengHeiS-B-GB"), s(8)));
    m_countLabel->setTextColor(QColor(0x8D, 0x46, 0x07));
    // Right-aligned against the button's left, so the seconds stay beside it.
    m_countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The button's left is 113; less a gap of 6 and the width of 80, the label runs from 27 to
    // 107.
    m_countLabel->setFrame(designFrame(centre - 54 / 2.0 - 6 - 80, 99, 80, 15));
}

void NVJHLimitTimePopView::show()
{
    // The panel (280 of the box's 295, the rest the corner ornament) on the window's centre.
    Window *window = Window::applicationWindow();
    QRectF box(QPointF(), QSizeF(s(295), s(133)));
    // Half of the 15 extra units, 7.5, moves the box right: its left edge lands 140 units left of
    // the window's centre, which is half the panel's 280.
    box.moveCenter(QRectF(window->rect()).center() + QPointF(s(295 - 280) / 2, 0));
    present(window, box, 0.0, Qt::Horizontal | Qt::Vertical);
    // The pop-up owns the countdown's blocks: once it is gone they are never called.
    NVJHCountdown::shareInstance()->time(
        5,
        [this](double remaining) {
            // Rounded to the nearest second, so a tick slightly early or late, such as 3.98 or
            // 4.02, still reads 4.
            m_countLabel->setText(QStringLiteral("%1秒后关闭").arg(int(std::lround(remaining))));
        },
        [this](const QString &) { dissmiss(); }, countdownKey(), this);
}

void NVJHLimitTimePopView::toLimitTimeBtnClick()
{
    dismissThen(viewBlock);
}
