#pragma once

#include "ViewController.h"

#include <functional>

class Button;

// The user centre as far as this build has one: a plain page whose only action logs the
// player out. The logout runs the logout block once and dismisses the page.
class TJUserCentreLogoutVC : public ViewController
{
    Q_OBJECT
public:
    TJUserCentreLogoutVC() = default;

    void setLogoutBlock(std::function<void()> block) { m_logoutBlock = std::move(block); }
    Button *logoutButton() const { return m_logoutButton; }
    // Refused unless something is presented over the page or its logout has begun.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {}) override;

protected:
    QWidget *loadView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void logout();

    std::function<void()> m_logoutBlock;
    Button *m_logoutButton = nullptr;
    bool m_loggingOut = false;
};
