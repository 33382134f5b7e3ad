#pragma once

#include "NVPropsMallWindow.h"

class NVPorMallContentController;
class NVPorMallMenuView;

// The mall window in portrait: a title plate and the shown menu's rule text over the tab
// strip, the pane below, the close button under the panel. Panes find it on the host view
// to show their tip bubbles inside it.
class NVPorPropsMallView : public NVPropsMallWindow
{
    Q_OBJECT
public:
    NVPorPropsMallView();

    ImageView *mainBg() const { return m_mainBg; }
    ImageView *titleBg() const { return m_titleBg; }
    Label *topTipLabel() const { return m_topTipLabel; }
    NVPropsTabMenu *menu() override;
    NVPropsContentController *content() override;
    Button *closeButton() const override { return m_closeButton; }
    NVPorMallMenuView *propsMenuVC();
    NVPorMallContentController *dataVC();

protected:
    void showMenuArt(const NVJHMenuItem &item, const NVMenuTable &data) override;

private:
    void drawIt();

    ImageView *m_mainBg = nullptr;
    ImageView *m_titleBg = nullptr;
    Label *m_topTipLabel = nullptr;
    Button *m_closeButton = nullptr;
    NVPorMallMenuView *m_propsMenuVC = nullptr;
    NVPorMallContentController *m_dataVC = nullptr;
};
