/*
 * Builds a page with one centred button and makes sure its logout runs a single time. The button
 * leads to the logout block and then to the dismissal, and one flag both stops a second tap and
 * unlocks the dismissal.
 */
#include "TJUserCentreLogoutVC.h"

#include "Button.h"
#include "View.h"

#include <QEvent>

QWidget *TJUserCentreLogoutVC::loadView()
{
    auto *page = new View;
    page->setBackgroundColor(Qt::white);
    m_logoutButton = new Button(page);
    m_logoutButton->setTitle(QStringLiteral("注销"));
    m_logoutButton->setTitleColor(Qt::white);
    m_logoutButton->setBackgroundColor(QColor(0xf0, 0x5a, 0x28));
    m_logoutButton->setCornerRadius(6);
    m_logoutButton->setFrame(QRectF(0, 0, 200, 44));
    connect(m_logoutButton, &Button::clicked, this, &TJUserCentreLogoutVC::logout);
    page->installEventFilter(this);
    return page;
}

bool TJUserCentreLogoutVC::eventFilter(QObject *watched, QEvent *event)
{
    // The button gets only a size in loadView; the page's resize events give it its place.
    if (event->type() == QEvent::Resize && watched == m_logoutButton->parentWidget())
        m_logoutButton->setCenter(QRectF(m_logoutButton->parentWidget()->rect()).center());
    return ViewController::eventFilter(watched, event);
}

void TJUserCentreLogoutVC::logout()
{
    if (m_loggingOut)
        return;
    // Set before the block runs, so a repeated call does nothing, and before the dismissal, which
    // is refused while this is false and nothing is presented over the page.
    m_loggingOut = true;
    if (m_logoutBlock)
        m_logoutBlock();
    dismissViewControllerAnimated(true);
}

void TJUserCentreLogoutVC::dismissViewControllerAnimated(bool animated, std::function<void()> completion)
{
    if (!presentedViewController() && !m_loggingOut)
        return;
    ViewController::dismissViewControllerAnimated(animated, std::move(completion));
}
