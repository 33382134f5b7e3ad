#pragma once

#include "TJEmoji.h"

class TJStickerPageView;

// Hears the taps of one emoji page. A delegate that is also a QObject is checked for being
// alive before every call.
class TJStickerPageViewDelegate
{
public:
    virtual ~TJStickerPageViewDelegate() = default;
    virtual void stickerPageViewDidClickEmoji(TJStickerPageView *pageView, const TJEmoji &emoji)
    {
        (void)pageView;
        (void)emoji;
    }
    virtual void stickerPageViewDidClickDeleteButton(TJStickerPageView *pageView) { (void)pageView; }
};
