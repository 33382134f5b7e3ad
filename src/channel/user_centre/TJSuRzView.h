#pragma once

#include "TJRealNameForm.h"

class Button;

// The stand-alone real-name form: a card with the name, the identity-card number, submit
// and a close cross. Given a sign-in reply it can no longer be closed.
class TJSuRzView : public TJRealNameForm
{
    Q_OBJECT
public:
    explicit TJSuRzView(QWidget *parent = nullptr);

    void awakeFromNib() {}

    Button *commitBtn() const { return m_commitBtn; }

protected:
    void loginDataChanged() override;

private:
    Button *m_commitBtn = nullptr;
};
