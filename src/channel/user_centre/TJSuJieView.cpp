#include "TJSuJieView.h"

#include "Button.h"
#include "CountDownButton.h"
#include "Font.h"
#include "Label.h"
#include "Log.h"
#include "ShareVale.h"
#include "TJAPICommon.h"
#include "TJEndpoints.h"
#include "TJFormKit.h"
#include "TJPalette.h"
#include "TJSuPhoneForm.h"
#include "TextField.h"

#include <QPointer>

TJSuJieView::TJSuJieView(QWidget *parent)
    : View(parent)
{
    TJFormKit::styleForm(this, QSizeF(300, 220), TJFormKit::Look::UserCentre);
    TJFormKit::title(this, QStringLiteral("解绑手机"), 20);
    m_closeBtn = TJSuPhoneForm::closeButton(this);
    auto *hint = new Label(QStringLiteral("验证码将发送至已绑定的手机"), this);
    hint->setFont(Font::systemFontOfSize(13));
    hint->setTextColor(TJPalette::secondaryText);
    hint->setFrame(QRectF(25, 56, 250, 24));
    m_codeF = TJFormKit::field(this, QRectF(25, 86, 145, 40), QStringLiteral("请输入验证码"));
    m_codeF->setShouldChange(TextField::digitsOnly());
    m_codeBtn = TJFormKit::codeButton(this, QRectF(180, 86, 95, 40));
    m_commitBtn = TJFormKit::mainButton(this, QRectF(25, 152, 250, 44), QStringLiteral("确认解绑"));

    connect(m_closeBtn, &Button::clicked, this, &TJSuJieView::doClose);
    connect(m_codeBtn, &Button::clicked, this, &TJSuJieView::doGetCode);
    connect(m_commitBtn, &Button::clicked, this, &TJSuJieView::doCommit);
}

void TJSuJieView::doGetCode()
{
    TJFormKit::requestCode(this, m_codeBtn, QStringLiteral(""), QStringLiteral("7"),
                           ShareVale::sharedInstance()->userName());
}

void TJSuJieView::doCommit()
{
    if (!TJFormKit::passes(this, {{!m_codeF->text().isEmpty(), QStringLiteral("请输入验证码")}}))
        return;
    TextField::endEditing(this);
    ShareVale *store = ShareVale::sharedInstance();
    QVariantMap p;
    TJAPICommon::put(p, QStringLiteral("code"), m_codeF->text());
    TJAPICommon::put(p, QStringLiteral("username"), store->userName());
    TJAPICommon::put(p, QStringLiteral("cpsId"), store->chanelid());
    TJAPICommon::put(p, QStringLiteral("appid"), store->appID());
    QPointer<TJSuJieView> self(this);
    TJSuPhoneForm::confirm(this, TJEndpoints::Sdkhome_jiebang, p, [self] {
        if (self->m_backBlock) {
            const auto block = self->m_backBlock;
            block();
        }
        if (self)
            self->doClose();
    });
}

void TJSuJieView::doClose()
{
    m_codeF->setText(QString());
    TJFormKit::close(this, true);
}
