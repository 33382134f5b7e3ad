#include "TJQuickLoginView.h"

#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NSStringURLEncode.h"
#include "TJFormKit.h"
#include "TJQuickLoginHandOver.h"
#include "TamMessage.h"

#include <QPointer>

TJQuickLoginView::TJQuickLoginView(QWidget *parent)
    : View(parent)
{
    TJFormKit::styleForm(this, QSizeF(300, 270));
    // The panel fills the sign-in card from its top: its title where the page tabs stand, its
    // button where the pages' main buttons stand, and the game box's mark and the hint between
    // them in even steps.
    TJFormKit::title(this, QStringLiteral("快速登录"), 19);

    auto *mark = new ImageView(this);
    mark->setImageName(NSStringURLEncode::getImagePath(QStringLiteral("tj_quick_box.png")));
    mark->setFrame(QRectF(122, 66, 56, 56));

    auto *hint = new Label(QStringLiteral("已在游戏盒子登录的账号可一键进入游戏，\n未安装游戏盒子时将打开下载页面。"), this);
    hint->setFont(Font::systemFontOfSize(14));
    hint->setTextColor(QColor(0x66, 0x66, 0x66));
    hint->setNumberOfLines(0);
    hint->setAlignment(Qt::AlignCenter);
    // One sentence a line: wide enough for the longer one.
    hint->setFrame(QRectF(15, 142, 270, 44));

    m_quickBtn = TJFormKit::mainButton(this, QRectF(25, 215, 250, 44), QStringLiteral("游戏盒子一键登录"));
    connect(m_quickBtn, &Button::clicked, this, &TJQuickLoginView::doBtnClick);
}

void TJQuickLoginView::doBtnClick()
{
    QPointer<TJQuickLoginView> self(this);
    TJQuickLoginHandOver::shared().handOverToGameBox([self] {
        if (self)
            TamMessage::showMessage(QStringLiteral("无法打开游戏盒子下载页面，请检查是否安装了浏览器"), self);
    });
}
