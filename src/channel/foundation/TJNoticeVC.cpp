#include "TJNoticeVC.h"

#include "Button.h"
#include "Font.h"
#include "TextView.h"
#include "View.h"

#include <QResizeEvent>

namespace {
const QColor SdkOrange(0xf0, 0x5a, 0x28);

// The dimmed screen: keeps the card centred at a size that fits.
class NoticeView : public View
{
public:
    NoticeView()
    {
        setBackgroundColor(QColor(0, 0, 0, 128));
        card = new View(this);
        card->setBackgroundColor(Qt::white);
        card->setCornerRadius(10);
        text = new TextView(card);
        text->setFont(Font::systemFontOfSize(14));
        text->setTextColor(QColor(0x33, 0x33, 0x33));
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        close = new Button(card);
        close->setTitle(QStringLiteral("关闭"));
        close->setTitleColor(Qt::white);
        close->setBackgroundColor(SdkOrange);
        close->setCornerRadius(18);
    }

    View *card;
    TextView *text;
    Button *close;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        View::resizeEvent(event);
        const int w = qMin(360, width() - 40), h = qMin(300, height() - 40);
        card->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
        text->setGeometry(20, 20, w - 40, h - 40 - 36 - 16);
        close->setGeometry((w - 140) / 2, h - 20 - 36, 140, 36);
    }
};
} // namespace

TJNoticeVC::TJNoticeVC(QObject *parent)
    : ViewController(parent)
{
}

QWidget *TJNoticeVC::loadView()
{
    auto *root = new NoticeView;
    m_textView = root->text;
    m_closeBtn = root->close;
    connect(root->close, &QAbstractButton::clicked, this, &TJNoticeVC::doCloseBtnClick);
    return root;
}

void TJNoticeVC::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_textView->setReadOnly(true);
}

TextView *TJNoticeVC::textView()
{
    view();
    return m_textView;
}

Button *TJNoticeVC::closeBtn()
{
    view();
    return m_closeBtn;
}

void TJNoticeVC::doCloseBtnClick()
{
    if (m_noticeHiddenBlock)
        m_noticeHiddenBlock(this);
}
