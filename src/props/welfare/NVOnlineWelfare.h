#pragma once

#include "NVOnlineTimeModel.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <memory>

class ImageView;
class Label;
class NVOWMenuView;
class NVPropsPaneCell;
class NVWelfareClaim;
class TableView;
class View;

// What the two online-time panes share: the strip of column titles, the recharge and
// online-time plates, the table of tiers and the claim of a tier. Each pane places them
// with its own layout and shows the menu's texts its own way.
class NVOnlineWelfare : public QObject, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int HeaderCount = 5;

    // Where the views go, in design units of the pane.
    struct Layout {
        QRectF strip;
        double firstHeaderWidth;
        double headerWidth;
        QRectF moneyBg;
        QRectF countBg;
        double labelWidth;  // of the texts inside the plates
        double moneySize;   // font size of the recharge text
        double tableHeight;
        QString rowClass;
    };

    // strip: the pane's header strip, placed here; headers: where its header views go.
    NVOnlineWelfare(NVPropsPaneCell *pane, QWidget *strip, QWidget *headers, const Layout &layout);

    // Shows the record's totals and tiers; false (everything hidden) when it has none.
    bool bind(const std::shared_ptr<NVOnlineTimeModel> &record);
    // Claims every unlocked reward of the tier; one claim a tier at a time.
    void claim(const OTMenu_InfoList &tier);

    std::shared_ptr<NVOnlineTimeModel> otmodel() const { return m_otmodel; }
    const QList<OTMenu_InfoList> &listArray() const { return m_listArray; }
    const QList<NVOWMenuView *> &menuArray() const { return m_menuArray; }
    QWidget *strip() const { return m_strip; }
    NVOWMenuView *firstHeader() const { return m_firstHeader; }
    ImageView *moneyBg() const { return m_moneyBg; }
    Label *moneyLabel() const { return m_moneyLabel; }
    ImageView *countBg() const { return m_countBg; }
    Label *countLabel() const { return m_countLabel; }
    TableView *tableView() const { return m_tableView; }

    // "累计在线：N分钟" for an online time in seconds: whole minutes, "0" below one.
    static QString onlineText(const QString &seconds);

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRowAt(TableView *tableView, const IndexPath &indexPath) override;

private:
    void drawIt();
    void setShown(bool shown);
    QRect frame(const QRectF &f) const;

    NVPropsPaneCell *m_pane;
    bool m_landscape;
    QWidget *m_strip;
    QWidget *m_headers;
    Layout m_layout;
    std::shared_ptr<NVOnlineTimeModel> m_otmodel;
    QList<OTMenu_InfoList> m_listArray;
    NVOWMenuView *m_firstHeader = nullptr;
    QList<NVOWMenuView *> m_menuArray;
    ImageView *m_moneyBg = nullptr;
    Label *m_moneyLabel = nullptr;
    ImageView *m_countBg = nullptr;
    Label *m_countLabel = nullptr;
    View *m_whiteLine = nullptr;
    TableView *m_tableView = nullptr;
    NVWelfareClaim *m_claims;
};
