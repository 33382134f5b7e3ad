#pragma once

#include "View.h"

#include <functional>

class Button;
class CountDownButton;
class Label;
class TextField;

// The phone-binding form over the mine page: a phone, the code texted to it, confirm and
// close. A binding the server accepts reports the number masked ("138****0001").
class TJSuBangView : public View
{
    Q_OBJECT
public:
    explicit TJSuBangView(QWidget *parent = nullptr);

    void awakeFromNib() {}

    TextField *numF() const { return m_numF; }
    TextField *codeF() const { return m_codeF; }
    CountDownButton *codeBtn() const { return m_codeBtn; }
    Button *commitBtn() const { return m_commitBtn; }
    Button *closeBtn() const { return m_closeBtn; }

    void setBackBlock(std::function<void(const QString &maskedPhone)> block) { m_backBlock = std::move(block); }

    // Asks for a code for whatever phone is typed.
    void doSendCode();
    void doCommit();
    // Clears the fields and takes the form and its cover off the screen.
    void doClose();
    // A phone of 11 characters and a code; the first failure is toasted.
    bool isOK();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Lays the form out at its width: narrowed in a narrow canvas, its code button goes
    // under the code field.
    void layoutSubviews();

    Label *m_titleL = nullptr;
    TextField *m_numF = nullptr;
    TextField *m_codeF = nullptr;
    CountDownButton *m_codeBtn = nullptr;
    Button *m_commitBtn = nullptr;
    Button *m_closeBtn = nullptr;
    std::function<void(const QString &)> m_backBlock;
};
