#include "TJLoginRzView.h"

#include "Application.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "PointScale.h"
#include "ShareVale.h"
#include "TJFormKit.h"
#include "TextField.h"
#include "UIColorPymExtention.h"

namespace {
// The title stands clear of the card's top, with the room the sign-in pages leave over their tabs.
constexpr double kTitleY = 18;
constexpr double kButtonsY = 248;
constexpr double kButtonHeight = 44;
constexpr double kMargin = 15;
constexpr double kWidth = 300;
} // namespace

TJLoginRzView::TJLoginRzView(QWidget *parent)
    : TJRealNameForm(parent)
{
    TJFormKit::styleForm(this, QSizeF(kWidth, 310));
    TJFormKit::title(this, QStringLiteral("实名认证"), kTitleY);

    // The fields fill the column the buttons below fill, from one margin to the other; the
    // description is centred under the title, so its ragged line claims no column edge. The
    // rows stand as far apart as the sign-in pages' fields.
    auto *notice = new Label(QStringLiteral("根据国家相关规定，游戏用户需使用有效身份证件进行实名认证。"), this);
    notice->setFont(Font::systemFontOfSize(14));
    notice->setTextColor(QColor(0x66, 0x66, 0x66));
    notice->setNumberOfLines(0);
    notice->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    notice->setFrame(QRectF(kMargin, 50, kWidth - 2 * kMargin, 42));

    auto *nameF = TJFormKit::field(this, QRectF(kMargin, 106, kWidth - 2 * kMargin, 40), QStringLiteral("请输入真实姓名"));
    auto *codeF = TJFormKit::field(this, QRectF(kMargin, 161, kWidth - 2 * kMargin, 40), QStringLiteral("请输入身份证号"));

    // The pair ends on the fields' edges: one link starts on the left edge, the other ends on the right.
    auto *detail = TJFormKit::linkButton(this, QRectF(kMargin, 208, 135, 28), QStringLiteral("《防沉迷系统详情》"));
    detail->setContentHorizontalAlignment(Qt::AlignLeft);
    auto *receive = TJFormKit::linkButton(this, QRectF(kWidth - kMargin - 135, 208, 135, 28), QStringLiteral("领取实名奖励"));
    receive->setContentHorizontalAlignment(Qt::AlignRight);

    auto *closeBtn = new Button(this);
    closeBtn->setFrame(QRectF(kMargin, kButtonsY, 127.5, kButtonHeight));
    closeBtn->setTitle(QStringLiteral("关闭"));
    closeBtn->setTitleColor(QColor(0x66, 0x66, 0x66));
    closeBtn->setFont(Font::systemFontOfSize(17));
    closeBtn->setCornerRadius(kButtonHeight / 2);
    m_commitBtn = TJFormKit::mainButton(this, QRectF(0, kButtonsY, 127.5, kButtonHeight), QStringLiteral("提交"));
    setRzBtnLeft(157.5);
    setFields(nameF, codeF, closeBtn);

    connect(detail, &Button::clicked, this, &TJLoginRzView::showDetail);
    connect(receive, &Button::clicked, this, &TJLoginRzView::doReceive);
    connect(m_commitBtn, &Button::clicked, this, &TJLoginRzView::doCommit);
}

void TJLoginRzView::awakeFromNib()
{
    closeBtn()->setBorder(1, UIColorPymExtention::colorWithHexString(QStringLiteral("#999999")));
}

void TJLoginRzView::loginDataChanged()
{
    const bool mustVerify = loginData().isMustRZ;
    closeBtn()->setVisible(!mustVerify);
    setRzBtnLeft(mustVerify ? kMargin : 157.5);
}

void TJLoginRzView::setRzBtnLeft(double left)
{
    m_rzBtnLeft = left;
    // In points, at the scale the form is drawn at.
    PointScale::place(m_commitBtn, QRectF(left, kButtonsY, kWidth - kMargin - left, kButtonHeight),
                      PointScale::fixedScale(this));
}

void TJLoginRzView::showDetail()
{
    if (m_goToDetail)
        m_goToDetail();
}

void TJLoginRzView::doReceive()
{
    Application::sharedApplication().openServerURL(RawURL(ShareVale::sharedInstance()->iosWapBoxUrl()));
}
