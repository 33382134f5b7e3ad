#pragma once

#include "View.h"

class Button;
class Label;

namespace Host {

// What the game area shows once the game can no longer be shown (the web engine cannot make a
// page's renderer any more): what happened, and a button that starts the application again.
// It stands over the page and takes its keys; the button has them.
class GameCannotShowView : public View
{
    Q_OBJECT
public:
    explicit GameCannotShowView(QWidget *parent = nullptr);

    static const QString Message;

    Label *messageLabel() const { return m_message; }
    Button *restartButton() const { return m_restart; }

signals:
    void restartRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layout();

    Label *m_message = nullptr;
    Button *m_restart = nullptr;
};

} // namespace Host
