/*
 * Builds the real-name card from the shared form kit and hands its fields to the base form, which
 * it extends with a submit button and the rule about closing.
 */
#include "TJSuRzView.h"

#include "Button.h"
#include "TJFormKit.h"
#include "TJSuPhoneForm.h"
#include "TextField.h"

TJSuRzView::TJSuRzView(QWidget *parent)
    : TJRealNameForm(parent)
{
    TJFormKit::styleForm(this, QSizeF(300, 260), TJFormKit::Look::UserCentre);
    TJFormKit::title(this, QStringLiteral("实名认证"), 20);
    auto *closeBtn = TJSuPhoneForm::closeButton(this);
    auto *nameF = TJFormKit::field(this, QRectF(25, 64, 250, 40), QStringLiteral("请输入真实姓名"));
    auto *codeF = TJFormKit::field(this, QRectF(25, 116, 250, 40), QStringLiteral("请输入身份证号"));
    m_commitBtn = TJFormKit::mainButton(this, QRectF(25, 186, 250, 44), QStringLiteral("提交"));
    // The base form gets the close button too; loginDataChanged reaches it there through
    // closeBtn().
    setFields(nameF, codeF, closeBtn);
    connect(m_commitBtn, &Button::clicked, this, &TJSuRzView::doCommit);
}

void TJSuRzView::loginDataChanged()
{
    closeBtn()->hide();
}
