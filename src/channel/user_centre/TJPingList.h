#pragma once

#include "TJPingModel.h"
#include "TJInputViewDelegate.h"
#include "TJRefreshViewController.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <optional>

// What the comment list and the reply screen share: a paged list of comment records whose
// reply holds its page under "c", and the posting of a comment or a reply.
class TJInputView;

class TJPingList : public TJRefreshViewController, public TJInputViewDelegate
{
    Q_OBJECT
public:
    explicit TJPingList(QObject *parent = nullptr);

    // The shown records, in the order of dataSource(); a row's record is the one object
    // every screen showing it shares.
    const QList<TJPingModelRef> &models() const { return m_models; }
    TJPingModelRef modelAt(int row) const { return m_models.value(row); }

    // Posts the text as a comment or a reply, as the screen posts.
    virtual void doCommitWithText(const QString &text) = 0;

    // Posts the text as a comment, or as a reply to the comment pid, as it is (a blank text
    // too: the server answers it), and shows the server's message. When no reply comes,
    // "服务器错误" shows and the text goes back into the bar. The list is left as it is.
    void postComment(const QString &text, std::optional<qint64> pid);

    // The comment input bar at the bottom, with the screen as its delegate; made on first use.
    TJInputView *inputView();
    // Its send: the bar's plain text is taken, the bar emptied, and the text posted.
    void inputViewDidClickSendButton(TJInputView *inputView) override;

    void tableViewDidTriggerHeaderRefresh() override { loadPage(1); }
    // Past the last page nothing is asked for.
    void tableViewDidTriggerFooterRefresh() override;
    int numberOfRowsInSection(TableView *tableView, int section) override;

protected:
    void viewDidAppear(bool animated) override;
    void viewWillLayoutSubviews() override { layoutViews(); }
    // The bar moving or growing (typing, the keyboard) takes the list's foot with it.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Places the views; runs whenever the view appears or changes size.
    virtual void layoutViews() = 0;
    virtual void loadPage(int number) = 0;
    // Asks for a page with the fields of the list; page 1 replaces the rows. A refused or
    // failed page is asked for again on the next load.
    void loadPingPage(const char *path, QVariantMap fields, int number);

private:
    void syncModels(bool header);
    // The list ends where the bar begins, so the bar never stands over a row's text.
    void keepListAboveInput();

    QList<TJPingModelRef> m_models;
    QPointer<TJInputView> m_inputView;
};
