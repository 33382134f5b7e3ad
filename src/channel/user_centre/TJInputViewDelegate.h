#pragma once

class TJInputView;

// What the comment input bar tells its owner; every method is optional. A delegate that is
// also a QObject is checked for being alive before every call.
class TJInputViewDelegate
{
public:
    virtual ~TJInputViewDelegate() = default;
    // Asked when the player starts editing; false keeps the field from editing.
    virtual bool inputViewShouldBeginEditing(TJInputView *inputView)
    {
        (void)inputView;
        return true;
    }
    virtual void inputViewDidEndEditing(TJInputView *inputView) { (void)inputView; }
    virtual void inputViewDidChange(TJInputView *inputView) { (void)inputView; }
    // The send button, the emoji keyboard's send button or the return key: read plainText(),
    // call clearText() and post.
    virtual void inputViewDidClickSendButton(TJInputView *inputView) { (void)inputView; }
};
