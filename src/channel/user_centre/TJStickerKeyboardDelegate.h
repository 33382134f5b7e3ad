#pragma once

#include "TJEmoji.h"

class TJStickerKeyboard;

// Hears the emoji keyboard's keys. A delegate that is also a QObject is checked for being
// alive before every call.
class TJStickerKeyboardDelegate
{
public:
    virtual ~TJStickerKeyboardDelegate() = default;
    virtual void stickerKeyboardDidClickEmoji(TJStickerKeyboard *keyboard, const TJEmoji &emoji)
    {
        (void)keyboard;
        (void)emoji;
    }
    virtual void stickerKeyboardDidClickDeleteButton(TJStickerKeyboard *keyboard) { (void)keyboard; }
    virtual void stickerKeyboardDidClickSendButton(TJStickerKeyboard *keyboard) { (void)keyboard; }
};
