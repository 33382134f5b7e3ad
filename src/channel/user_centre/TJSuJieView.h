#pragma once

#include "View.h"

#include <functional>

class Button;
class CountDownButton;
class Label;
class TextField;

// The phone-unbinding form over the mine page: the code texted to the bound phone, confirm
// and close.
class TJSuJieView : public View
{
    Q_OBJECT
public:
    explicit TJSuJieView(QWidget *parent = nullptr);

    void awakeFromNib() {}

    TextField *codeF() const { return m_codeF; }
    CountDownButton *codeBtn() const { return m_codeBtn; }
    Button *commitBtn() const { return m_commitBtn; }
    Button *closeBtn() const { return m_closeBtn; }

    void setBackBlock(std::function<void()> block) { m_backBlock = std::move(block); }

    // Asks for a code to the phone bound to the signed-in account.
    void doGetCode();
    void doCommit();
    void doClose();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Lays the form out at its width: narrowed in a narrow canvas, its code button goes
    // under the code field.
    void layoutSubviews();

    Label *m_titleL = nullptr;
    Label *m_hintL = nullptr;
    TextField *m_codeF = nullptr;
    CountDownButton *m_codeBtn = nullptr;
    Button *m_commitBtn = nullptr;
    Button *m_closeBtn = nullptr;
    std::function<void()> m_backBlock;
};
