/*
 * Runs the shared course of a real-name form: check the two fields, send them, record the verdict,
 * run the owner's callback and close. The derived form must call setFields() before anything else
 * here, because the fields are used without a null check. Callbacks may destroy the form, so its
 * pointer is tested again after they run.
 */
#include "TJRealNameForm.h"

#include "Button.h"
#include "KeyFocus.h"
#include "ShareVale.h"
#include "TJFormKit.h"
#include "TJLoginAPI.h"
#include "TamMessage.h"
#include "TextField.h"

#include <QPointer>

TJRealNameForm::TJRealNameForm(QWidget *parent)
    : View(parent)
{
}

void TJRealNameForm::setFields(TextField *nameF, TextField *codeF, Button *closeBtn)
{
    m_nameF = nameF;
    m_codeF = codeF;
    m_closeBtn = closeBtn;
    m_codeF->setShouldChange(TextField::maxLength(18));
    m_nameF->setNextField(m_codeF);
    connect(m_closeBtn, &Button::clicked, this, &TJRealNameForm::doClose);
    KeyFocus::setBackButton(this, m_closeBtn);
}

void TJRealNameForm::setLoginData(const LoginResult &loginData)
{
    m_loginData = loginData;
    // Set before the hook runs, so a derived form already sees the new record there.
    m_hasLoginData = true;
    loginDataChanged();
}

void TJRealNameForm::clearFields()
{
    m_nameF->setText(QString());
    m_codeF->setText(QString());
}

bool TJRealNameForm::isOK()
{
    // The number's form is the server's to judge.
    return TJFormKit::passes(this, {{!m_nameF->text().isEmpty(), QStringLiteral("请输入姓名")},
                                    {!m_codeF->text().isEmpty(), QStringLiteral("请输入身份证号")}});
}

void TJRealNameForm::doCommit()
{
    if (!isOK())
        return;
    QPointer<TJRealNameForm> guard(this);
    TJLoginAPI::postRealNameToServerWithRealName(
        m_nameF->text(), m_codeF->text(),
        [guard](const rzResult &result) {
            // The verdict is stored before the guard is tested, so it is kept even when the form
            // has gone by the time the reply comes.
            ShareVale::sharedInstance()->setIsRz(result.rzStatus);
            if (!guard)
                return;
            if (guard->m_hasLoginData) {
                guard->m_loginData.isMustRZ = result.isMustRZ;
                guard->m_loginData.lmitTime = result.lmitTime;
                guard->m_loginData.rzStatus = result.rzStatus;
            }
            if (guard->m_rzBlock) {
                // A copy is called because the callback may destroy the form, and with it the
                // stored function that would still be running.
                const auto block = guard->m_rzBlock;
                block();
            }
            if (!guard)
                return;
            guard->clearFields();
            TJFormKit::close(guard, guard->m_isShowCover);
        },
        [guard](const QString &message) { TamMessage::showMessage(message, guard); });
}

void TJRealNameForm::doClose()
{
    clearFields();
    // On a cover the form and cover go together and the callback does not run; elsewhere it runs
    // before the form is removed.
    if (m_isShowCover) {
        TJFormKit::close(this, true);
        return;
    }
    QPointer<TJRealNameForm> guard(this);
    if (m_rzBlock) {
        const auto block = m_rzBlock;
        block();
    }
    if (guard)
        TJFormKit::removeFromSuperview(this);
}
