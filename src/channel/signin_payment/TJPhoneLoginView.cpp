/*
 * Lays out the phone sign-in form and passes a checked phone and code to the owner's callback.
 * Asking for a code needs just a full-length phone, while signing in runs the whole check first.
 * The page sends no sign-in request itself: without a callback the button ends editing, runs the
 * check and does nothing more.
 */
#include "TJPhoneLoginView.h"

#include "Button.h"
#include "CountDownButton.h"
#include "TJFormKit.h"
#include "TamMessage.h"
#include "TextField.h"

namespace {
constexpr int kPhoneLength = 11;
}

TJPhoneLoginView::TJPhoneLoginView(QWidget *parent)
    : View(parent)
{
    TJFormKit::styleForm(this, QSizeF(300, 270));

    m_phoneF = TJFormKit::field(this, QRectF(25, 25, 250, 40), QStringLiteral("请输入手机号"));
    // Both rules must accept an edit, which is why the later checks look at the length alone and
    // not at the characters.
    m_phoneF->setShouldChange(TextField::all({TextField::digitsOnly(), TextField::maxLength(kPhoneLength)}));
    m_codeF = TJFormKit::field(this, QRectF(25, 80, 145, 40), QStringLiteral("请输入验证码"));
    // The code has no length rule here, and isOK() asks just that it is not empty.
    m_codeF->setShouldChange(TextField::digitsOnly());
    m_phoneF->setNextField(m_codeF);
    m_codeBtn = TJFormKit::codeButton(this, QRectF(180, 80, 95, 40));

    const TJFormKit::Agreement agreement = TJFormKit::agreement(this, 25, 138);
    m_protocolBtn = agreement.tick;
    m_loginBtn = TJFormKit::mainButton(this, QRectF(25, 175, 250, 44), QStringLiteral("登录"));

    connect(m_codeBtn, &Button::clicked, this, &TJPhoneLoginView::getCode);
    connect(m_protocolBtn, &Button::clicked, this, &TJPhoneLoginView::doProtocalBtnClick);
    connect(agreement.link, &Button::clicked, this, &TJPhoneLoginView::goToWebVc);
    connect(m_loginBtn, &Button::clicked, this, &TJPhoneLoginView::loginBtnClick);
}

void TJPhoneLoginView::getCode()
{
    // With 10 digits the player gets the message and no code is requested.
    if (m_phoneF->text().size() != kPhoneLength) {
        TamMessage::showMessage(QStringLiteral("请检查手机号"), this);
        return;
    }
    TJFormKit::requestCode(this, m_codeBtn, m_phoneF->text(), QStringLiteral("8"));
}

void TJPhoneLoginView::loginBtnClick()
{
    TextField::endEditing(this);
    if (isOK() && m_loginBlock)
        m_loginBlock(m_phoneF->text(), m_codeF->text());
}

void TJPhoneLoginView::doProtocalBtnClick()
{
    m_protocolBtn->setSelected(!m_protocolBtn->isSelected());
}

void TJPhoneLoginView::goToWebVc()
{
    if (m_protocolBlock)
        m_protocolBlock();
}

bool TJPhoneLoginView::isOK()
{
    // The order of the rows decides which message shows: an unticked agreement with a 10-digit
    // phone reports the agreement.
    return TJFormKit::passes(this, {{m_protocolBtn->isSelected(), QStringLiteral("请确认用户协议")},
                                    {m_phoneF->text().size() == kPhoneLength, QStringLiteral("请检查手机号")},
                                    {!m_codeF->text().isEmpty(), QStringLiteral("输入验证码")}});
}
