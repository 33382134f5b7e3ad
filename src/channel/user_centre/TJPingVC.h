#pragma once

#include "DropDownMenu.h"
#include "TJPingList.h"

#include <QPointer>
#include <QStringList>

class ImageView;
class View;

// The players' comments on the game, a page at a time, sorted by heat ("按热度", the start)
// or by time ("按时间") through the drop-down menu of the header line "游戏点评". The banner
// opens the comment rules; a row opens the comment's replies; the input bar at the bottom
// posts a comment. A page of the strategy pager: made with new, it loads when its view
// first loads.
class TJPingVC : public TJPingList, public DropDownMenu::DataSource, public DropDownMenu::Delegate
{
    Q_OBJECT
public:
    explicit TJPingVC(QObject *parent = nullptr);

    ImageView *picView();
    View *topView();
    DropDownMenu *menu();
    const QStringList &menuArr() const { return m_menuArr; }
    // The sort sent as "px": 0 by time, 1 by heat.
    int flag() const { return m_flag; }

    // Posts a comment, a blank one too: the server decides.
    void doCommitWithText(const QString &text) override { postComment(text, std::nullopt); }
    // Pushes the comment rules "评论规则".
    void goToRoleVC();

    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAt(TableView *tableView, const IndexPath &indexPath) override;

    int numberOfOptionsInMenu(DropDownMenu *menu) override;
    QString titleForOption(DropDownMenu *menu, int index) override;
    double heightForOption(DropDownMenu *menu, int index) override;
    void menuDidSelectOption(DropDownMenu *menu, int index) override;

    static inline const QString kRulesTitle = QStringLiteral("评论规则");

protected:
    void viewDidLoad() override;
    void layoutViews() override;
    void loadPage(int number) override;

private:
    void _initUI();

    QPointer<ImageView> m_picView;
    QPointer<View> m_topView;
    QPointer<DropDownMenu> m_menu;
    QStringList m_menuArr;
    int m_flag = 1;
};
