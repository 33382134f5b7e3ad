#pragma once

#include "TJPingList.h"

#include <QPointer>

class EdgeFade;
class TJPingTwoHead;

// The replies to one comment: the comment stands at the top as the table's header (with its
// like button), its replies follow a page at a time, and the input bar at the bottom posts
// a reply to it. Made with new; headModel is set before it is shown.
class TJPingTwoVC : public TJPingList
{
    Q_OBJECT
public:
    explicit TJPingTwoVC(QObject *parent = nullptr);

    // The comment's record, the very one of the comment list's row.
    void setHeadModel(const TJPingModelRef &headModel) { m_headModel = headModel; }
    TJPingModelRef headModel() const { return m_headModel; }

    // Built once, as wide as the screen and as high as the comment's header height.
    TJPingTwoHead *headView();

    // Posts a reply to the comment, a blank one too: the server decides.
    void doCommitWithText(const QString &text) override;

    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRowAt(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void layoutViews() override;
    void loadPage(int number) override;

private:
    void _initUI();
    void placeHead(TJPingTwoHead *head);

    TJPingModelRef m_headModel;
    QPointer<TJPingTwoHead> m_headView;
    QPointer<EdgeFade> m_footFade;
};
