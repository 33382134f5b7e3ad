#pragma once

#include "Button.h"
#include "ImageView.h"
#include "NVJHGiftsMenuController.h"
#include "NVJHMenuSubView.h"
#include "NVJHRightBaseController.h"
#include "NVPropsGiftWindow.h"

struct Menu_Info;

// The gift window in landscape: the tab column on the left, the pane on the panel beside
// it, and for an open privilege tab the second-level menu hanging below that tab.
class NVJHPropsGiftsView : public NVPropsGiftWindow
{
    Q_OBJECT
public:
    NVJHPropsGiftsView();

    ImageView *backBgView() const { return m_backBgView; }
    NVPropsTabMenu *menu() override;
    NVPropsContentController *content() override;
    Button *closeButton() const override { return m_closeButton; }
    NVJHGiftsMenuController *propsMenuVC();
    NVJHRightBaseController *rightDataVC();
    // The holder of the second-level menu; on the window only while it is placed.
    ImageView *bgImage();
    NVJHMenuSubView *subMenuView();

    void setSubMenuViewWithItem(const NVJHMenuItem &item, const Menu_Info &menuInfo);

protected:
    // What tells a window of this form from another: its panel art and where its close button sits.
    struct Art {
        QString background;
        QString close;
        QPointF closeOrigin; // design units
    };
    explicit NVJHPropsGiftsView(const Art &art);

    void drawIt() override;
    void bindViewWithItem(const NVJHMenuItem &item, const NVMenuTable &data, qint64 subViewIndex) override;

private:
    Art m_art;
    QPointer<ImageView> m_backBgView;
    QPointer<Button> m_closeButton;
    QPointer<NVJHGiftsMenuController> m_propsMenuVC;
    QPointer<NVJHRightBaseController> m_rightDataVC;
    QPointer<ImageView> m_bgImage;
    QPointer<NVJHMenuSubView> m_subMenuView;
};
