#pragma once

#include "TJSubViewModel.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "View.h"
#include "ViewController.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <functional>

class Button;
class ImageView;
class Label;
class TableView;

// The sub-account picker shown after a sign-in: the account's header, its sub-accounts for
// this game, a way to add one, and the server's check of the chosen one before it goes back
// through the login block. A refused check, or a list that cannot be fetched, empties the
// picker and takes it off its card. Its messages show over the picker itself: the window
// it sits in may lie over the front-most one.
class TJSubView : public View, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    // Its size in points.
    static constexpr QSizeF Size{300, 310};

    explicit TJSubView(QWidget *parent = nullptr);

    void awakeFromNib();

    ViewController *myVC() const { return m_myVC; }
    void setMyVC(ViewController *myVC);
    void setLoginBlock(std::function<void(const TJSubViewModel &)> loginBlock) { m_loginBlock = std::move(loginBlock); }

    TableView *tableView() const { return m_tableView; }
    QList<TJSubViewModel> dataSource() const { return m_dataSource; }
    Label *titleL() const { return m_titleL; }
    Label *nameL() const { return m_nameL; }
    ImageView *iconView() const { return m_iconView; }
    Button *addBtn() const { return m_addBtn; }

    void loadData();
    void addSub();
    void addSubNameWithName(const QString &name);
    void checkLoginDataWithModel(const TJSubViewModel &model);
    void showAlterWithTitle(const QString &title);
    // Empties the list and takes the picker off its superview; whoever keeps it owns it then.
    void doLogout();

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAt(TableView *tableView, const IndexPath &indexPath) override;

protected:
    // The header and the list in points, at the scale the picker's width gives.
    void resizeEvent(QResizeEvent *event) override;

private:
    void showList(const QJsonValue &reply);
    void listUnreachable();
    void setDataSource(const QJsonValue &list);

    QPointer<ViewController> m_myVC;
    std::function<void(const TJSubViewModel &)> m_loginBlock;
    QList<TJSubViewModel> m_dataSource;
    // Made first, so Tab reaches the rows before the add button at the card's foot.
    TableView *m_tableView;
    Label *m_titleL;
    Label *m_nameL;
    ImageView *m_iconView;
    Button *m_addBtn;
    View *m_line;
};
