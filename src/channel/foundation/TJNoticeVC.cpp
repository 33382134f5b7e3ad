#include "TJNoticeVC.h"

#include "Button.h"
#include "KeyFocus.h"
#include "PointScale.h"
#include "TJPalette.h"
#include "TextView.h"
#include "View.h"

#include <QResizeEvent>
#include <QTextDocument>
#include <QtMath>

namespace {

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
        PointScale::setFont(text, 14);
        text->setTextColor(QColor(0x33, 0x33, 0x33));
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text->setShowsScrollIndicator(true);
        close = new Button(card);
        close->setTitle(QStringLiteral("关闭"));
        close->setTitleColor(Qt::white);
        close->setBackgroundColor(TJPalette::orange);
        close->setCornerRadius(18);
        closeFont = close->font();
        // New text: the card takes its height again.
        connect(text->document(), &QTextDocument::contentsChanged, this, [this] { layoutCard(); });
    }

    View *card;
    TextView *text;
    Button *close;
    // The close title's font as built: the window's default, grown with the point scale.
    QFont closeFont;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        View::resizeEvent(event);
        layoutCard();
    }

private:
    // The card is as high as its text asks, from a few lines up to what fits the screen; in
    // points, at the window's point scale.
    void layoutCard()
    {
        if (width() <= 40 || height() <= 40)
            return;
        const double k = PointScale::of(this);
        const auto pt = [k](double points) { return qRound(points * k); };
        PointScale::applyFonts(card, k);
        const int w = qMin(pt(360), width() - 40);
        const int chrome = pt(20 + 16 + 36 + 20);
        QTextDocument *document = text->document();
        document->setTextWidth(w - pt(40) - 2 * text->frameWidth());
        const int wanted = chrome + qCeil(document->size().height()) + 2 * text->frameWidth();
        const int h = qMax(qMin(pt(160), height() - 40), qMin(wanted, qMin(pt(300), height() - 40)));
        card->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
        card->setCornerRadius(10 * k);
        text->setGeometry(pt(20), pt(20), w - pt(40), h - chrome);
        close->setGeometry((w - pt(140)) / 2, h - pt(20 + 36), pt(140), pt(36));
        close->setCornerRadius(18 * k);
        QFont font = closeFont;
        if (k != 1 && font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * k);
        close->setFont(font);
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
    KeyFocus::setBackButton(root, root->close);
    KeyFocus::setDefaultButton(root, root->close);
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
