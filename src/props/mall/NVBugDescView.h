#pragma once

#include "NVBugTurnTableModel.h"
#include "NVJSuperRoleModel.h"
#include "NVPropsPaneEvent.h"
#include "View.h"
#include "NVTapGuard.h"

class Button;
class Label;
class NVEventHandleViewModel;

// One online-time rule of the online-time turntable: "在线%@分钟：抽奖%ld次" (or the draws
// granted at once) with its claim button. A claim that the service takes reports kind 1,
// so that the window reloads the menu and the rows are made anew. The row lays itself out
// in the orientation of the moment it is made.
class NVBugDescView : public View
{
    Q_OBJECT
public:
    // Laid out in the form (landscape or portrait) of the window it is in.
    explicit NVBugDescView(bool landscape, QWidget *parent = nullptr);

    void setRule(const BTRules &rule);
    const BTRules &rule() const { return m_rule; }
    void setUserInfo(const NVJSuperRoleModel &userInfo) { m_userInfo = userInfo; }
    void setEventHandlerBlock(NVPaneEventBlock block) { m_eventHandlerBlock = std::move(block); }

    Label *desc() const { return m_desc; }
    Button *getBtn() const { return m_getBtn; }
    NVEventHandleViewModel *handleModel();

    // The claim button's action.
    void getBtnClick();

    // The text of a rule: with its minutes online, or the draws it grants at once.
    static QString text(const BTRules &rule);

private:
    void drawIt();

    BTRules m_rule;
    NVJSuperRoleModel m_userInfo;
    NVPaneEventBlock m_eventHandlerBlock;
    bool m_landscape;
    Label *m_desc;
    Button *m_getBtn;
    NVEventHandleViewModel *m_handleModel = nullptr;
    NVTapGuard m_claiming;
};
