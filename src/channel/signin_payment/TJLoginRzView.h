#pragma once

#include "TJRealNameForm.h"

#include <functional>

class Button;

// The real-name form of the sign-in road and the mine page. When verification is required
// it has no close button.
class TJLoginRzView : public TJRealNameForm
{
    Q_OBJECT
public:
    explicit TJLoginRzView(QWidget *parent = nullptr);

    void awakeFromNib();

    Button *commitBtn() const { return m_commitBtn; }
    // The submit button's leading offset: 15 alone, 157.5 beside the close button.
    double rzBtnLeft() const { return m_rzBtnLeft; }

    void setGoToDetail(std::function<void()> block) { m_goToDetail = std::move(block); }
    // Kept for hosts that open reward pages; the form never runs it.
    void setGoToReceive(std::function<void(const QString &url)> block) { m_goToReceive = std::move(block); }

    void showDetail();
    // Opens the game-box address outside the application.
    void doReceive();

protected:
    void loginDataChanged() override;

private:
    void setRzBtnLeft(double left);

    Button *m_commitBtn = nullptr;
    double m_rzBtnLeft = 157.5;
    std::function<void()> m_goToDetail;
    std::function<void(const QString &)> m_goToReceive;
};
