#pragma once

#include "NVPropsMallWindow.h"

class NVJHPropsMenuController;
class NVPropsMallRightBaseController;

// The mall window in landscape: one panel over the whole box with the tab column on its
// left and the pane beside it; the sponsor tiers and the online-time turntable have their
// own panel art.
class NVJHPropsMallView : public NVPropsMallWindow
{
    Q_OBJECT
public:
    NVJHPropsMallView();

    ImageView *backBgView() const { return m_backBgView; }
    ImageView *sash() const { return m_sash; }
    NVPropsTabMenu *menu() override;
    NVPropsContentController *content() override;
    Button *closeButton() const override { return m_closeButton; }
    NVJHPropsMenuController *propsMenuVC();
    NVPropsMallRightBaseController *rightDataVC();

protected:
    void showMenuArt(const NVJHMenuItem &item, const NVMenuTable &data) override;

private:
    void drawIt();

    ImageView *m_backBgView = nullptr;
    ImageView *m_sash = nullptr;
    Button *m_closeButton = nullptr;
    NVJHPropsMenuController *m_propsMenuVC = nullptr;
    NVPropsMallRightBaseController *m_rightDataVC = nullptr;
};
