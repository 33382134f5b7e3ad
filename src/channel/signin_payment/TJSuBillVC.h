#pragma once

#include "Button.h"
#include "DropDownMenu.h"
#include "Label.h"
#include "TJRefreshViewController.h"
#include "View.h"

#include <QPointer>
#include <QStringList>

// The income and expense records of one wallet: platform coins (isPtb), star coins
// (isStars) or vouchers (neither), paged, with a tab for each direction and, for some lists,
// a drop-down filter by source. Only the replies of the list on show are taken: a late
// reply of another tab or filter is dropped.
class TJSuBillVC : public TJRefreshViewController, public DropDownMenu::DataSource, public DropDownMenu::Delegate
{
    Q_OBJECT
public:
    explicit TJSuBillVC(QObject *parent = nullptr);

    // Set before the page is shown.
    bool isPtb() const { return m_isPtb; }
    void setIsPtb(bool isPtb) { m_isPtb = isPtb; }
    bool isStars() const { return m_isStars; }
    void setIsStars(bool isStars) { m_isStars = isStars; }

    View *bgView() const { return m_bgView; }
    Button *oneBtn() const { return m_oneBtn; }
    Button *twoBtn() const { return m_twoBtn; }
    View *indicator() const { return m_indicator; }
    Label *showL() const { return m_showL; }
    Button *nowBtn() const { return m_nowBtn; }
    // Made on first use.
    DropDownMenu *menu();
    QStringList menuArr() const { return m_menuArr; }
    QString url() const { return m_url; }
    qint64 flag() const { return m_flag; }

    // The action of both tabs.
    void doTypeBtnClick(Button *button);

    void tableViewDidTriggerHeaderRefresh() override;
    void tableViewDidTriggerFooterRefresh() override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;

    int numberOfOptionsInMenu(DropDownMenu *menu) override;
    QString titleForOption(DropDownMenu *menu, int index) override;
    double heightForOption(DropDownMenu *menu, int index) override;
    void menuDidSelectOption(DropDownMenu *menu, int index) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    enum class Kind { PlatformCoins, StarCoins, Vouchers };
    Kind kind() const;
    void _initUI();
    void loadPage(int number);

    bool m_isPtb = false;
    bool m_isStars = false;
    QPointer<View> m_bgView;
    QPointer<Button> m_oneBtn;
    QPointer<Button> m_twoBtn;
    QPointer<View> m_indicator;
    QPointer<Label> m_showL;
    QPointer<Button> m_nowBtn;
    QPointer<DropDownMenu> m_menu;
    QStringList m_menuArr;
    QString m_url;
    qint64 m_flag = 0;
};
