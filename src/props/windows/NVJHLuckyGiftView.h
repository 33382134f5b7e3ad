#pragma once

#include "NVPropsPopUp.h"

#include <functional>

class Button;
class ImageView;

// The lucky gift: its art with one button that claims the gift and closes the pop-up.
class NVJHLuckyGiftView : public NVPropsPopUp
{
    Q_OBJECT
public:
    NVJHLuckyGiftView();

    // Puts the cover and the pop-up, centred, on the key window.
    void show();
    // The get button: runs closeBlock when set, then dismisses.
    void luckyGiftBtnClick();

    std::function<void()> closeBlock;

    ImageView *backBg() const { return m_backBg; }
    Button *getBtn() const { return m_getBtn; }

private:
    void drawIt() override;
    QSizeF fittedSize() const override { return m_boxSize; }

    ImageView *m_backBg;
    Button *m_getBtn;
    QSizeF m_boxSize;
};
