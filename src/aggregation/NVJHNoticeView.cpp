#include "NVJHNoticeView.h"

#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "Value.h"
#include "WebView.h"

#include "TextView.h"

NVJHNoticeView::NVJHNoticeView()
    : NoticePopupView(QSize(435, 360), QSize(360, 520))
{
    drawIt();
}

void NVJHNoticeView::drawIt()
{
    m_backBg = new ImageView(this);
    m_backBg->setUserInteractionEnabled(true);
    m_titleBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/bg_notice_title"), this);
    m_closeBtn = new Button(this);
    m_closeBtn->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/gifts/notice_close"));
    connect(m_closeBtn, &QAbstractButton::clicked, this, [this] { dissmiss(); });
    m_titleLabel = new Label(this);
    m_titleLabel->setNumberOfLines(0);
    m_titleLabel->setTextColor(QColor(234, 203, 162));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    // A family the system lacks falls back to the system family, Latin included, as on every
    // native screen; the title's face is a heavy one, so its stand-in is set bold, as the
    // other notices set their titles on the band.
    QFont title = Font::named(QStringLiteral("FZCuYuan-M03S"), 18);
    if (!title.families().contains(QStringLiteral("FZCuYuan-M03S")))
        title.setWeight(QFont::Bold);
    m_titleLabel->setFont(title);
    m_textView = makeTextView(QColor(130, 89, 73), Font::named(QStringLiteral("FZLanTingKanHei-R-GBK"), 16));
    m_keyTextView = makeTextView(QColor(152, 113, 91), Font::named(QStringLiteral("FZLanTingKanHei-R-GBK"), 16));
    makeWebView(QColor(235, 203, 155));
    m_wkWebView->hide();
    m_keyTextView->hide();
    layoutParts();
}

void NVJHNoticeView::layoutParts()
{
    // The text stands as far under the art's inner rule in both orientations: the portrait
    // band is shallower, so its text keeps no room of its own over its first line.
    scaleTexts(18, 16, m_landscape ? 8 : 0);
    if (m_landscape) {
        m_backBg->setImageName(QStringLiteral("NVFUNSDK.bundle/gifts/bg_notice"));
        placeBackdrop(435, 360, 34);
        m_closeBtn->setGeometry(frame(365, 0, 65, 65));
        m_titleBg->setGeometry(frame(100, 15, 230, 30));
        m_titleLabel->setGeometry(frame(0, 15, 435, 30));
        m_textView->setGeometry(frame(30, 78, 375, 260 - m_shrink));
    } else {
        m_backBg->setImageName(QStringLiteral("NVFUNSDK.bundle/portrait/bg_notice"));
        placeBackdrop(360, 520, 30);
        m_closeBtn->setGeometry(frame(290, 0, 65, 65));
        m_titleBg->setGeometry(frame(60, 5, 230, 30));
        m_titleLabel->setGeometry(frame(0, 5, 360, 30));
        m_textView->setGeometry(frame(30, 78, 300, 420 - m_shrink));
    }
}

void NVJHNoticeView::binData(const QJsonValue &data)
{
    m_titleLabel->setText(Value::text(Value::member(data, QStringLiteral("title"))));
    m_textView->setText(Value::text(Value::member(data, QStringLiteral("content"))));
    relayout();
}
