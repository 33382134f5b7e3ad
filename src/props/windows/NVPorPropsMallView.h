#pragma once

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVPorMallContentController.h"
#include "NVPorMallMenuView.h"
#include "NVPropsMallWindow.h"

// The mall window in portrait: a title plate and the shown menu's rule text over the tab
// strip, the pane below, the close button under the panel. Panes find it on the host view
// to show their tip bubbles inside it.
class NVPorPropsMallView : public NVPropsMallWindow
{
    Q_OBJECT
public:
    NVPorPropsMallView();

    // The tab strip's tabs, design units wide.
    static constexpr double MenuTabWidth = 96;

    ImageView *mainBg() const { return m_mainBg; }
    ImageView *titleBg() const { return m_titleBg; }
    Label *topTipLabel() const { return m_topTipLabel; }
    NVPropsTabMenu *menu() override;
    NVPropsContentController *content() override;
    Button *closeButton() const override { return m_closeButton; }
    NVPorMallMenuView *propsMenuVC();
    NVPorMallContentController *dataVC();

protected:
    void drawIt() override;
    void showMenuArt(const NVJHMenuItem &item, const NVMenuTable &data) override;

private:
    QPointer<ImageView> m_mainBg;
    QPointer<ImageView> m_titleBg;
    QPointer<Label> m_topTipLabel;
    QPointer<Button> m_closeButton;
    QPointer<NVPorMallMenuView> m_propsMenuVC;
    QPointer<NVPorMallContentController> m_dataVC;
};
