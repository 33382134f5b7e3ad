#pragma once

#include "TJPingModel.h"
#include "View.h"

#include <QPointer>

class Button;
class ImageView;
class Label;
#include "ViewController.h"

// What a comment or a reply shows: the author's picture and name, the time, the VIP and pay
// badges, and the text (shown as plain text); a comment adds its like button with the count
// and, from level 1, the reward ribbon. The comment row, the reply screen's header and the
// reply row each hold one.
class TJPingContentView : public View
{
    Q_OBJECT
public:
    // withLike: a comment, with the like line and the ribbon; else a reply.
    explicit TJPingContentView(bool withLike, QWidget *parent = nullptr);

    // The height the view wants at a width for a record, in pixels at the window's point
    // scale: the text wraps at width less 32 points.
    static double heightFor(const TJPingModel &model, double width, bool withLike, double scale);
    static constexpr double kTextTop = 72;

    void setModel(const TJPingModelRef &model);
    TJPingModelRef model() const { return m_model; }
    // The screen that pushes the title-level page; not owned.
    void setMyVC(ViewController *myVC) { m_myVC = myVC; }
    ViewController *myVC() const { return m_myVC; }

    // Likes the comment once: the button is off while the request is on its way, and on
    // success the shared record counts the like. A refusal or a failure leaves it as it was
    // and shows nothing.
    void doGoodBtnClick();
    // Pushes the title-level page "用户头衔等级说明" on myVC's navigation controller.
    void goToWebVc();

    ImageView *iconView() const { return m_iconView; }
    Label *nameL() const { return m_nameL; }
    Label *timeL() const { return m_timeL; }
    Label *showL() const { return m_showL; }
    ImageView *vipPic() const { return m_vipPic; }
    ImageView *payPic() const { return m_payPic; }
    // The pay badge's distance from its anchor after the name: 5 without a VIP badge, else 60.
    double payPicLeft() const { return m_payPicLeft; }
    // The like line and the ribbon; null on a reply.
    Button *goodBtn() const { return m_goodBtn; }
    Label *goodL() const { return m_goodL; }
    ImageView *goodPic() const { return m_goodPic; }
    View *goldView() const { return m_goldView; }
    Label *goldL() const { return m_goldL; }
    ImageView *goldPic() const { return m_goldPic; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showLike();

    TJPingModelRef m_model;
    QPointer<ViewController> m_myVC;
    ImageView *m_iconView;
    Label *m_nameL;
    Label *m_timeL;
    Label *m_showL;
    ImageView *m_vipPic;
    ImageView *m_payPic;
    double m_payPicLeft = 5;
    Button *m_goodBtn = nullptr;
    Label *m_goodL = nullptr;
    ImageView *m_goodPic = nullptr;
    View *m_goldView = nullptr;
    Label *m_goldL = nullptr;
    ImageView *m_goldPic = nullptr;
};
