#pragma once

#include "ViewController.h"

#include <QPointer>
#include <functional>

class Button;
class TextView;

// The sign-in notice: a titled card over a dimmed screen with the notice text (read-only,
// scrolling when long) and a close button. Closing only calls the block; the screen that
// shows the notice takes it away.
class TJNoticeVC : public ViewController
{
    Q_OBJECT
public:
    explicit TJNoticeVC(QObject *parent = nullptr);

    TextView *textView();
    Button *closeBtn();
    void setNoticeHiddenBlock(std::function<void(TJNoticeVC *)> block) { m_noticeHiddenBlock = std::move(block); }
    void doCloseBtnClick();

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    QPointer<TextView> m_textView;
    QPointer<Button> m_closeBtn;
    std::function<void(TJNoticeVC *)> m_noticeHiddenBlock;
};
