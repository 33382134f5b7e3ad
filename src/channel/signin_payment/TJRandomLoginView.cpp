/*
 * Lays out the registration form, fills in a user name proposed by the server and passes the
 * checked name and password to the owner's callback. The proposal is requested in awakeFromNib(),
 * apart from construction, and arrives later, so the form is usable before it comes and without
 * it. Registration itself is left to the callback.
 */
#include "TJRandomLoginView.h"

#include "Button.h"
#include "NetWorkManager.h"
#include "ShareVale.h"
#include "TJAPICommon.h"
#include "TJEndpoints.h"
#include "TJFormKit.h"
#include "TextField.h"

#include <QPointer>

TJRandomLoginView::TJRandomLoginView(QWidget *parent)
    : View(parent)
{
    TJFormKit::styleForm(this, QSizeF(300, 270));

    m_nameF = TJFormKit::field(this, QRectF(25, 25, 250, 40), QStringLiteral("请输入用户名"));
    m_pwdF = TJFormKit::field(this, QRectF(25, 80, 250, 40), QStringLiteral("请输入密码"));
    m_eyeBtn = TJFormKit::eyeButton(m_pwdF);
    m_nameF->setNextField(m_pwdF);

    const TJFormKit::Agreement agreement = TJFormKit::agreement(this, 25, 138);
    m_protocolBtn = agreement.tick;
    m_loginBtn = TJFormKit::mainButton(this, QRectF(25, 175, 250, 44), QStringLiteral("注册并登录"));

    connect(m_eyeBtn, &Button::clicked, this, &TJRandomLoginView::showOrHidePwd);
    connect(m_protocolBtn, &Button::clicked, this, &TJRandomLoginView::doProtocalBtnClick);
    connect(agreement.link, &Button::clicked, this, &TJRandomLoginView::goToWebVc);
    connect(m_loginBtn, &Button::clicked, this, &TJRandomLoginView::doLoginBtnClick);
}

void TJRandomLoginView::awakeFromNib()
{
    // The reply may come after the page has been closed; the guard is then null and the reply is
    // ignored.
    QPointer<TJRandomLoginView> guard(this);
    // Any reply but a suggestion, and any failure, leaves the form as it is.
    NetWorkManager::sharedInstance().PostCouponURL(
        QString::fromLatin1(TJEndpoints::Login_oneRegister), {{QStringLiteral("z"), ShareVale::sharedInstance()->appID()}},
        [guard](const QJsonValue &reply) {
            // Here "z" in the reply is the status and "b" carries the proposed name, while the "z"
            // sent in the request is the app id.
            if (guard && TJAPICommon::status(reply, QStringLiteral("z")) == 1)
                guard->m_nameF->setText(TJAPICommon::text(reply, QStringLiteral("b")));
        },
        {});
}

void TJRandomLoginView::doLoginBtnClick()
{
    TextField::endEditing(this);
    // The callback runs after the full check, so it receives a name and a password of at least 6
    // characters each.
    if (isOK() && m_loginBlock)
        m_loginBlock(m_nameF->text(), m_pwdF->text());
}

void TJRandomLoginView::showOrHidePwd()
{
    TJFormKit::toggleEye(m_eyeBtn, m_pwdF);
}

void TJRandomLoginView::doProtocalBtnClick()
{
    m_protocolBtn->setSelected(!m_protocolBtn->isSelected());
}

void TJRandomLoginView::goToWebVc()
{
    if (m_protocolBlock)
        m_protocolBlock();
}

bool TJRandomLoginView::isOK()
{
    // The rows are tried in this order: with the agreement ticked, a name of 6 and a password of
    // 5, the password message shows.
    return TJFormKit::passes(this, {{m_protocolBtn->isSelected(), QStringLiteral("请确认用户协议")},
                                    {m_nameF->text().size() >= 6, QStringLiteral("用户名不少于6位")},
                                    {m_pwdF->text().size() >= 6, QStringLiteral("密码不能少于6位")}});
}
