#include "TJInputView.h"

#include "Animation.h"
#include "Animator.h"
#include "Font.h"
#include "Keyboard.h"
#include "NSAttributedStringZRAddition.h"
#include "NotificationCenter.h"
#include "PointScale.h"
#include "Screen.h"
#include "TJPalette.h"
#include "TJStickerKeyboard.h"
#include "TJStickerTextView.h"
#include "UIColorPymExtention.h"
#include "UIColorZRAdditions.h"
#include "UIImageTJColor.h"
#include "Window.h"
#include "ZRButton.h"
#include "ZRHairlineWidth.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QtMath>

using namespace NSAttributedStringZRAddition;
using UIColorPymExtention::colorWithHexString;
using UIColorZRAdditions::zr_colorWithRGBString;

namespace {

constexpr double FontSize = 16;
constexpr double LineSpacing = 5;
constexpr double VerticalMargin = 12.5;
// Room between the field's edge and its text (and placeholder), clear of its rounded corners.
constexpr double TextPadding = 8;
constexpr int MaxLines = 4;
const QString EmojiOff = QStringLiteral("tj_tab_emoji0.png");
const QString EmojiOn = QStringLiteral("tj_tab_emoji1.png");

// One emoji as the delete key removes it: a flag, a base with a skin tone, a base with the
// emoji presentation selector, or a base alone.
const QRegularExpression &emojiSequence()
{
    static const QString base = QStringLiteral("[\\x{2600}-\\x{27BF}\\x{1F300}-\\x{1F77F}\\x{1F900}-\\x{1F9FF}]");
    static const QRegularExpression expression(QStringLiteral("[\\x{1F1E6}-\\x{1F1FF}]{2}|%1[\\x{1F3FB}-\\x{1F3FF}]|%1\\x{FE0F}|%1").arg(base));
    return expression;
}

QString imageName(const QString &name)
{
    return UIImageTJColor::sdkImageNamed(name).name();
}

} // namespace

TJInputView::TJInputView(QWidget *parent)
    : TJInputView(QRectF(), parent)
{
}

TJInputView::TJInputView(const QRectF &frame, QWidget *parent)
    : View(parent)
{
    View::setFrame(frame);
    setBackgroundColor(Qt::white);

    m_bgView = new View(this);
    m_bgView->setBackgroundColor(colorWithHexString(QStringLiteral("#f0f0f0")));
    m_bgView->setClipsToBounds(true);

    m_textView = new TJStickerTextView(this);
    m_textView->setGeometry(rect());
    m_textView->setStyleSheet(QStringLiteral("background: transparent;"));
    m_textView->viewport()->setAutoFillBackground(false);
    m_textView->setFont(Font::systemFontOfSize(FontSize));
    m_textView->document()->setDocumentMargin(0);
    m_textView->setPlaceholder(QStringLiteral("请输入评论内容"));
    m_textView->setPlaceholderColor(TJPalette::secondaryText);
    m_textView->setDelegate(this);
    padText();

    m_emojiBtn = new ZRButton(this);
    m_emojiBtn->setImage(imageName(EmojiOff));
    m_emojiBtn->setTouchInsets({-12, -20, -12, -20});
    m_emojiBtn->setAccessibleName(QStringLiteral("表情"));
    connect(m_emojiBtn, &QAbstractButton::clicked, this, &TJInputView::toggleKeyboardDidClick);

    m_sendBtn = new Button(this);
    m_sendBtn->setTitle(QStringLiteral("发送"));
    m_sendBtn->setTitleColor(colorWithHexString(QStringLiteral("#6137E7")));
    PointScale::setFont(m_sendBtn, 17, QFont::Medium);
    connect(m_sendBtn, &QAbstractButton::clicked, this, &TJInputView::doSendBtnClick);

    m_bottomBGView = new View(this);
    m_bottomBGView->setBackgroundColor(Qt::white);
    m_bottomBGView->hide();

    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(Keyboard::WillShowNotification, this, [this](const Notification &n) { keyboardWillShow(n); });
    center.addObserver(Keyboard::WillHideNotification, this, [this](const Notification &n) { keyboardWillHide(n); });

    layoutSubviews();
}

TJInputView::~TJInputView()
{
    // The field goes down with the bar and takes the keyboard along: no notice back here.
    NotificationCenter::defaultCenter().removeObserver(this);
    if (m_watchingTouches)
        qApp->removeEventFilter(this);
    // The filler lives in the owner's view while a keyboard is up.
    if (m_bottomBGView && m_bottomBGView->parentWidget() != this) {
        m_bottomBGView->hide();
        m_bottomBGView->deleteLater();
    }
}

// One line of the field. Chinese text and emoji come from fallback fonts taller than the
// field's own, so the line is measured as laid out with them and every line gets that height.
double TJInputView::lineHeight(double scale)
{
    static QHash<int, double> heights;
    const QFont font = Font::systemFontOfSize(FontSize * scale);
    auto found = heights.constFind(font.pixelSize());
    if (found != heights.constEnd())
        return *found;
    QTextLayout layout(QStringLiteral("Ag\u8bc4\u8bba") + QString::fromUcs4(U"\U0001F620"), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    return heights[font.pixelSize()] = qCeil(line.height());
}

double TJInputView::scale() const
{
    return PointScale::of(this);
}

double TJInputView::heightWithLine(int lines) const
{
    const double k = scale();
    return (lines - 1) * LineSpacing * k + lines * lineHeight(k);
}

int TJInputView::lineCount() const
{
    QTextDocument *document = m_textView->document();
    document->setTextWidth(m_textView->viewport()->width());
    document->documentLayout()->documentSize();
    int lines = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines += block.layout() ? qMax(1, block.layout()->lineCount()) : 1;
    return qMax(1, lines);
}

double TJInputView::heightThatFits() const
{
    if (m_keepsPreModeTextViewWillEdited)
        return CollapsedHeight * scale();
    const double used = heightWithLine(lineCount());
    return qMin(heightWithLine(MaxLines), qMax(heightWithLine(1), used)) + 2 * VerticalMargin * scale();
}

QString TJInputView::plainText() const
{
    return zr_plainTextForRange(m_textView->document(), zr_rangeOfAll(m_textView->document())).value_or(QString());
}

void TJInputView::clearText()
{
    m_textView->setText(QString());
    m_textView->setFont(Font::systemFontOfSize(FontSize * scale()));
    padText();
    if (isFirstResponder())
        resignFirstResponder();
}

void TJInputView::putBackText(const QString &text)
{
    m_textView->setText(text + plainText());
    refreshTextUI();
}

bool TJInputView::isFirstResponder() const
{
    return m_textView->isFirstResponder();
}

bool TJInputView::resignFirstResponder()
{
    m_keepsPreModeTextViewWillEdited = true;
    changeKeyboardTo(KeyboardNone);
    layoutSubviews();
    return m_textView->resignFirstResponder();
}

void TJInputView::changeKeyboardTo(unsigned type)
{
    if (type == m_keyboardType)
        return;
    switch (type) {
    case KeyboardEmoji:
        m_emojiBtn->setImage(imageName(EmojiOn));
        if (!m_stickerKeyboard) {
            m_stickerKeyboard = new TJStickerKeyboard(this);
            m_stickerKeyboard->hide();
            m_stickerKeyboard->setFrame(QRectF(0, 0, width(), m_stickerKeyboard->heightThatFits()));
            m_stickerKeyboard->setDelegate(this);
        }
        m_textView->setInputView(m_stickerKeyboard);
        m_textView->reloadInputViews();
        break;
    case KeyboardSystem:
        m_emojiBtn->setImage(imageName(EmojiOff));
        m_textView->setInputView(nullptr);
        m_textView->reloadInputViews();
        break;
    case KeyboardNone:
        m_emojiBtn->setImage(imageName(EmojiOff));
        m_textView->setInputView(nullptr);
        break;
    default:
        break;
    }
    m_keyboardType = type;
}

void TJInputView::setFrame(const QRectF &frame, bool animated)
{
    // A move still under way (growing while typing) must not land after this one.
    if (frame == this->frame()) {
        Animator::shared().stop(this);
        return;
    }
    m_textView->scrollRangeToVisible(m_textView->selectedRange());
    if (animated) {
        // Already on its way there (the keyboard's rise): let that move end.
        if (frame == m_targetFrame && Animator::shared().isAnimating(this))
            return;
        moveTo(frame, 250);
    } else {
        Animator::shared().stop(this);
        View::setFrame(frame);
    }
}

void TJInputView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    layoutSubviews();
    updateBottomBGView();
}

void TJInputView::moveEvent(QMoveEvent *event)
{
    View::moveEvent(event);
    updateBottomBGView();
}

void TJInputView::updateBottomBGView()
{
    if (!m_bottomBGView || m_bottomBGView->parentWidget() == this)
        return;
    const QRectF frame = this->frame();
    m_bottomBGView->setFrame(QRectF(0, frame.bottom(), width(), Screen::main().bounds().height() - frame.bottom()));
}

void TJInputView::layoutSubviews()
{
    // In points, at the window's point scale.
    const PointScale::Frames at(this);
    PointScale::applyFonts(m_sendBtn, at.scale());
    m_emojiBtn->setImageScale(at.scale());
    const QFont font = Font::systemFontOfSize(FontSize * at.scale());
    if (m_textView->font() != font)
        m_textView->setFont(font);
    const double width = at.width();
    const double height = at.height();
    at(m_sendBtn, QRectF(width - 5 - 50, height - VerticalMargin - 24, 50, 24));
    at(m_emojiBtn, QRectF(width - 5 - 50 - 5 - 24, height - VerticalMargin - 24, 24, 24));
    // Every line carries its spacing above it, the first one too: the field reaches that much
    // into the top margin so n lines fit without scrolling and the text keeps its margins.
    const bool room = height - 2 * VerticalMargin >= 0;
    const double textTop = room ? VerticalMargin - LineSpacing : 0;
    const double textHeight = room ? height - 2 * VerticalMargin + LineSpacing : height;
    const double textWidth = width - 5 - 50 - 5 - 24 - 20;
    // The field's font is its own (typed text takes it as it is sized here), not a kept one.
    // Its top and foot round outwards, never in: the lines' fractional pixels always fit, so a
    // field as high as its lines never scrolls by a pixel.
    const QRect snapped = ViewLayer::snapped(QRectF(at.px(10), at.px(textTop), at.px(textWidth), at.px(textHeight)));
    const int top = qFloor(at.px(textTop));
    const int foot = qCeil(at.px(textTop + textHeight));
    m_textView->setGeometry(QRect(snapped.x(), top, snapped.width(), foot - top));
    at(m_bgView, QRectF(10, 5, textWidth, height - 10));
    m_bgView->setCornerRadius(at.px(3));
    if (m_textView->document()->isEmpty()) {
        spaceLines(!m_keepsPreModeTextViewWillEdited);
        m_textView->layoutSubviews();
    }
    refreshTextUI();
}

// The text keeps off the field's rounded edges by the usual line padding.
void TJInputView::padText()
{
    QTextFrameFormat frame = m_textView->document()->rootFrame()->frameFormat();
    const double padding = TextPadding * scale();
    if (frame.leftMargin() == padding)
        return;
    frame.setLeftMargin(padding);
    frame.setRightMargin(padding);
    m_textView->document()->rootFrame()->setFrameFormat(frame);
}

// Typed lines carry their spacing. An empty field being edited takes that line height too, so
// the caret and the placeholder stand where the first typed word goes; collapsed, it keeps a
// plain line, which its 44 points hold.
void TJInputView::spaceLines(bool spaced)
{
    QTextCursor cursor(m_textView->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    if (spaced)
        block.setLineHeight(lineHeight(scale()) + LineSpacing * scale(), QTextBlockFormat::FixedHeight);
    else
        block.setLineHeight(0, QTextBlockFormat::SingleHeight);
    cursor.mergeBlockFormat(block);
}

void TJInputView::applyTypedStyle()
{
    padText();
    QTextCursor cursor(m_textView->document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFont(Font::systemFontOfSize(FontSize * scale()));
    format.setForeground(zr_colorWithRGBString(QStringLiteral("#3B3B3B")));
    cursor.setCharFormat(format);
    spaceLines(true);
}

void TJInputView::refreshTextUI()
{
    if (m_textView->document()->isEmpty() || m_textView->hasMarkedText())
        return;
    const TextRange selection = m_textView->selectedRange();
    const int before = m_textView->textLength();
    const QString plain = plainText();
    const QSignalBlocker quiet(m_textView->document());
    m_textView->setPlainText(plain);
    applyTypedStyle();
    const int after = m_textView->textLength();
    m_textView->setSelectedRange({qMax(0, selection.location + after - before), 0});
}

void TJInputView::toggleKeyboardDidClick()
{
    if (!m_textView->isFirstResponder())
        m_textView->becomeFirstResponder();
    changeKeyboardTo(m_keyboardType == KeyboardSystem ? KeyboardEmoji : KeyboardSystem);
}

void TJInputView::doSendBtnClick()
{
    if (TJInputViewDelegate *delegate = m_delegate.get())
        delegate->inputViewDidClickSendButton(this);
}

void TJInputView::stickerKeyboardDidClickSendButton(TJStickerKeyboard *)
{
    doSendBtnClick();
}

bool TJInputView::textViewShouldBeginEditing(EditableTextView *)
{
    m_keepsPreModeTextViewWillEdited = false;
    changeKeyboardTo(KeyboardSystem);
    if (!m_watchingTouches) {
        m_watchingTouches = true;
        qApp->installEventFilter(this);
    }
    TJInputViewDelegate *delegate = m_delegate.get();
    return delegate ? delegate->inputViewShouldBeginEditing(this) : true;
}

bool TJInputView::textViewShouldChangeTextInRange(EditableTextView *, TextRange, const QString &replacement)
{
    // The return key sends, and only while there is text to send.
    if (replacement == QStringLiteral("\n")) {
        if (m_textView->textLength() > 0)
            doSendBtnClick();
        return false;
    }
    return true;
}

void TJInputView::textViewDidEndEditing(EditableTextView *)
{
    m_keepsPreModeTextViewWillEdited = true;
    if (m_watchingTouches) {
        m_watchingTouches = false;
        qApp->removeEventFilter(this);
    }
    // Docked, the bar sits at the bottom of its view; alone, it keeps its bottom edge.
    const double bottom = parentWidget() ? parentWidget()->height() : frame().bottom();
    const double collapsed = CollapsedHeight * scale();
    setFrame(QRectF(x(), bottom - collapsed, width(), collapsed), false);
    if (TJInputViewDelegate *delegate = m_delegate.get())
        delegate->inputViewDidEndEditing(this);
}

QRectF TJInputView::restingFrame() const
{
    return Animator::shared().isAnimating(const_cast<TJInputView *>(this)) ? m_targetFrame : frame();
}

void TJInputView::moveTo(const QRectF &frame, qint64 durationMs)
{
    m_targetFrame = frame;
    Animation(durationMs).curve(Animation::easeInOut()).frame(this, frame).start();
}

void TJInputView::textViewDidChange(EditableTextView *)
{
    refreshTextUI();
    const double height = heightThatFits();
    // Typed while the bar rides up with the keyboard: it grows from where that move ends.
    const QRectF frame = restingFrame();
    setFrame(QRectF(frame.x(), frame.bottom() - height, frame.width(), height), true);
    if (!m_keepsPreModeTextViewWillEdited)
        layoutSubviews();
    if (TJInputViewDelegate *delegate = m_delegate.get())
        delegate->inputViewDidChange(this);
}

void TJInputView::stickerKeyboardDidClickEmoji(TJStickerKeyboard *, const TJEmoji &emoji)
{
    if (emoji.image.isEmpty())
        return;
    const TextRange range = m_textView->selectedRange();
    QTextCursor cursor(m_textView->document());
    cursor.setPosition(range.location);
    cursor.setPosition(range.end(), QTextCursor::KeepAnchor);
    cursor.insertText(emoji.image);
    zr_setTextBackedString(m_textView->document(), ZRTextBackedString::stringWithString(emoji.image),
                           {range.location, int(emoji.image.size())});
    m_textView->setSelectedRange({range.location + int(emoji.image.size()), 0});
    m_textView->showPlaceholderIfNeeded();
    textViewDidChange(m_textView);
}

void TJInputView::stickerKeyboardDidClickDeleteButton(TJStickerKeyboard *)
{
    const TextRange range = m_textView->selectedRange();
    if (range.location == 0 && range.length == 0)
        return;
    QTextCursor cursor(m_textView->document());
    if (range.length > 0) {
        cursor.setPosition(range.location);
        cursor.setPosition(range.end(), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        m_textView->setSelectedRange({range.location, 0});
    } else {
        const int caret = range.location;
        const QString text = m_textView->text();
        int length = 0;
        QRegularExpressionMatchIterator matches = emojiSequence().globalMatch(text);
        while (matches.hasNext() && !length) {
            const QRegularExpressionMatch match = matches.next();
            if (match.capturedEnd() == caret)
                length = int(match.capturedLength());
        }
        // Anything else goes one character at a time, never half of a surrogate pair.
        if (!length)
            length = caret >= 2 && text.at(caret - 1).isLowSurrogate() && text.at(caret - 2).isHighSurrogate() ? 2 : 1;
        cursor.setPosition(caret - length);
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        m_textView->setSelectedRange({caret - length, 0});
    }
    m_textView->showPlaceholderIfNeeded();
    textViewDidChange(m_textView);
}

void TJInputView::keyboardWillShow(const Notification &notification)
{
    QWidget *superview = parentWidget();
    if (!superview)
        return;
    if (m_bottomBGView && m_bottomBGView->parentWidget() == this) {
        m_bottomBGView->setParent(superview);
        m_bottomBGView->stackUnder(this);
        m_bottomBGView->show();
        updateBottomBGView();
    }
    const double duration = notification.userInfo.value(Keyboard::AnimationDurationUserInfoKey).toDouble();
    const QRectF keyboard = notification.userInfo.value(Keyboard::FrameEndUserInfoKey).toRectF();
    const double height = heightThatFits();
    // The keyboard rises from its window's bottom; what shows between the bar's view and that
    // bottom (a tab bar, or nothing) is the allowance it covers before the bar has to rise.
    QWidget *window = Window::of(superview);
    if (!window)
        window = superview->window();
    const double viewBottom = superview->mapTo(window, QPointF(0, superview->height())).y();
    const double allowance = qMax(0.0, window->height() - viewBottom);
    const double lift = qMax(0.0, keyboard.height() - allowance);
    moveTo(QRectF(x(), superview->height() - lift - height, width(), height), qint64(duration * 1000));
}

void TJInputView::keyboardWillHide(const Notification &notification)
{
    QWidget *superview = parentWidget();
    if (!superview)
        return;
    if (m_bottomBGView && m_bottomBGView->parentWidget() != this) {
        m_bottomBGView->hide();
        m_bottomBGView->setParent(this);
    }
    const double duration = notification.userInfo.value(Keyboard::AnimationDurationUserInfoKey).toDouble();
    const double height = heightThatFits();
    moveTo(QRectF(x(), superview->height() - height, width(), height), qint64(duration * 1000));
}

void TJInputView::paintContent(QPaintEvent *event)
{
    View::paintContent(event);
    QPainter painter(this);
    const double hairline = ZRHairlineWidth();
    painter.setPen(QPen(zr_colorWithRGBString(QStringLiteral("#D2D2D2")), hairline));
    painter.drawLine(QPointF(0, hairline / 2), QPointF(width(), hairline / 2));
}

bool TJInputView::eventFilter(QObject *watched, QEvent *event)
{
    // While editing, a press anywhere outside the bar and the keyboard ends editing and is
    // taken by the bar.
    if (event->type() != QEvent::MouseButtonPress || !isFirstResponder() || !watched->isWidgetType())
        return View::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    QWidget *keyboardArea = Keyboard::shared().area();
    if (widget == this || isAncestorOf(widget) || (keyboardArea && (widget == keyboardArea || keyboardArea->isAncestorOf(widget)))
        || !widget->isVisible() || Window::of(widget) != Window::of(this))
        return View::eventFilter(watched, event);
    resignFirstResponder();
    return true;
}
