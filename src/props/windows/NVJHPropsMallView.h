#pragma once

#include "Button.h"
#include "ImageView.h"
#include "NVJHPropsMenuController.h"
#include "NVPropsMallRightBaseController.h"
#include "NVPropsMallWindow.h"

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
    void drawIt() override;
    void showMenuArt(const NVJHMenuItem &item, const NVMenuTable &data) override;

private:
    QPointer<ImageView> m_backBgView;
    QPointer<ImageView> m_sash;
    QPointer<Button> m_closeButton;
    QPointer<NVJHPropsMenuController> m_propsMenuVC;
    QPointer<NVPropsMallRightBaseController> m_rightDataVC;
};
