/*
 * Collects a phone number and its code, checks them and posts them with the account's details to
 * bind the phone. The constructor builds the controls with empty frames, and layoutSubviews places
 * them there and again on each resize. A commit passes through isOK, then the request, then the
 * back block with the masked number, and ends in doClose. The block is optional, and the form
 * closes without one.
 */
#include "TJSuBangView.h"

#include "Button.h"
#include "CountDownButton.h"
#include "ShareVale.h"
#include "TJAPICommon.h"
#include "TJEndpoints.h"
#include "TJFormKit.h"
#include "TJSuPhoneForm.h"
#include "Label.h"
#include "PointScale.h"
#include "TextField.h"
#include "UIViewExtension.h"
#include "ViewLayer.h"

#include <QPointer>

TJSuBangView::TJSuBangView(QWidget *parent)
    : View(parent)
{
    TJFormKit::styleForm(this, QSizeF(TJSuPhoneForm::Width, 260), TJFormKit::Look::UserCentre);
    m_titleL = TJFormKit::title(this, QStringLiteral("绑定手机"), 20);
    m_closeBtn = TJSuPhoneForm::closeButton(this);
    m_numF = TJFormKit::field(this, QRectF(), QStringLiteral("请输入手机号"));
    m_numF->setShouldChange(TextField::all({TextField::digitsOnly(), TextField::maxLength(12)}));
    m_codeF = TJFormKit::field(this, QRectF(), QStringLiteral("请输入验证码"));
    m_codeF->setShouldChange(TextField::digitsOnly());
    m_codeBtn = TJFormKit::codeButton(this, QRectF());
    // Return in the phone field goes on to the code.
    m_numF->setNextField(m_codeF);
    m_commitBtn = TJFormKit::mainButton(this, QRectF(0, 0, 0, 44), QStringLiteral("确认绑定"));
    // This runs after every control exists, since layoutSubviews uses them all without null
    // checks.
    layoutSubviews();

    connect(m_closeBtn, &Button::clicked, this, &TJSuBangView::doClose);
    connect(m_codeBtn, &Button::clicked, this, &TJSuBangView::doSendCode);
    connect(m_commitBtn, &Button::clicked, this, &TJSuBangView::doCommit);
}

void TJSuBangView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    layoutSubviews();
}

void TJSuBangView::layoutSubviews()
{
    // In points, at the window's point scale.
    const double width = TJSuPhoneForm::layoutTop(this);
    const PointScale::Frames at(this);
    const double side = TJSuPhoneForm::sideMargin(this);
    const double inner = width - 2 * side;
    at(m_titleL, QRectF(0, 20, width, 24));
    at(m_numF, QRectF(side, 64, inner, 40));
    // The form's height grows from the code row down. If layoutCodeRow returns 156, the button
    // starts at 186 and the height is 186 + 44 + 30 = 260, the size given to styleForm.
    const double commitTop = TJSuPhoneForm::layoutCodeRow(this, m_codeF, m_codeBtn, 116) + 30;
    at(m_commitBtn, QRectF(side, commitTop, inner, 44));
    m_commitBtn->setCornerRadius(at.px(22));
    // Setting the height can bring another resizeEvent and so another layout; it settles because
    // Qt sends no resize event once the size stays the same.
    UIViewExtension::setHeight(this, at.px(commitTop + 44 + 30));
}

void TJSuBangView::doSendCode()
{
    TJFormKit::requestCode(this, m_codeBtn, m_numF->text(), QStringLiteral("4"), QStringLiteral(""));
}

bool TJSuBangView::isOK()
{
    return TJFormKit::passes(this, {{m_numF->text().size() == 11, QStringLiteral("请输入正确的手机号")},
                                    {!m_codeF->text().isEmpty(), QStringLiteral("请输入验证码")}});
}

void TJSuBangView::doCommit()
{
    if (!isOK())
        return;
    TextField::endEditing(this);
    ShareVale *store = ShareVale::sharedInstance();
    // The number is copied now and captured by value, so the reply reports what was sent even if
    // the field has changed since.
    const QString phone = m_numF->text();
    QVariantMap p;
    TJAPICommon::put(p, QStringLiteral("username"), store->userName());
    TJAPICommon::put(p, QStringLiteral("tel"), phone);
    TJAPICommon::put(p, QStringLiteral("newcode"), m_codeF->text());
    TJAPICommon::put(p, QStringLiteral("cpsId"), store->chanelid());
    TJAPICommon::put(p, QStringLiteral("appid"), store->appID());
    QPointer<TJSuBangView> self(this);
    TJSuPhoneForm::confirm(this, TJEndpoints::Sdkhome_bdtel, p, [self, phone] {
        // This relies on the 11 characters isOK demands: the first 3 and those from index 7 stay,
        // so 13812340001 becomes 138****0001.
        const QString masked = QStringLiteral("%1****%2").arg(phone.left(3), phone.mid(7));
        if (self->m_backBlock) {
            // Calling a local copy keeps the function alive while it runs, even if it replaces the
            // block or deletes the form. The check below covers the second case.
            const auto block = self->m_backBlock;
            block(masked);
        }
        if (self)
            self->doClose();
    });
}

void TJSuBangView::doClose()
{
    m_numF->setText(QString());
    m_codeF->setText(QString());
    TJFormKit::close(this, true);
}
