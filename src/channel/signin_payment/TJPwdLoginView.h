#pragma once

#include "View.h"

#include <QPointer>
#include <functional>

class Button;
class TJSuForgetView;
class TextField;

// The sign-in page by user name and password, with the way to the password reset.
class TJPwdLoginView : public View
{
    Q_OBJECT
public:
    explicit TJPwdLoginView(QWidget *parent = nullptr);
    ~TJPwdLoginView() override;

    // Shows the stored user name.
    void awakeFromNib();

    TextField *nameF() const { return m_nameF; }
    TextField *pwdF() const { return m_pwdF; }
    Button *loginBtn() const { return m_loginBtn; }
    Button *forgetBtn() const { return m_forgetBtn; }
    // The reset form, made on first use.
    TJSuForgetView *forgetView();

    void setLoginBlock(std::function<void(const QString &name, const QString &pwd)> block) { m_loginBlock = std::move(block); }
    // The sign-in card the reset form goes over.
    void setLoginView(QWidget *card) { m_loginView = card; }
    QWidget *loginView() const { return m_loginView; }

    void loginBtnClick();
    void forgetPwd();
    // Name of 6 or more, password not empty; the first failure is toasted.
    bool isOK();

private:
    TextField *m_nameF = nullptr;
    TextField *m_pwdF = nullptr;
    Button *m_loginBtn = nullptr;
    Button *m_forgetBtn = nullptr;
    QPointer<TJSuForgetView> m_forgetView;
    QPointer<QWidget> m_loginView;
    std::function<void(const QString &, const QString &)> m_loginBlock;
};
