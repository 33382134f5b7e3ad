/*
 * Shows one page's slice of the keyboard's emoji on a grid of reusable keys and reports taps to a
 * delegate. The owner sets the page index and then calls configureWithEmojis, which titles the
 * keys and lays them out; a tap looks up the same slice again by the key's tag. The delete key is
 * watched through an event filter, which starts a repeating timer on press and ends it on release.
 * Going back to the pool stops that timer and empties the keys.
 */
#include "TJStickerPageView.h"

#include "Font.h"
#include "PointScale.h"
#include "Timer.h"
#include "UIImageTJColor.h"
#include "ZRButton.h"

#include <QMouseEvent>

namespace {

constexpr int Columns = 7;
constexpr double KeySize = 32;
constexpr double RowPitch = 48;
// Emoji fill most of their key, as on a phone's emoji keyboard: at the body text's 16 the
// colour glyphs draw a good deal smaller than the text beside them.
constexpr double EmojiSize = 26;

} // namespace

TJStickerPageView::TJStickerPageView(QWidget *parent)
    : TJStickerPageView(QRectF(), QString(), parent)
{
}

TJStickerPageView::TJStickerPageView(const QString &reuseIdentifier, QWidget *parent)
    : TJStickerPageView(QRectF(), reuseIdentifier, parent)
{
}

TJStickerPageView::TJStickerPageView(const QRectF &frame, const QString &reuseIdentifier, QWidget *parent)
    : View(parent)
    , m_reuseIdentifier(reuseIdentifier)
{
    setFrame(frame);
    for (int tag = 0; tag < EmojisPerPage; ++tag) {
        auto *button = new ZRButton(this);
        button->setFont(Font::emojiFontOfSize(EmojiSize));
        // The tag is the key's place in the slice and also fixes its row and column in
        // layoutSubviews.
        button->setProperty("tag", tag);
        connect(button, &QAbstractButton::clicked, this, [this, button] { didClickEmojiButton(button); });
        m_emojiButtons.append(button);
    }
    m_deleteButton = new Button(this);
    m_deleteButton->setImage(UIImageTJColor::sdkImageNamed(QStringLiteral("tj_su_emojiDel.png")).name());
    m_deleteButton->setAccessibleName(QStringLiteral("删除"));
    // Touch-down, touch-up inside and touch-up outside come from the key's own presses.
    m_deleteButton->installEventFilter(this);
}

QList<TJEmoji> TJStickerPageView::emojisForEmoji(const QList<TJEmoji> &emojis, int page)
{
    const int count = int(emojis.size());
    // An exact multiple passes this check with an empty result: for 40 emoji, page 2 starts at 40
    // and takes 0. For 37, page 1 starts at 20 and takes 17.
    if (count == 0 || page < 0 || page > count / EmojisPerPage)
        return {};
    const int start = page * EmojisPerPage;
    return emojis.mid(start, page == count / EmojisPerPage ? count - start : EmojisPerPage);
}

void TJStickerPageView::configureWithEmojis(const QList<TJEmoji> &emojis)
{
    m_emojis = emojis;
    const QList<TJEmoji> slice = emojisForEmoji(m_emojis, m_pageIndex);
    for (int k = 0; k < EmojisPerPage; ++k) {
        // Keys beyond a short slice get an empty title, which wipes what a reused page showed
        // before.
        const QString title = k < slice.size() ? slice.at(k).image : QString();
        m_emojiButtons.at(k)->setTitle(title);
        m_emojiButtons.at(k)->setAccessibleName(title);
    }
    // Needed even when the size is unchanged, because prepareForReuse empties the key frames.
    layoutSubviews();
}

void TJStickerPageView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    layoutSubviews();
}

void TJStickerPageView::layoutSubviews()
{
    // In points, at the window's point scale.
    const PointScale::Frames at(this);
    PointScale::applyToPage(this, at.scale());
    const double width = at.width();
    // Seven keys leave eight equal gaps, counting both edges: a width of 375 gives (375 - 224) / 8
    // = 18.875.
    const double gap = (width - Columns * KeySize) / (Columns + 1);
    for (ZRButton *button : m_emojiButtons) {
        const int tag = button->property("tag").toInt();
        const int column = tag % Columns;
        // Tag 9 falls in column 2 of row 1, so its x is 64 + 3 gaps and its y is 48.
        at(button, QRectF(column * KeySize + gap * (column + 1), (tag / Columns) * RowPitch, KeySize, KeySize));
        // Half the space between keys: rows leave 48 - 32 = 16 points, hence 8, and columns leave
        // one gap.
        button->setTouchInsets({at.px(-8), at.px(-gap / 2), at.px(-8), at.px(-gap / 2)});
    }
    // The third row's last column, the cell that tag 20 would have.
    at(m_deleteButton, QRectF(width - gap - KeySize, 2 * RowPitch, KeySize, KeySize));
}

void TJStickerPageView::didClickEmojiButton(ZRButton *button)
{
    const QList<TJEmoji> slice = emojisForEmoji(m_emojis, m_pageIndex);
    const int tag = button->property("tag").toInt();
    // Keys without an emoji stay clickable, so on a page of 17 the tags 17 to 19 are dropped here.
    if (tag < 0 || tag >= slice.size())
        return;
    if (TJStickerPageViewDelegate *delegate = m_delegate.get())
        delegate->stickerPageViewDidClickEmoji(this, slice.at(tag));
}

bool TJStickerPageView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_deleteButton && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        didTouchDownDeleteButton();
    } else if (watched == m_deleteButton && event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const QPointF at = static_cast<QMouseEvent *>(event)->position();
        // Qt keeps sending mouse events to the pressed widget until release, so a release outside
        // still arrives here, with a position beyond the rect.
        if (m_deleteButton->rect().contains(at.toPoint()))
            didTouchUpInsideDeleteButton();
        else
            didTouchUpOutsideDeleteButton();
    }
    // The event is passed on rather than swallowed, so the button still handles its own press and
    // release.
    return View::eventFilter(watched, event);
}

void TJStickerPageView::didTouchDownDeleteButton()
{
    // A repeated press must not leave an earlier timer running beside the new one.
    stopDeleteTimer();
    QPointer<TJStickerPageView> self(this);
    // The press itself deletes nothing. A quick tap deletes once, on release; a hold of about 0.35
    // s released inside deletes three times by timer and once more on release.
    m_deleteEmojiTimer = Timer::scheduledTimer(
        RepeatInterval, true,
        [self](Timer *) {
            if (self)
                self->delegateDeleteEmoji();
        },
        this);
}

void TJStickerPageView::didTouchUpInsideDeleteButton()
{
    // The delegate may destroy this page while handling the deletion, so members are touched
    // afterwards only if it still exists.
    QPointer<TJStickerPageView> self(this);
    delegateDeleteEmoji();
    if (self)
        stopDeleteTimer();
}

void TJStickerPageView::didTouchUpOutsideDeleteButton()
{
    stopDeleteTimer();
}

bool TJStickerPageView::isDeleteRepeating() const
{
    return m_deleteEmojiTimer && m_deleteEmojiTimer->isValid();
}

void TJStickerPageView::stopDeleteTimer()
{
    if (m_deleteEmojiTimer)
        m_deleteEmojiTimer->invalidate();
    m_deleteEmojiTimer = nullptr;
}

void TJStickerPageView::delegateDeleteEmoji()
{
    if (TJStickerPageViewDelegate *delegate = m_delegate.get())
        delegate->stickerPageViewDidClickDeleteButton(this);
}

void TJStickerPageView::prepareForReuse()
{
    // A page that goes back to the pool while its delete key is held stops repeating.
    stopDeleteTimer();
    // With no emoji left the slice is empty, so a late tap on a pooled page reports nothing. The
    // page index stays until the owner sets a new one.
    m_emojis.clear();
    for (ZRButton *button : m_emojiButtons) {
        button->setTitle(QString());
        button->setAccessibleName(QString());
        button->setFrame(QRectF());
    }
}
