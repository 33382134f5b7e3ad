#pragma once

#include "NVPropsGiftWindow.h"

class NVPorContentViewController;
class NVPorGiftsMenuView;

// The gift window in portrait: the tab strip above the panel and the pane below it. A pane's
// own tier choice comes back as the sub-view index for the next binding.
class NVJHPorPropsGiftsView : public NVPropsGiftWindow
{
    Q_OBJECT
public:
    NVJHPorPropsGiftsView();

    ImageView *backBgView() const { return m_backBgView; }
    NVPropsTabMenu *menu() override;
    NVPropsContentController *content() override;
    Button *closeButton() const override { return m_closeButton; }
    NVPorGiftsMenuView *propsMenuView();
    NVPorContentViewController *dataVC();

protected:
    void placeVersionLabel(Label *label) override;

private:
    void drawIt();

    ImageView *m_backBgView = nullptr;
    Button *m_closeButton = nullptr;
    NVPorGiftsMenuView *m_propsMenuView = nullptr;
    NVPorContentViewController *m_dataVC = nullptr;
};
