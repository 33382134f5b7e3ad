#pragma once

#include "Button.h"
#include "ImageView.h"
#include "NVPorContentViewController.h"
#include "NVPorGiftsMenuView.h"
#include "NVPropsGiftWindow.h"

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

    void drawIt() override;

private:
    Art m_art;
    QPointer<ImageView> m_backBgView;
    QPointer<Button> m_closeButton;
    QPointer<NVPorGiftsMenuView> m_propsMenuView;
    QPointer<NVPorContentViewController> m_dataVC;
};
