#pragma once

#include "View.h"

#include <functional>

class Button;
class TextField;

// The one-tap registration page: a user name suggested by the server, the player's own
// password, then registration and sign-in.
class TJRandomLoginView : public View
{
    Q_OBJECT
public:
    explicit TJRandomLoginView(QWidget *parent = nullptr);

    // Asks the server for a user name to suggest.
    void awakeFromNib();

    TextField *nameF() const { return m_nameF; }
    TextField *pwdF() const { return m_pwdF; }
    // The agreement tick: selected = ticked.
    Button *protocolBtn() const { return m_protocolBtn; }
    Button *loginBtn() const { return m_loginBtn; }
    // Selected: the password shows in clear.
    Button *eyeBtn() const { return m_eyeBtn; }

    void setLoginBlock(std::function<void(const QString &name, const QString &pwd)> block) { m_loginBlock = std::move(block); }
    void setProtocolBlock(std::function<void()> block) { m_protocolBlock = std::move(block); }

    void doLoginBtnClick();
    void showOrHidePwd();
    void doProtocalBtnClick();
    // The agreement link.
    void goToWebVc();
    // Agreement ticked, name of 6 or more, password of 6 or more; the first failure is toasted.
    bool isOK();

private:
    TextField *m_nameF = nullptr;
    TextField *m_pwdF = nullptr;
    Button *m_protocolBtn = nullptr;
    Button *m_loginBtn = nullptr;
    Button *m_eyeBtn = nullptr;
    std::function<void(const QString &, const QString &)> m_loginBlock;
    std::function<void()> m_protocolBlock;
};
