#pragma once

#include "LoginResult.h"
#include "View.h"

#include <functional>

class Button;
class TextField;

// What both real-name forms do with the person's legal name and identity-card number: check
// them, send them, take the verdict into the sign-in record, and close. Each form lays out
// its own card, fields and close button and hands them over with setFields().
class TJRealNameForm : public View
{
    Q_OBJECT
public:
    explicit TJRealNameForm(QWidget *parent = nullptr);

    TextField *nameF() const { return m_nameF; }
    TextField *codeF() const { return m_codeF; }
    Button *closeBtn() const { return m_closeBtn; }

    // The sign-in reply whose verdict fields an accepted check updates.
    void setLoginData(const LoginResult &loginData);
    const LoginResult &loginData() const { return m_loginData; }
    bool hasLoginData() const { return m_hasLoginData; }

    // Runs after an accepted check, and on closing when not on a cover.
    void setRzBlock(std::function<void()> block) { m_rzBlock = std::move(block); }
    // The superview is a cover made for the form, removed with it.
    void setIsShowCover(bool isShowCover) { m_isShowCover = isShowCover; }
    bool isShowCover() const { return m_isShowCover; }

    void doCommit();
    void doClose();
    // A name, then a well-formed identity-card number; the first failure is toasted.
    bool isOK();

protected:
    // The number field takes at most the 18 characters of a number.
    void setFields(TextField *nameF, TextField *codeF, Button *closeBtn);
    // The form's own answer to a new sign-in reply (which buttons it shows).
    virtual void loginDataChanged() {}

private:
    void clearFields();

    TextField *m_nameF = nullptr;
    TextField *m_codeF = nullptr;
    Button *m_closeBtn = nullptr;
    LoginResult m_loginData;
    bool m_hasLoginData = false;
    bool m_isShowCover = false;
    std::function<void()> m_rzBlock;
};
