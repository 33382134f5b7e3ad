#pragma once

#include "View.h"

class Button;

// The quick sign-in panel: hands the player over to the operator's game-box app, or to its
// download page when the app is missing.
class TJQuickLoginView : public View
{
    Q_OBJECT
public:
    explicit TJQuickLoginView(QWidget *parent = nullptr);

    void awakeFromNib() {}

    Button *quickBtn() const { return m_quickBtn; }
    void doBtnClick();

private:
    Button *m_quickBtn = nullptr;
};
