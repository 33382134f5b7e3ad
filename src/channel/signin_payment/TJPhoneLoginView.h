#pragma once

#include "View.h"

#include <functional>

class Button;
class CountDownButton;
class TextField;

// The sign-in page by phone number and text-message code.
class TJPhoneLoginView : public View
{
    Q_OBJECT
public:
    explicit TJPhoneLoginView(QWidget *parent = nullptr);

    void awakeFromNib() {}

    TextField *phoneF() const { return m_phoneF; }
    TextField *codeF() const { return m_codeF; }
    CountDownButton *codeBtn() const { return m_codeBtn; }
    // The agreement tick: selected = ticked.
    Button *protocolBtn() const { return m_protocolBtn; }
    Button *loginBtn() const { return m_loginBtn; }

    void setLoginBlock(std::function<void(const QString &phone, const QString &code)> block) { m_loginBlock = std::move(block); }
    void setProtocolBlock(std::function<void()> block) { m_protocolBlock = std::move(block); }

    // The code button: a code for an 11-digit phone; the agreement plays no part.
    void getCode();
    void loginBtnClick();
    void doProtocalBtnClick();
    // The agreement link.
    void goToWebVc();
    // Agreement ticked, phone of 11, code not empty; the first failure is toasted.
    bool isOK();

private:
    TextField *m_phoneF = nullptr;
    TextField *m_codeF = nullptr;
    CountDownButton *m_codeBtn = nullptr;
    Button *m_protocolBtn = nullptr;
    Button *m_loginBtn = nullptr;
    std::function<void(const QString &, const QString &)> m_loginBlock;
    std::function<void()> m_protocolBlock;
};
