/*
 * Shows a fixed notice panel with a close button, placed by orientation on the application window.
 */
#include "NVJHNoSetPopView.h"

#include "Button.h"
#include "ImageView.h"
#include "Window.h"

NVJHNoSetPopView::NVJHNoSetPopView()
    : m_backBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/bg_noset"), this))
    , m_closeBtn(new Button(this))
{
    connect(m_closeBtn, &Button::clicked, this, &NVJHNoSetPopView::dissmiss);
    drawIt();
}

void NVJHNoSetPopView::drawIt()
{
    m_backBg->setFrame(designFrame(0, 0, 355, 180));
    dressCloseButton(m_closeBtn, 315, 15);
}

void NVJHNoSetPopView::show()
{
    // 177 is half of 355, rounded down: the left edge is at 333 - 177 = 156 in landscape and 187.5
    // - 177 = 10.5 in portrait.
    const QRectF box = isLandscape() ? QRectF(s(333) - s(177), s(90), s(355), s(180))
                                     : QRectF(s(375) / 2 - s(177), s(200), s(355), s(180));
    // Across the middle of the canvas, at a fixed height.
    present(Window::applicationWindow(), box, 0.0, Qt::Horizontal);
}
