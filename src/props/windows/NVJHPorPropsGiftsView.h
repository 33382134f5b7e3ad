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
    // What tells a window of this form from another: its panel art and top edge; the close
    // button sits just below the panel.
    struct Art {
        QString background;
        double backgroundTop; // design units
    };
    explicit NVJHPorPropsGiftsView(const Art &art);


private:
    void drawIt(const Art &art);

    ImageView *m_backBgView = nullptr;
    Button *m_closeButton = nullptr;
    NVPorGiftsMenuView *m_propsMenuView = nullptr;
    NVPorContentViewController *m_dataVC = nullptr;
};
