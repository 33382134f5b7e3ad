#pragma once

#include "DelegateRef.h"
#include "EditableTextView.h"
#include "TJInputViewDelegate.h"
#include "TJStickerKeyboardDelegate.h"
#include "View.h"

#include <QPointer>

class Button;
class TJStickerKeyboard;
class TJStickerTextView;
class ZRButton;
struct Notification;

// The comment input bar docked at the bottom of a comment screen: a rounded field with the
// placeholder "请输入评论内容", an emoji button that switches the field between the system
// keyboard and the emoji keyboard, and a send button "发送". While the player types the bar
// grows upwards from one to four lines; it rides on the keyboard, drops back when the
// keyboard goes, and collapses to 44 pt when not editing. Everything that leaves the field
// is plain text.
//
// Owners create it, set the delegate, add it to their view and give it the frame x 0, the
// view's width, height heightThatFits(), bottom at the view's bottom. On send they read
// plainText(), call clearText() and post the text.
class TJInputView : public View, public EditableTextViewDelegate, public TJStickerKeyboardDelegate
{
    Q_OBJECT
public:
    // keyboardType values.
    enum KeyboardType : unsigned { KeyboardNone = 0, KeyboardSystem = 1, KeyboardEmoji = 2 };

    static constexpr double CollapsedHeight = 44;

    explicit TJInputView(QWidget *parent = nullptr);
    TJInputView(const QRectF &frame, QWidget *parent = nullptr);
    ~TJInputView() override;

    void setDelegate(TJInputViewDelegate *delegate) { m_delegate.reset(delegate); }
    TJInputViewDelegate *delegate() const { return m_delegate.get(); }

    // The height the bar wants now: 44 collapsed, else its text's one to four lines plus margins.
    double heightThatFits() const;
    // The height of n lines of the field.
    double heightWithLine(int lines) const;
    // Pixels a point in the bar's window.
    double scale() const;
    // The field's text with every tagged run replaced by its plain text; "" when empty.
    QString plainText() const;
    // Empties the field and ends editing.
    void clearText();
    // Puts text back in front of what the field holds (a post that did not go out).
    void putBackText(const QString &text);
    bool isFirstResponder() const;
    bool resignFirstResponder();
    void changeKeyboardTo(unsigned type);
    // Moves and sizes the bar, over 0.25 s when animated; the frame it has stops any move under way.
    void setFrame(const QRectF &frame, bool animated);
    using View::setFrame;
    void refreshTextUI();

    void toggleKeyboardDidClick();
    void doSendBtnClick();
    void keyboardWillShow(const Notification &notification);
    void keyboardWillHide(const Notification &notification);
    void layoutSubviews();

    TJStickerTextView *textView() const { return m_textView; }
    bool keepsPreModeTextViewWillEdited() const { return m_keepsPreModeTextViewWillEdited; }
    View *bottomBGView() const { return m_bottomBGView; }
    unsigned keyboardType() const { return m_keyboardType; }
    ZRButton *emojiBtn() const { return m_emojiBtn; }
    Button *sendBtn() const { return m_sendBtn; }
    View *bgView() const { return m_bgView; }
    // Made on the first switch to the emoji keyboard.
    TJStickerKeyboard *stickerKeyboard() const { return m_stickerKeyboard; }

    // The field's delegate calls.
    bool textViewShouldBeginEditing(EditableTextView *textView) override;
    bool textViewShouldChangeTextInRange(EditableTextView *textView, TextRange range, const QString &replacement) override;
    void textViewDidEndEditing(EditableTextView *textView) override;
    void textViewDidChange(EditableTextView *textView) override;

    // The emoji keyboard's keys.
    void stickerKeyboardDidClickEmoji(TJStickerKeyboard *keyboard, const TJEmoji &emoji) override;
    void stickerKeyboardDidClickDeleteButton(TJStickerKeyboard *keyboard) override;
    void stickerKeyboardDidClickSendButton(TJStickerKeyboard *keyboard) override;

protected:
    void paintContent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateBottomBGView();
    // Where the bar stands once the move under way, if any, ends.
    QRectF restingFrame() const;
    // Moves the bar over the duration, on the platform's ease-in-out curve.
    void moveTo(const QRectF &frame, qint64 durationMs);
    int lineCount() const;
    static double lineHeight(double scale = 1);
    void applyTypedStyle();
    void padText();
    void spaceLines(bool spaced);

    DelegateRef<TJInputViewDelegate> m_delegate;
    TJStickerTextView *m_textView = nullptr;
    bool m_keepsPreModeTextViewWillEdited = true;
    QPointer<View> m_bottomBGView;
    unsigned m_keyboardType = KeyboardSystem;
    ZRButton *m_emojiBtn = nullptr;
    Button *m_sendBtn = nullptr;
    View *m_bgView = nullptr;
    QPointer<TJStickerKeyboard> m_stickerKeyboard;
    bool m_watchingTouches = false;
    // The end frame of the bar's last move.
    QRectF m_targetFrame;
};
