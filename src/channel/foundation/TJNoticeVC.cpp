#include "TJNoticeVC.h"

#include "Button.h"
#include "KeyFocus.h"
#include "Label.h"
#include "PointScale.h"
#include "TJPalette.h"
#include "TextView.h"
#include "View.h"

#include <QResizeEvent>
#include <QTextDocument>
#include <QTextFrame>
#include <QtMath>

namespace {

// The notices' family: the cream card with its coloured title band, the brown text and the
// orange pill of the start-up notice, so the notices of the game read as one set.
const QColor kCard(0xfb, 0xf1, 0xdf);
const QColor kBand(0xd9, 0x77, 0x4a);
const QColor kRim(0xe6, 0xcf, 0xa8);
const QColor kText(130, 89, 73);
const QColor kButton(0xd0, 0x69, 0x3c);
const QColor kButtonRim(0xb9, 0x5c, 0x25);
constexpr double kBandHeight = 44;
// The text's margin on either side, the same left and right.
constexpr double kInset = 24;

// The dimmed screen: keeps the card centred at a size that fits.
class NoticeView : public View
{
public:
    NoticeView()
    {
        setBackgroundColor(QColor(0, 0, 0, 128));
        card = new View(this);
        card->setBackgroundColor(kCard);
        card->setCornerRadius(12);
        card->setClipsToBounds(true);
        band = new View(card);
        band->setBackgroundColor(kBand);
        title = new Label(QStringLiteral("公告"), band);
        title->setAlignment(Qt::AlignCenter);
        title->setTextColor(Qt::white);
        PointScale::setFont(title, 18, QFont::Bold);
        rim = new View(card);
        rim->setBorder(1, kRim);
        rim->setUserInteractionEnabled(false);
        text = new TextView(card);
        PointScale::setFont(text, 14);
        text->setTextColor(kText);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text->setShowsScrollIndicator(true);
        // Both edges even: the lines of a CJK text end on one right margin.
        QTextOption option = text->document()->defaultTextOption();
        option.setAlignment(Qt::AlignJustify);
        text->document()->setDefaultTextOption(option);
        close = new Button(card);
        close->setTitle(QStringLiteral("关闭"));
        close->setTitleColor(Qt::white);
        close->setBackgroundColor(kButton);
        close->setBorder(1, kButtonRim);
        close->setCornerRadius(18);
        PointScale::setFont(close, 16, QFont::Medium);
        // New text: the card takes its height again.
        connect(text->document(), &QTextDocument::contentsChanged, this, [this] { layoutCard(); });
    }

    View *card;
    View *band;
    Label *title;
    View *rim;
    TextView *text;
    Button *close;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        View::resizeEvent(event);
        layoutCard();
    }

private:
    // The card is as high as its text asks, from a few lines up to what fits the screen, and
    // wider in a portrait window, where a landscape card would stand small; in points, at the
    // window's point scale.
    void layoutCard()
    {
        if (width() <= 40 || height() <= 40)
            return;
        const double k = PointScale::of(this);
        const auto pt = [k](double points) { return qRound(points * k); };
        const bool portrait = height() > width();
        PointScale::applyFonts(card, k);
        const int w = qMin(pt(portrait ? 560 : 420), width() - 40);
        const int inset = pt(kInset);
        const int top = pt(kBandHeight + 16);
        const int chrome = top + pt(16 + 36 + 20);
        QTextDocument *document = text->document();
        // The scroll cue runs in the right margin, not over the text. Set only when it changes:
        // a new margin changes the document, which lays the card out again.
        const int cue = pt(16);
        QTextFrameFormat frame = document->rootFrame()->frameFormat();
        if (frame.margin() != 0 || frame.rightMargin() != inset - cue) {
            frame.setMargin(0);
            frame.setRightMargin(inset - cue);
            document->rootFrame()->setFrameFormat(frame);
        }
        const int textWidth = w - inset - cue;
        document->setTextWidth(textWidth - 2 * text->frameWidth());
        const int wanted = chrome + qCeil(document->size().height()) + 2 * text->frameWidth();
        const int highest = qMin(pt(portrait ? 560 : 340), height() - 40);
        const int h = qMax(qMin(pt(180), height() - 40), qMin(wanted, highest));
        card->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
        card->setCornerRadius(12 * k);
        band->setGeometry(0, 0, w, pt(kBandHeight));
        title->setGeometry(0, 0, w, pt(kBandHeight));
        rim->setGeometry(pt(10), pt(kBandHeight + 6), w - 2 * pt(10), h - pt(kBandHeight + 6) - pt(10));
        rim->setCornerRadius(8 * k);
        text->setGeometry(inset, top, textWidth, h - chrome);
        close->setGeometry((w - pt(140)) / 2, h - pt(20 + 36), pt(140), pt(36));
        close->setCornerRadius(18 * k);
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
