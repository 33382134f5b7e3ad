#pragma once

#include "LoginResult.h"
#include "View.h"

#include <functional>
#include <optional>

class Button;
class TextField;

// The real-name form: the person's legal name and identity-card number, sent to the
// server. When verification is required it has no close button.
class TJLoginRzView : public View
{
    Q_OBJECT
public:
    explicit TJLoginRzView(QWidget *parent = nullptr);

    void awakeFromNib();

    TextField *nameF() const { return m_nameF; }
    TextField *codeF() const { return m_codeF; }
    Button *closeBtn() const { return m_closeBtn; }
    Button *commitBtn() const { return m_commitBtn; }
    // The submit button's leading offset: 15 alone, 157.5 beside the close button.
    double rzBtnLeft() const { return m_rzBtnLeft; }

    // The sign-in reply that asked for the form; lays the form out for it.
    void setLoginData(const LoginResult &loginData);
    const LoginResult &loginData() const { return m_loginData; }
    bool hasLoginData() const { return m_hasLoginData; }

    // Runs after an accepted submission, and on closing when not on a cover.
    void setRzBlock(std::function<void()> block) { m_rzBlock = std::move(block); }
    // The superview is a cover made for the form, removed with it.
    void setIsShowCover(bool isShowCover) { m_isShowCover = isShowCover; }
    bool isShowCover() const { return m_isShowCover; }
    void setGoToDetail(std::function<void()> block) { m_goToDetail = std::move(block); }
    // Kept for hosts that open reward pages; the form never runs it.
    void setGoToReceive(std::function<void(const QString &url)> block) { m_goToReceive = std::move(block); }

    void doCommit();
    void doClose();
    void showDetail();
    // Opens the game-box address outside the application.
    void doReceive();
    // Name and number not empty; the first failure is toasted.
    bool isOK();

private:
    void setRzBtnLeft(double left);
    void clearFields();

    TextField *m_nameF = nullptr;
    TextField *m_codeF = nullptr;
    Button *m_closeBtn = nullptr;
    Button *m_commitBtn = nullptr;
    double m_rzBtnLeft = 157.5;
    LoginResult m_loginData;
    bool m_hasLoginData = false;
    bool m_isShowCover = false;
    std::function<void()> m_rzBlock;
    std::function<void()> m_goToDetail;
    std::function<void(const QString &)> m_goToReceive;
};
