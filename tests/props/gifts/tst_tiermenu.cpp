/*
 * Drives the tier menu and the right pane of the portrait panes with built menu records and reads
 * back what their cells show. A test binds one record to both controllers with a data type and an
 * index, then drains the event queue, because the menu fills and selects its rows only then.
 * Recording cells stand in for the detail cells, so a test sees what the right pane hands down and
 * can send events up from below. A tap is reported through the menu's select block; a binding is
 * not.
 */
#include "WindowFixture.h"

#include "AttributedText.h"
#include "ImageView.h"
#include "Label.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVPorPrivilegeDetailCell.h"
#include "NVPorPrivilegeMenuCell.h"
#include "NVPorPrivilegeMenuController.h"
#include "NVPorPrivilegeRightVc.h"
#include "NVScale.h"
#include "TableView.h"
#include "TestRegistry.h"
#include "TextBlock.h"

#include <QJsonArray>
#include <QTest>

namespace {

// A menu record of menuId with one tier a title; privilege tiers are open unless listed in closed.
std::shared_ptr<NVMenuReplyModel> record(const QString &menuId, const QStringList &titles,
                                         const QStringList &closed = {})
{
    // Ids are the menu id followed by the row number, so record("6", tiers(12)) runs from "60" to
    // "611". An empty title list gives a record with an empty tier list.
    QJsonArray list;
    for (int i = 0; i < titles.size(); ++i)
        list.append(QJsonObject{{"id", QString("%1%2").arg(menuId).arg(i)},
                                {"title", titles.at(i)},
                                {"is_open", closed.contains(titles.at(i)) ? 0 : 1}});
    QJsonObject data = menuData(menuId);
    data["menu_info"] = QJsonObject{{"list", list}};
    // The view model parses the data and files the record under its menu id. It is local to this
    // call, so the record lives on only through the shared pointer that is returned.
    NVJHPropsGiftsViewModel model;
    model.setEventDataModelWithID(menuId, data);
    return model.mDict().value(menuId);
}

QStringList tiers(int count)
{
    // Names count from 1 while rows count from 0, so row 9 of tiers(12) shows "档位10".
    QStringList titles;
    for (int i = 1; i <= count; ++i)
        titles << QString("档位%1").arg(i);
    return titles;
}

// The detail cell as a pane would register it: what it was given, and a way to raise an event.
class RecordingDetailCell : public NVPorPrivilegeDetailCell
{
public:
    explicit RecordingDetailCell(const QString &className)
        : NVPorPrivilegeDetailCell(className)
    {
    }
    NVJSuperRoleModel role;
    std::shared_ptr<NVMenuReplyModel> bound;
    qint64 index = -1;
    void setUserInfo(const NVJSuperRoleModel &userInfo) override { role = userInfo; }
    void bindViewWithPropsModel(const std::shared_ptr<NVMenuReplyModel> &r, qint64 i) override
    {
        bound = r;
        index = i;
    }
    void raise(qint64 kind, const QVariant &payload) { sendEvent(kind, payload); }
};

// The tier menu and the right pane side by side in a portrait pane, as an owner places them.
struct TierBrowser {
    QWidget *root;
    NVPorPrivilegeMenuController *menu = new NVPorPrivilegeMenuController;
    NVPorPrivilegeRightVc *right = new NVPorPrivilegeRightVc;
    QList<qint64> picked;

    explicit TierBrowser(const QSize &screen = QSize(750, 1334))
        : root(TestSupport::showRootView(screen))
    {
        menu->setSelectBlock([this](qint64 row) { picked << row; });
        menu->tableView()->setParent(root);
        menu->tableView()->setGeometry(NVScaleFrame(false, 0, 0, 43, 378));
        menu->tableView()->show();
        // Both detail cell names are registered before the first binding. The factory takes its
        // name by value because it runs after the loop variable is gone.
        for (const QString &name : {QString("NVPorPrivilegeRightCell"), QString("NVPorTotalChargeRightCell")})
            right->registerDetailCell(name, [name] { return new RecordingDetailCell(name); });
        right->tableView()->setParent(root);
        right->tableView()->setGeometry(NVScaleFrame(false, 45, 0, 275, 378));
        right->tableView()->show();
    }
    ~TierBrowser()
    {
        // The controllers go before the root view that holds their tables is reset. right may be
        // null here: the event test deletes it early, and deleting null does nothing.
        delete menu;
        delete right;
        TestSupport::resetRootView();
    }

    NVPorPrivilegeMenuCell *row(int index) const
    {
        return qobject_cast<NVPorPrivilegeMenuCell *>(menu->tableView()->cellForRowAt(IndexPath{0, index}));
    }
    QList<int> selectedRows() const
    {
        // Reading the cells rather than the table's own selection also catches a cell still drawn
        // as selected after the selection has moved on.
        QList<int> rows;
        for (TableViewCell *cell : menu->tableView()->visibleCells())
            if (cell->isSelected())
                rows << cell->indexPath().row;
        return rows;
    }
    void bind(const std::shared_ptr<NVMenuReplyModel> &r, qint64 type, qint64 index)
    {
        // The type is set first, since the setters below carry only the record and the index. A
        // record of the wrong class would turn into null in the cast, so the type has to match the
        // menu id the record was built with.
        menu->setDataType(type);
        if (type == 6)
            menu->setTotalChargeModel(std::dynamic_pointer_cast<NVTotalChargeModel>(r), index);
        else
            menu->setPropsModel(std::dynamic_pointer_cast<NVJHPropsModel>(r), index);
        right->setUserInfo(windowRole());
        right->bindViewWithPropsModel(r, type, index);
    }
};

} // namespace

// The tier menu and right pane of the portrait panes with tiers.
class TierMenuTest : public QObject
{
    Q_OBJECT
private slots:
    void aBindingSelectsItsTierOnTheNextTurnWithoutReportingIt()
    {
        TestSupport::ManualClockScope time;
        TierBrowser b;
        // Row 9 of 12 has two rows after it, so the end of the list may stop the scroll before the
        // row reaches the top.
        b.bind(record("6", tiers(12)), 6, 9);
        // Nothing yet: the selection waits for the main queue.
        QCOMPARE(b.menu->tableView()->numberOfRowsInSection(0), 0);
        TestSupport::drainEvents();
        QCOMPARE(b.menu->tableView()->numberOfRowsInSection(0), 12);
        QCOMPARE(b.menu->tableView()->indexPathForSelectedRow(), (IndexPath{0, 9}));
        QCOMPARE(b.selectedRows(), QList<int>({9}));
        // Scrolled so the tier stands at the top, as far as the list goes.
        QCOMPARE(b.menu->tableView()->contentOffset().y(),
                 qMin(b.menu->tableView()->rectForRow(IndexPath{0, 9}).top(),
                      b.menu->tableView()->maximumContentOffset().y()));
        // If the whole list fitted, the furthest offset would be 0 and the comparison above would
        // hold without any scrolling; this rules that out.
        QVERIFY(b.menu->tableView()->contentOffset().y() > 0);
        QCOMPARE(b.row(9)->bgImage()->imageName(), QString("NVFUNSDK.bundle/portrait/page_submenu_selected"));
        QCOMPARE(b.row(9)->label()->textColor(), QColor(85, 53, 61));
        QCOMPARE(b.row(9)->label()->text(), QString("档位10"));
        QCOMPARE(b.row(9)->menu_id(), QString("6"));
        QVERIFY(b.picked.isEmpty());
        // selectedIndexPath belongs to taps: it stays invalid although the table shows row 9 as
        // selected, so the two must not be read for one another.
        QVERIFY(!b.menu->selectedIndexPath().isValid());
    }

    void aTappedRowIsSelectedAndReported()
    {
        TestSupport::ManualClockScope time;
        TierBrowser b;
        b.bind(record("4", tiers(3)), 4, 0);
        TestSupport::drainEvents();
        tap(b.row(2));
        QCOMPARE(b.picked, QList<qint64>({2}));
        QCOMPARE(b.menu->selectedIndexPath(), (IndexPath{0, 2}));
        QCOMPARE(b.selectedRows(), QList<int>({2}));
        QCOMPARE(b.row(0)->bgImage()->imageName(), QString("NVFUNSDK.bundle/portrait/page_submenu_unselected"));
        QCOMPARE(b.row(0)->label()->textColor(), QColor(141, 119, 70));
        // The owner rebinds the right pane on the tier picked; the menu keeps the row selected.
        b.right->bindViewWithPropsModel(b.menu->propsmodel(), 4, 2);
        QCOMPARE(b.selectedRows(), QList<int>({2}));
        QCOMPARE(static_cast<RecordingDetailCell *>(b.right->detailCell())->index, 2);
    }

    void aClosedPrivilegeTierShowsTheLock_data()
    {
        QTest::addColumn<QString>("menuId");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("lock");
        QTest::newRow("4 closed") << "4" << true << true;
        QTest::newRow("3 closed") << "3" << true << true;
        QTest::newRow("5 open") << "5" << false << false;
        // Cumulative charge reads no open flag: its titles stand alone.
        QTest::newRow("6 closed") << "6" << true << false;
    }
    void aClosedPrivilegeTierShowsTheLock()
    {
        QFETCH(QString, menuId);
        QFETCH(bool, closed);
        QFETCH(bool, lock);
        TestSupport::ManualClockScope time;
        TierBrowser b;
        b.bind(record(menuId, {"白银", "黄金"}, closed ? QStringList{"黄金"} : QStringList()), menuId.toInt(), 0);
        TestSupport::drainEvents();
        const AttributedText shown = b.row(1)->label()->attributedText();
        QCOMPARE(shown.readableText(), QString("黄金"));
        // The lock is one attachment character in front of the title. readableText leaves it out,
        // so the name compares equal with or without the lock, and the raw string has to tell the
        // two apart.
        QCOMPARE(shown.string().startsWith(AttributedText::AttachmentCharacter), lock);
        if (lock) {
            const TextAttachment attachment = *shown.attributesAt(0).attachment;
            QCOMPARE(attachment.imageName, QString("NVFUNSDK.bundle/gifts/image_lock"));
            QCOMPARE(attachment.bounds, QRectF(NVScalePortrait(-2), 0, NVScalePortrait(10), NVScalePortrait(10)));
            // Reloaded with the tier open, the same row shows the title alone.
            b.bind(record(menuId, {"白银", "黄金"}), menuId.toInt(), 0);
            TestSupport::drainEvents();
            QVERIFY(!b.row(1)->label()->hasAttributedText());
            QCOMPARE(b.row(1)->label()->text(), QString("黄金"));
        }
        QCOMPARE(b.row(0)->label()->text(), QString("白银"));
    }

    // Tier names in the narrow column: a name that fits stays on one line; one that wraps shares
    // its characters between its lines, never leaving a single one on the last ("白银特\n权"),
    // locked or open, at every window size.
    void aWrappedTierNameBreaksInItsMiddle_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("menuId");
        for (const QSize &size : {QSize(750, 1334), QSize(576, 1024), QSize(1080, 1920)}) {
            QTest::addRow("privilege %dx%d", size.width(), size.height()) << size << "3";
            QTest::addRow("cumulative %dx%d", size.width(), size.height()) << size << "6";
        }
    }
    void aWrappedTierNameBreaksInItsMiddle()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, menuId);
        TestSupport::ManualClockScope time;
        TierBrowser b(screen);
        // The names are two, four, four and six characters long. A four-character name that wraps
        // has to split 2 and 2; a split of 3 and 1 fails the length check below. The closed tier
        // is the longest name, so its lock takes room where the name needs it most.
        const QStringList names{"白银", "白银特权", "每日累充", "超级至尊特权"};
        b.bind(record(menuId, names, {"超级至尊特权"}), menuId.toInt(), 0);
        TestSupport::drainEvents();
        for (int i = 0; i < names.size(); ++i) {
            Label *label = b.row(i)->label();
            // The breaks the menu puts in are newlines in the text, so splitting there gives the
            // intended lines. A name that fits gives a single entry.
            const QStringList lines = label->attributedText().readableText().split('\n');
            // The label breaks no line of its own: the breaks are the balanced ones.
            const TextBlock laid(label->attributedText(), label->font(), label->width());
            QCOMPARE(laid.lineCount(), int(lines.size()));
            QCOMPARE(lines.join(QString()), names[i]);
            for (const QString &line : lines)
                QVERIFY2(line.size() >= 2, qPrintable(lines.join('|')));
            QVERIFY2(!label->isTruncated(), qPrintable(lines.join('|')));
        }
    }

    void aRecordWithoutTiersLeavesTheMenuAsItWas()
    {
        TestSupport::ManualClockScope time;
        TierBrowser b;
        b.bind(record("6", tiers(3)), 6, 1);
        TestSupport::drainEvents();
        b.bind(record("6", {}), 6, 0);
        TestSupport::drainEvents();
        // The empty record replaces the model but the table is not rebuilt, so the three old rows
        // and the selection from the first binding stand.
        QCOMPARE(b.menu->tcmodel()->menu_info.list.size(), 0);
        QCOMPARE(b.menu->tableView()->visibleCells().size(), 3);
        QCOMPARE(b.selectedRows(), QList<int>({1}));
        // An index past the end of a shorter list selects nothing and reads nothing past it.
        b.bind(record("6", tiers(2)), 6, 5);
        TestSupport::drainEvents();
        QCOMPARE(b.menu->tableView()->numberOfRowsInSection(0), 2);
        QVERIFY(b.selectedRows().isEmpty());
        QVERIFY(b.picked.isEmpty());
    }

    void theRightPaneShowsTheDetailCellOfItsType_data()
    {
        QTest::addColumn<QString>("menuId");
        QTest::addColumn<QString>("cellClass");
        QTest::newRow("3") << "3" << "NVPorPrivilegeRightCell";
        QTest::newRow("5") << "5" << "NVPorPrivilegeRightCell";
        QTest::newRow("6") << "6" << "NVPorTotalChargeRightCell";
    }
    void theRightPaneShowsTheDetailCellOfItsType()
    {
        QFETCH(QString, menuId);
        QFETCH(QString, cellClass);
        TestSupport::ManualClockScope time;
        TierBrowser b;
        QList<QPair<qint64, QVariant>> events;
        b.right->setEventHandlerBlock([&events](qint64 kind, const QVariant &payload) { events << qMakePair(kind, payload); });
        const auto r = record(menuId, tiers(3));
        b.bind(r, menuId.toInt(), 1);
        // No events are drained first: the right pane builds and binds its detail cell within the
        // binding call, unlike the menu. The static cast relies on the factories registered in
        // TierBrowser, which make nothing but recording cells.
        auto *cell = static_cast<RecordingDetailCell *>(b.right->detailCell());
        QVERIFY(cell);
        QCOMPARE(cell->reuseIdentifier(), cellClass);
        QCOMPARE(cell->bound, r);
        QCOMPARE(cell->index, 1);
        QCOMPARE(cell->role.superrole_id, windowRole().superrole_id);
        QCOMPARE(cell->height(), int(NVScalePortrait(378)));
        // Both branches are turned into the base pointer so that they can be compared with r. The
        // check is for the same object, not an equal one: the pane keeps the record it was given.
        QCOMPARE(menuId == "6" ? std::shared_ptr<NVMenuReplyModel>(b.right->tcmodel())
                               : std::shared_ptr<NVMenuReplyModel>(b.right->propsmodel()),
                 r);
        // Its events go up unchanged.
        const QVariantMap payload{{"good_id", "r9"}};
        cell->raise(8, payload);
        cell->raise(1, menuId);
        QCOMPARE(events.size(), 2);
        QCOMPARE(events[0].first, 8);
        QCOMPARE(events[0].second.toMap(), payload);
        QCOMPARE(events[1], qMakePair(qint64(1), QVariant(menuId)));
        // Once the pane is gone its cell's events go nowhere.
        const NVPaneEventBlock forward = cell->eventHandlerBlock();
        // The block was copied out first, as the cell may go with its pane. Clearing the pointer
        // keeps the destructor from deleting the pane twice.
        delete b.right;
        b.right = nullptr;
        forward(1, menuId);
        QCOMPARE(events.size(), 2);
    }

    void theListModeShowsRoleNames()
    {
        TestSupport::ManualClockScope time;
        TierBrowser b;
        NVJHVoucherRoleModel a, c;
        a.roleName = "剑客";
        c.roleName = "法师";
        // This mode is filled straight from the roles, without a data type or a record, and type
        // stays 0. The test asks for the reload and the layout itself, so no events need draining
        // before the rows are read.
        b.menu->setRoleInfoList({a, c}, 0);
        b.menu->tableView()->reloadData();
        b.menu->tableView()->layoutIfNeeded();
        QCOMPARE(b.menu->type(), 0);
        QCOMPARE(b.row(1)->label()->text(), QString("法师"));
        tap(b.row(0));
        QCOMPARE(b.picked, QList<qint64>({0}));
    }
};

H5HOST_TEST(TierMenuTest)

#include "tst_tiermenu.moc"
