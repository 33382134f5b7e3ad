#include "TJLoginRzView.h"

#include "Application.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "ShareVale.h"
#include "TJFormKit.h"
#include "TJLoginAPI.h"
#include "TamMessage.h"
#include "TextField.h"
#include "UIColorPymExtention.h"

#include <QPointer>

namespace {
constexpr double kButtonsY = 250;
constexpr double kButtonHeight = 44;
constexpr double kMargin = 15;
} // namespace

TJLoginRzView::TJLoginRzView(QWidget *parent)
    : View(parent)
{
    TJFormKit::styleForm(this, QSizeF(300, 310));
    TJFormKit::title(this, QStringLiteral("实名认证"));

    auto *notice = new Label(QStringLiteral("根据国家相关规定，游戏用户需使用有效身份证件进行实名认证。"), this);
    notice->setFont(Font::systemFontOfSize(13));
    notice->setTextColor(QColor(0x66, 0x66, 0x66));
    notice->setNumberOfLines(0);
    notice->setFrame(QRectF(20, 48, 260, 40));

    m_nameF = TJFormKit::field(this, QRectF(20, 98, 260, 40), QStringLiteral("请输入真实姓名"));
    m_codeF = TJFormKit::field(this, QRectF(20, 148, 260, 40), QStringLiteral("请输入身份证号"));
    m_codeF->setShouldChange(TextField::maxLength(18));
    m_nameF->setNextField(m_codeF);

    auto *detail = TJFormKit::linkButton(this, QRectF(15, 200, 135, 28), QStringLiteral("《防沉迷系统详情》"));
    auto *receive = TJFormKit::linkButton(this, QRectF(150, 200, 135, 28), QStringLiteral("领取实名奖励"));

    m_closeBtn = new Button(this);
    m_closeBtn->setFrame(QRectF(kMargin, kButtonsY, 127.5, kButtonHeight));
    m_closeBtn->setTitle(QStringLiteral("关闭"));
    m_closeBtn->setTitleColor(QColor(0x66, 0x66, 0x66));
    m_closeBtn->setFont(Font::systemFontOfSize(17));
    m_closeBtn->setCornerRadius(kButtonHeight / 2);
    m_commitBtn = TJFormKit::mainButton(this, QRectF(0, kButtonsY, 127.5, kButtonHeight), QStringLiteral("提交"));
    setRzBtnLeft(157.5);

    connect(detail, &Button::clicked, this, &TJLoginRzView::showDetail);
    connect(receive, &Button::clicked, this, &TJLoginRzView::doReceive);
    connect(m_closeBtn, &Button::clicked, this, &TJLoginRzView::doClose);
    connect(m_commitBtn, &Button::clicked, this, &TJLoginRzView::doCommit);
}

void TJLoginRzView::awakeFromNib()
{
    m_closeBtn->setBorder(1, UIColorPymExtention::colorWithHexString(QStringLiteral("#999999")));
}

void TJLoginRzView::setLoginData(const LoginResult &loginData)
{
    m_loginData = loginData;
    m_hasLoginData = true;
    m_closeBtn->setVisible(!loginData.isMustRZ);
    setRzBtnLeft(loginData.isMustRZ ? kMargin : 157.5);
}

void TJLoginRzView::setRzBtnLeft(double left)
{
    m_rzBtnLeft = left;
    m_commitBtn->setFrame(QRectF(left, kButtonsY, width() - kMargin - left, kButtonHeight));
}

void TJLoginRzView::clearFields()
{
    m_nameF->setText(QString());
    m_codeF->setText(QString());
}

void TJLoginRzView::doCommit()
{
    if (!isOK())
        return;
    QPointer<TJLoginRzView> guard(this);
    TJLoginAPI::postRealNameToServerWithRealName(
        m_nameF->text(), m_codeF->text(),
        [guard](const rzResult &result) {
            ShareVale::sharedInstance()->setIsRz(result.rzStatus);
            if (!guard)
                return;
            if (guard->m_hasLoginData) {
                guard->m_loginData.isMustRZ = result.isMustRZ;
                guard->m_loginData.lmitTime = result.lmitTime;
                guard->m_loginData.rzStatus = result.rzStatus;
            }
            if (guard->m_rzBlock)
                guard->m_rzBlock();
            if (!guard)
                return;
            guard->clearFields();
            TJFormKit::close(guard, guard->m_isShowCover);
        },
        [guard](const QString &message) { TamMessage::showMessage(message, guard); });
}

void TJLoginRzView::doClose()
{
    clearFields();
    if (m_isShowCover) {
        TJFormKit::close(this, true);
        return;
    }
    QPointer<TJLoginRzView> guard(this);
    if (m_rzBlock)
        m_rzBlock();
    if (guard)
        TJFormKit::removeFromSuperview(this);
}

void TJLoginRzView::showDetail()
{
    if (m_goToDetail)
        m_goToDetail();
}

void TJLoginRzView::doReceive()
{
    Application::sharedApplication().openURL(RawURL(ShareVale::sharedInstance()->iosWapBoxUrl()));
}

bool TJLoginRzView::isOK()
{
    return TJFormKit::passes(this, {{!m_nameF->text().isEmpty(), QStringLiteral("请输入姓名")},
                                    {!m_codeF->text().isEmpty(), QStringLiteral("请输入身份证号")}});
}
