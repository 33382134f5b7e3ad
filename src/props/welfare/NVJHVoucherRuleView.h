#pragma once

#include "NVPropsPopUp.h"

class Button;
class ImageView;
class Label;

// The rules of the shop coins behind the daily welfare pane's "规则" button: a fixed text
// of three numbered lines, closed by its close or its confirm button.
class NVJHVoucherRuleView : public NVPropsPopUp
{
    Q_OBJECT
public:
    NVJHVoucherRuleView();

    static QString ruleText();

    // Puts the dimmed, blurred cover and the pop-up, centred, on the key window.
    void show();

    ImageView *backBg() const { return m_backBg; }
    ImageView *titleBg() const { return m_titleBg; }
    Button *closeBtn() const { return m_closeBtn; }
    Label *content() const { return m_content; }
    Button *sureBtn() const { return m_sureBtn; }

private:
    void drawIt() override;

    ImageView *m_backBg;
    ImageView *m_titleBg;
    Button *m_closeBtn;
    Label *m_content;
    Button *m_sureBtn;
};
