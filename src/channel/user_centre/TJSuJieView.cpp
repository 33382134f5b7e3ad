/*
 * Collects the code sent to the bound phone and posts it with the account's details to unbind that
 * phone. It works like TJSuBangView but has no phone field, so the account name identifies the
 * phone. The constructor builds the controls, and layoutSubviews places them then and on each
 * resize. After a successful request the back block runs without arguments, and doClose clears the
 * code and removes the form.
 */
#include "TJSuJieView.h"

#include "Button.h"
#include "CountDownButton.h"
#include "Font.h"
#include "Label.h"
#include "PointScale.h"
#include "Log.h"
#include "ShareVale.h"
#include "TJAPICommon.h"
#include "TJEndpoints.h"
#include "TJFormKit.h"
#include "TJPalette.h"
#include "TJSuPhoneForm.h"
#include "TextField.h"
#include "UIViewExtension.h"
#include "ViewLayer.h"

#include <QPointer>

TJSuJieView::TJSuJieView(QWidget *parent)
    : View(parent)
{
    TJFormKit::styleForm(this, QSizeF(TJSuPhoneForm::Width, 220), TJFormKit::Look::UserCentre);
    m_titleL = TJFormKit::title(this, QStringLiteral("解绑手机"), 20);
    m_closeBtn = TJSuPhoneForm::closeButton(this);
    m_hintL = new Label(QStringLiteral("验证码将发送至已绑定的手机"), this);
    m_hintL->setFont(Font::systemFontOfSize(13));
    m_hintL->setTextColor(TJPalette::secondaryText);
    m_codeF = TJFormKit::field(this, QRectF(), QStringLiteral("请输入验证码"));
    m_codeF->setShouldChange(TextField::digitsOnly());
    m_codeBtn = TJFormKit::codeButton(this, QRectF());
    m_commitBtn = TJFormKit::mainButton(this, QRectF(0, 0, 0, 44), QStringLiteral("确认解绑"));
    // The controls still have empty or default frames here, and layoutSubviews needs all of them,
    // so it follows the last one made.
    layoutSubviews();

    connect(m_closeBtn, &Button::clicked, this, &TJSuJieView::doClose);
    connect(m_codeBtn, &Button::clicked, this, &TJSuJieView::doGetCode);
    connect(m_commitBtn, &Button::clicked, this, &TJSuJieView::doCommit);
}

void TJSuJieView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    layoutSubviews();
}

void TJSuJieView::layoutSubviews()
{
    // In points, at the window's point scale.
    const double width = TJSuPhoneForm::layoutTop(this);
    const PointScale::Frames at(this);
    const double side = TJSuPhoneForm::sideMargin(this);
    const double inner = width - 2 * side;
    at(m_titleL, QRectF(0, 20, width, 24));
    at(m_hintL, QRectF(side, 56, inner, 24));
    // The button and the form's height follow the code row. If layoutCodeRow returns 126, the
    // button starts at 152 and the height is 152 + 44 + 24 = 220, as in styleForm.
    const double commitTop = TJSuPhoneForm::layoutCodeRow(this, m_codeF, m_codeBtn, 86) + 26;
    at(m_commitBtn, QRectF(side, commitTop, inner, 44));
    // Frames given to at() are in points, but the radius and the height below are set in pixels,
    // hence px(). Half of 44 gives the button round ends.
    m_commitBtn->setCornerRadius(at.px(22));
    UIViewExtension::setHeight(this, at.px(commitTop + 44 + 24));
}

void TJSuJieView::doGetCode()
{
    // The request carries the account's name, where the binding form sends the typed number.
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
    // The code is sent under "code" here but under "newcode" when binding, so the two parameter
    // maps are not interchangeable.
    TJAPICommon::put(p, QStringLiteral("code"), m_codeF->text());
    TJAPICommon::put(p, QStringLiteral("username"), store->userName());
    TJAPICommon::put(p, QStringLiteral("cpsId"), store->chanelid());
    TJAPICommon::put(p, QStringLiteral("appid"), store->appID());
    QPointer<TJSuJieView> self(this);
    TJSuPhoneForm::confirm(this, TJEndpoints::Sdkhome_jiebang, p, [self] {
        if (self->m_backBlock) {
            // The copy outlives a block that replaces itself or deletes this form; self is tested
            // again before closing for the latter case.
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
