#pragma once

#include "View.h"

class Button;
class CountDownButton;
class TextField;

// The password-reset form: phone, new password and a text-message code.
class TJSuForgetView : public View
{
    Q_OBJECT
public:
    explicit TJSuForgetView(QWidget *parent = nullptr);

    void awakeFromNib() {}

    TextField *numF() const { return m_numF; }
    TextField *pwdF() const { return m_pwdF; }
    TextField *codeF() const { return m_codeF; }
    CountDownButton *codeBtn() const { return m_codeBtn; }
    Button *commitBtn() const { return m_commitBtn; }
    Button *closeBtn() const { return m_closeBtn; }
    // Selected: the new password shows in clear.
    Button *eyeBtn() const { return m_eyeBtn; }

    // The superview is a cover made for the form, removed with it.
    void setIsShowCover(bool isShowCover) { m_isShowCover = isShowCover; }
    bool isShowCover() const { return m_isShowCover; }

    // The code button: sends whatever phone is typed.
    void doSendCode();
    void doCommit();
    void doClose();
    void showPwdOrHide();
    // Phone of 11, new password of 6 or more, code not empty; the first failure is toasted.
    bool isOK();

private:
    TextField *m_numF = nullptr;
    TextField *m_pwdF = nullptr;
    TextField *m_codeF = nullptr;
    CountDownButton *m_codeBtn = nullptr;
    Button *m_commitBtn = nullptr;
    Button *m_closeBtn = nullptr;
    Button *m_eyeBtn = nullptr;
    bool m_isShowCover = false;
};
