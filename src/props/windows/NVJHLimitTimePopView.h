#pragma once

#include "NVPropsPopUp.h"

#include <functional>

class Button;
class ImageView;
class Label;

// The limited-time offer: invites the player to the super-discount window with "立即前往"
// and closes itself 5 seconds after it was shown, counting the seconds down.
class NVJHLimitTimePopView : public NVPropsPopUp
{
    Q_OBJECT
public:
    NVJHLimitTimePopView();

    // Puts the cover and the pop-up on the application window and starts the countdown.
    void show();
    // "立即前往": dismisses, then runs viewBlock when set.
    void toLimitTimeBtnClick();

    std::function<void()> viewBlock;

    static const QString &countdownKey();

    ImageView *backBg() const { return m_backBg; }
    Button *closeBtn() const { return m_closeBtn; }
    ImageView *titleBg() const { return m_titleBg; }
    ImageView *contenttopBg() const { return m_contenttopBg; }
    ImageView *contentBg() const { return m_contentBg; }
    ImageView *rightBg() const { return m_rightBg; }
    Button *toLimitTimeBtn() const { return m_toLimitTimeBtn; }
    Label *countLabel() const { return m_countLabel; }

private:
    void drawIt() override;

    ImageView *m_backBg;
    Button *m_closeBtn;
    ImageView *m_titleBg;
    ImageView *m_contenttopBg;
    ImageView *m_contentBg;
    ImageView *m_rightBg;
    Button *m_toLimitTimeBtn;
    Label *m_countLabel;
};
