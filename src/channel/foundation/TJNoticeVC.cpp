#include "TJNoticeVC.h"

#include "Button.h"
#include "EdgeFade.h"
#include "KeyFocus.h"
#include "Label.h"
#include "NVScale.h"
#include "PointScale.h"
#include "ScrollIndicator.h"
#include "TJPalette.h"
#include "TextGrid.h"
#include "TextView.h"
#include "View.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextFrame>
#include <QtMath>
#include <memory>

namespace {

namespace notice = TJPalette::notice;
// In design units, as the start-up notice is drawn, so the notices share one type scale.
constexpr double kBandHeight = 34;
// The text's margin on either side, the same left and right.
constexpr double kInset = 26;
// Room for the scroll cue between the text's right margin and the cue; the cue then stands
// about as far inside the rule as the text stands from it.
constexpr double kCueRoom = 6;
// From the pill's foot to the card's foot: the pill stands as far over the rule as the text
// stands inside it at the sides.
constexpr double kButtonFoot = 26;
constexpr double kButtonWidth = 150;
constexpr double kButtonHeight = 35;
// The rule's distance from the band and from the card's sides and foot, one frame all round.
constexpr double kRimGap = 10;

// How much of a line a text that scrolls shows at its foot: the tops of its glyphs only, so
// the lines above stand whole and the one below plainly goes on, under the fade.
constexpr double kPeek = 0.35;

// Where to end a text longer than room (in the document's pixels from its top), and where the
// line it ends in starts: the lowest line of words whose tops fit, a blank line, a paragraph's
// gap or a paragraph's short last line never being the one that peeks (a glyph or two peeking
// read as slivers cut off, not as a text that goes on).
std::pair<int, int> cutInLine(QTextDocument *document, int room)
{
    int cut = 0, lineTop = room;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (!layout || block.text().trimmed().isEmpty())
            continue;
        const qreal top = document->documentLayout()->blockBoundingRect(block).top();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (line.naturalTextWidth() < document->textWidth() / 3)
                continue;
            const int peek = qFloor(top + line.y() + line.height() * kPeek);
            if (peek <= room && peek > cut) {
                cut = peek;
                lineTop = qFloor(top + line.y());
            }
        }
    }
    return cut > 0 ? std::pair{cut, lineTop} : std::pair{room, room};
}

// The dimmed screen: keeps the card centred at a size that fits.
class NoticeView : public View
{
public:
    NoticeView()
    {
        setBackgroundColor(QColor(0, 0, 0, 128));
        card = new View(this);
        card->setBackgroundColor(notice::card);
        card->setCornerRadius(12);
        card->setClipsToBounds(true);
        band = new View(card);
        band->setBackgroundColor(notice::band);
        title = new Label(QStringLiteral("公告"), band);
        title->setAlignment(Qt::AlignCenter);
        title->setTextColor(Qt::white);
        PointScale::setFont(title, 20, QFont::Bold);
        rim = new View(card);
        rim->setBorder(1, notice::rim);
        rim->setUserInteractionEnabled(false);
        text = new TextView(card);
        PointScale::setFont(text, 16);
        text->setTextColor(notice::text);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text->setShowsScrollIndicator(true);
        // The fade over the foot lies over the line the card cuts, not over an empty strip.
        text->setShowsWholeLinesOnly(false);
        close = new Button(card);
        close->setTitle(QStringLiteral("关闭"));
        close->setTitleColor(Qt::white);
        close->setBackgroundColor(notice::button);
        close->setBorder(1, notice::buttonRim);
        close->setCornerRadius(18);
        PointScale::setFont(close, 16, QFont::Medium);
        fade = new EdgeFade(notice::card, card);
        fade->setObjectName(QStringLiteral("fade"));
        const QScrollBar *bar = text->verticalScrollBar();
        connect(bar, &QScrollBar::rangeChanged, this, [this] { showFade(); });
        connect(bar, &QScrollBar::valueChanged, this, [this] { showFade(); });
        // New text: the card takes its height again.
        connect(text->document(), &QTextDocument::contentsChanged, this, [this] { layoutCard(); });
    }

    View *card;
    View *band;
    Label *title;
    View *rim;
    TextView *text;
    Button *close;
    EdgeFade *fade;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        View::resizeEvent(event);
        layoutCard();
    }

private:
    // Read from the text's own height, set at once, not from the scroll range alone, which a
    // view not yet shown keeps from its last size.
    void showFade()
    {
        const QScrollBar *bar = text->verticalScrollBar();
        const bool more = text->document()->size().height() > text->height() - 2 * text->frameWidth() + 1;
        fade->setVisible(more && bar->value() < bar->maximum());
    }

    // The card is as high as its text asks, from one line up to what fits the screen, and
    // narrower than high in a portrait window; in design units at the window's scale, the
    // start-up notice's frame.
    void layoutCard()
    {
        if (width() <= 40 || height() <= 40)
            return;
        const double k = NVScaleFor(size());
        const auto pt = [k](double units) { return qRound(units * k); };
        const bool portrait = height() > width();
        PointScale::applyFonts(card, k);
        // In portrait a little narrower than the start-up notice's frame, as the age notice's
        // card is drawn, so it stands clear of the screen's sides.
        const int w = qMin(pt(portrait ? 344 : 400), width() - 40);
        const int inset = pt(kInset);
        const int top = pt(kBandHeight + kRimGap + 10);
        const int chrome = top + pt(14 + kButtonHeight + kButtonFoot);
        QTextDocument *document = text->document();
        // The scroll cue runs in the right margin, clear of the text; the text keeps to a grid
        // of whole characters, centred between the card's margins, and only paragraphs that
        // even out without visible stretch are justified. Set only when it changes:
        // a new margin changes the document, which lays the card out again.
        const int cue = pt(kCueRoom);
        QTextFrameFormat frame = document->rootFrame()->frameFormat();
        if (frame.topMargin() != 0 || frame.bottomMargin() != 0) {
            frame.setTopMargin(0);
            frame.setBottomMargin(0);
            document->rootFrame()->setFrameFormat(frame);
        }
        const int textWidth = w - 2 * inset + cue;
        const auto fit = [&](QTextDocument *laid, double rightRoom) {
            TextGrid::fit(laid, textWidth - 2 * text->frameWidth(), 0, rightRoom);
            laid->setTextWidth(textWidth - 2 * text->frameWidth());
            TextGrid::evenParagraphs(laid);
            return chrome + qCeil(laid->size().height()) + 2 * text->frameWidth();
        };
        const int highest = qMin(pt(portrait ? 480 : 320), height() - 40);
        // A text that fits stands as far in from the rule on the right as on the left; one that
        // scrolls keeps as much room from the cue as from the rule on its left. Which it is is
        // read from a copy, so the text's own margins change once.
        const std::unique_ptr<QTextDocument> probe(document->clone());
        const bool scrolls = fit(probe.get(), cue) > highest;
        const int wanted = fit(document, scrolls ? pt(kInset - kRimGap) + ScrollIndicator::edgeDepth() : cue);
        int h = qMin(wanted, highest);
        // A text that scrolls ends in sight with the tops of a line's glyphs, under the fade; the
        // fade runs from that line's top, over none of the lines above.
        int fadeHeight = 0;
        if (wanted > highest) {
            const auto [cut, lineTop] = cutInLine(document, h - chrome - 2 * text->frameWidth());
            h = chrome + 2 * text->frameWidth() + cut;
            fadeHeight = cut - lineTop;
        }
        card->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
        card->setCornerRadius(12 * k);
        band->setGeometry(0, 0, w, pt(kBandHeight));
        // The face's Chinese glyphs sit a little below the middle of their line: the title's
        // line is lifted so the glyphs stand in the band's middle.
        title->setGeometry(0, 0, w, pt(kBandHeight - 2));
        rim->setGeometry(pt(kRimGap), pt(kBandHeight + kRimGap), w - 2 * pt(kRimGap), h - pt(kBandHeight + kRimGap) - pt(kRimGap));
        rim->setCornerRadius(8 * k);
        // Rules as heavy as the start-up notice's art draws them.
        rim->setBorder(qMax(1, pt(1.5)), notice::rim);
        close->setBorder(qMax(1, pt(1.5)), notice::buttonRim);
        text->setGeometry(inset, top, textWidth, h - chrome);
        if (fadeHeight <= 0)
            fadeHeight = qMin(pt(12), text->height() / 3);
        fade->setGeometry(inset, text->geometry().bottom() + 1 - fadeHeight, textWidth - cue, fadeHeight);
        fade->raise();
        showFade();
        close->setGeometry((w - pt(kButtonWidth)) / 2, h - pt(kButtonFoot + kButtonHeight), pt(kButtonWidth), pt(kButtonHeight));
        close->setCornerRadius(kButtonHeight / 2 * k);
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
