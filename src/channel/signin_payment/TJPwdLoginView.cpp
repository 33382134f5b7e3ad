/*
 * Lays out the name and password sign-in form and passes checked input to the owner's callback.
 * The password reset form is made when first needed and shown over the sign-in card, so the owner
 * has to set that card before the forgotten-password link can work.
 */
#include "TJPwdLoginView.h"

#include "Button.h"
#include "ShareVale.h"
#include "TJFormKit.h"
#include "TJSuForgetView.h"
#include "TextField.h"
#include "ViewFromXib.h"

TJPwdLoginView::TJPwdLoginView(QWidget *parent)
    : View(parent)
{
    TJFormKit::styleForm(this, QSizeF(300, 270));

    m_nameF = TJFormKit::field(this, QRectF(25, 25, 250, 40), QStringLiteral("请输入用户名"));
    m_pwdF = TJFormKit::field(this, QRectF(25, 80, 250, 40), QStringLiteral("请输入密码"));
    m_pwdF->setSecureTextEntry(true);
    m_nameF->setNextField(m_pwdF);
    m_forgetBtn = TJFormKit::linkButton(this, QRectF(185, 130, 90, 24), QStringLiteral("忘记密码?"));
    // Its last glyph ends where the fields above end.
    m_forgetBtn->setContentHorizontalAlignment(Qt::AlignRight);
    m_loginBtn = TJFormKit::mainButton(this, QRectF(25, 175, 250, 44), QStringLiteral("登录"));

    connect(m_forgetBtn, &Button::clicked, this, &TJPwdLoginView::forgetPwd);
    connect(m_loginBtn, &Button::clicked, this, &TJPwdLoginView::loginBtnClick);
}

// If the card was destroyed first and took the form with it, the guarded pointer is already null
// and the delete does nothing.
TJPwdLoginView::~TJPwdLoginView()
{
    // The reset form lives on the card, which may outlive this page.
    delete m_forgetView;
}

void TJPwdLoginView::awakeFromNib()
{
    const QString userName = ShareVale::sharedInstance()->userName();
    if (!userName.isEmpty())
        m_nameF->setText(userName);
}

TJSuForgetView *TJPwdLoginView::forgetView()
{
    // The guarded pointer also turns null when the form is destroyed elsewhere, so the next call
    // builds a new one. It starts hidden and is shown by forgetPwd().
    if (!m_forgetView) {
        m_forgetView = ViewFromXib<TJSuForgetView>(this);
        m_forgetView->setFrame(QRectF(0, 0, 300, 310));
        m_forgetView->hide();
    }
    return m_forgetView;
}

void TJPwdLoginView::loginBtnClick()
{
    TextField::endEditing(this);
    if (isOK() && m_loginBlock)
        m_loginBlock(m_nameF->text(), m_pwdF->text());
}

void TJPwdLoginView::forgetPwd()
{
    if (!m_loginView)
        return;
    TJFormKit::showOver(m_loginView, forgetView());
}

bool TJPwdLoginView::isOK()
{
    // A five-character name is refused, while an existing password of any length above zero goes
    // through.
    return TJFormKit::passes(this, {{m_nameF->text().size() >= 6, QStringLiteral("用户名不少于6位")},
                                    {!m_pwdF->text().isEmpty(), QStringLiteral("请输入密码")}});
}
