/*
 * Builds a form of fixed size, checks what was typed, and posts the phone number, the code and the
 * new password in one request. The code is requested separately through doSendCode, before the
 * user can fill in the last field. doCommit goes ahead only if isOK passes, and a successful reply
 * closes the form after a short delay. The text fields hold the only copy of the input, and
 * doClose empties them.
 */
#include "TJSuForgetView.h"

#include "Button.h"
#include "CountDownButton.h"
#include "Dispatch.h"
#include "KeyFocus.h"
#include "NSStringURLEncode.h"
#include "NetWorkManager.h"
#include "TJAPICommon.h"
#include "TJEndpoints.h"
#include "TJFormKit.h"
#include "TamMessage.h"
#include "TextField.h"

#include <QPointer>

TJSuForgetView::TJSuForgetView(QWidget *parent)
    : View(parent)
{
    TJFormKit::styleForm(this, QSizeF(300, 310));
    TJFormKit::title(this, QStringLiteral("找回密码"), 20);

    m_closeBtn = new Button(this);
    // The 36-point button with insets of 10 leaves a 16-point picture, so the area to press is
    // larger than the cross.
    m_closeBtn->setFrame(QRectF(256, 12, 36, 36));
    m_closeBtn->setImage(NSStringURLEncode::getImagePath(QStringLiteral("tj_close")));
    m_closeBtn->setImageEdgeInsets(EdgeInsets{10, 10, 10, 10});
    m_closeBtn->setAccessibleName(QStringLiteral("关闭"));

    // The fields stand as far apart as the sign-in pages' fields.
    m_numF = TJFormKit::field(this, QRectF(25, 62, 250, 40), QStringLiteral("请输入手机号"));
    // Typing is limited to 11 digits, but fewer can still be entered; isOK checks for the full
    // length.
    m_numF->setShouldChange(TextField::all({TextField::digitsOnly(), TextField::maxLength(11)}));
    m_pwdF = TJFormKit::field(this, QRectF(25, 117, 250, 40), QStringLiteral("请输入新密码"));
    m_eyeBtn = TJFormKit::eyeButton(m_pwdF);
    m_codeF = TJFormKit::field(this, QRectF(25, 172, 145, 40), QStringLiteral("请输入验证码"));
    m_codeF->setShouldChange(TextField::digitsOnly());
    // The code field ends at 170 and this button spans 180 to 275, in line with the right edge of
    // the fields above.
    m_codeBtn = TJFormKit::codeButton(this, QRectF(180, 172, 95, 40));
    m_numF->setNextField(m_pwdF);
    m_pwdF->setNextField(m_codeF);
    m_commitBtn = TJFormKit::mainButton(this, QRectF(25, 236, 250, 44), QStringLiteral("提交"));

    connect(m_closeBtn, &Button::clicked, this, &TJSuForgetView::doClose);
    KeyFocus::setBackButton(this, m_closeBtn);
    connect(m_eyeBtn, &Button::clicked, this, &TJSuForgetView::showPwdOrHide);
    connect(m_codeBtn, &Button::clicked, this, &TJSuForgetView::doSendCode);
    connect(m_commitBtn, &Button::clicked, this, &TJSuForgetView::doCommit);
}

void TJSuForgetView::doSendCode()
{
    // isOK isn't consulted here, since the password and the code may still be empty at this point.
    TJFormKit::requestCode(this, m_codeBtn, m_numF->text(), QStringLiteral("5"));
}

void TJSuForgetView::doCommit()
{
    if (!isOK())
        return;
    // The form can be closed while the request is under way, so the callbacks hold a guarded
    // pointer.
    QPointer<TJSuForgetView> guard(this);
    const QVariantMap body{{QStringLiteral("phone"), m_numF->text()},
                           {QStringLiteral("yzm"), m_codeF->text()},
                           {QStringLiteral("password"), m_pwdF->text()}};
    NetWorkManager::sharedInstance().PostCouponURL(
        QString::fromLatin1(TJEndpoints::Sdkhome_forgetpassword), body,
        [guard](const QJsonValue &reply) {
            TamMessage::showMessage(TJAPICommon::text(reply, QStringLiteral("b")), guard);
            // With any other status the form stays open and filled in, so the user can correct it
            // and submit again.
            if (guard && TJAPICommon::status(reply, QStringLiteral("a")) == 1) {
                // Long enough to read the answer before the form goes.
                Dispatch::after(500, guard, [guard] { guard->doClose(); });
            }
        },
        [guard](const UrlResponse &) { TamMessage::showMessage(TJAPICommon::kServerError, guard); });
}

void TJSuForgetView::doClose()
{
    // Emptied before closing, so the password and the code don't linger in the fields.
    m_numF->setText(QString());
    m_pwdF->setText(QString());
    m_codeF->setText(QString());
    TJFormKit::close(this, m_isShowCover);
}

void TJSuForgetView::showPwdOrHide()
{
    TJFormKit::toggleEye(m_eyeBtn, m_pwdF);
}

bool TJSuForgetView::isOK()
{
    // The checks follow the fields from top to bottom: with 10 digits and a 5-character password,
    // only the phone message appears. Lengths are taken as typed, so spaces count towards the
    // password's 6.
    return TJFormKit::passes(this, {{m_numF->text().size() == 11, QStringLiteral("请输入正确的手机号")},
                                    {m_pwdF->text().size() >= 6, QStringLiteral("密码不少于6位")},
                                    {!m_codeF->text().isEmpty(), QStringLiteral("请输入验证码")}});
}
