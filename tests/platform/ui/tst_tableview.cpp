#include "Animator.h"
#include "Button.h"
#include "Label.h"
#include "Screen.h"
#include "TableView.h"
#include "TableViewCell.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "Window.h"

#include <QPointer>
#include <QTest>

namespace {
class TextCell : public TableViewCell
{
public:
    Label *label = new Label(this);
    Button *button = new Button(this);
    TextCell()
    {
        label->setGeometry(0, 0, 200, 20);
        button->setGeometry(250, 0, 40, 20);
    }
};

// Rows named "section-row" unless renamed; heights per section, or none for rowHeight().
class Rows : public QObject, public TableViewDataSource, public TableViewDelegate
{
public:
    QList<int> counts;
    QList<QList<double>> heights;
    QHash<QString, QString> renamed;
    QList<IndexPath> selections;

    static QString key(const IndexPath &p) { return QString("%1-%2").arg(p.section).arg(p.row); }
    int numberOfSections(TableView *) override { return int(counts.size()); }
    int numberOfRowsInSection(TableView *, int section) override { return counts.at(section); }
    TableViewCell *cellForRowAt(TableView *table, const IndexPath &p) override
    {
        auto *cell = static_cast<TextCell *>(table->dequeueReusableCell("text"));
        cell->label->setText(renamed.value(key(p), key(p)));
        return cell;
    }
    double heightForRowAt(TableView *, const IndexPath &p) override
    {
        return heights.isEmpty() ? UseRowHeight : heights.at(p.section).at(p.row);
    }
    void didSelectRowAt(TableView *, const IndexPath &p) override { selections << p; }
};

TableView *makeTable(QWidget *parent, Rows *rows, const QRect &frame)
{
    auto *table = new TableView(parent);
    table->setGeometry(frame);
    table->registerCell("text", [] { return new TextCell; });
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->layoutIfNeeded();
    return table;
}

QString shown(TableView *table, const IndexPath &p)
{
    auto *cell = static_cast<TextCell *>(table->cellForRowAt(p));
    return cell ? cell->label->text() : QString();
}

QPoint onScreen(QWidget *widget, QPoint local = {})
{
    return widget->mapTo(Screen::main().widget(), local.isNull() ? widget->rect().center() : local);
}
} // namespace

class TableViewTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        Animator::resetForTesting();
        Screen::resetForTesting();
    }

    void onlyRowsInSightHaveCellsAllTheWayDown()
    {
        Rows rows;
        rows.counts = {100000};
        QWidget screen;
        TableView *table = makeTable(&screen, &rows, QRect(0, 0, 300, 440));
        QCOMPARE(table->contentSize(), QSizeF(300, 100000 * 44.0));
        // Ten rows in sight and the one below.
        QCOMPARE(table->visibleCells().size(), 11);
        QCOMPARE(table->createdCellCount(), 11);

        const int inSight = 440 / 44 + 1; // rows cut by both edges
        for (double y = 0; y < table->maximumContentOffset().y(); y += 997) {
            table->setContentOffset(QPointF(0, y));
            QVERIFY(table->visibleCells().size() <= inSight + 2);
        }
        table->setContentOffset(table->maximumContentOffset());
        QVERIFY(table->createdCellCount() <= inSight + 2);
        const QList<IndexPath> paths = table->indexPathsForVisibleRows();
        QCOMPARE(paths.last(), (IndexPath{0, 99999}));
        QCOMPARE(paths.first(), (IndexPath{0, 99989})); // one above the ten in sight
        for (const IndexPath &p : paths) {
            QCOMPARE(shown(table, p), Rows::key(p));
            QCOMPARE(QRectF(table->cellForRowAt(p)->geometry()), table->rectForRow(p));
        }
    }

    void sectionsHeightsHiddenRowsAndTheFooter()
    {
        Rows rows;
        rows.counts = {3, 2};
        rows.heights = {{30, 0, 50}, {20, 20}};
        QWidget screen;
        TableView *table = makeTable(&screen, &rows, QRect(0, 0, 300, 400));
        auto *footer = new QWidget;
        footer->resize(10, 40);
        table->setTableFooterView(footer);
        table->setContentInset({10, 0, 0, 0});
        table->layoutIfNeeded();

        QCOMPARE(table->numberOfSections(), 2);
        QCOMPARE(table->rectForRow({0, 2}), QRectF(0, 30, 300, 50));
        QCOMPARE(table->rectForRow({1, 0}), QRectF(0, 80, 300, 20));
        QCOMPARE(table->indexPathForRowAt(QPointF(5, 30)), (IndexPath{0, 2}));
        QCOMPARE(table->indexPathForRowAt(QPointF(5, 125)), IndexPath{});
        QVERIFY(!table->cellForRowAt({0, 1})); // height 0: hidden, no cell
        QCOMPARE(table->visibleCells().size(), 4);
        QCOMPARE(footer->geometry(), QRect(0, 120, 300, 40));
        QCOMPARE(table->contentSize().height(), 160.0);
        QCOMPARE(table->minimumContentOffset(), QPointF(0, -10));
    }

    // Rows start under the header, in both height modes, and only rows in sight have cells.
    void theHeaderPushesEveryRowDown_data()
    {
        QTest::addColumn<bool>("measured");
        QTest::newRow("one row height") << false;
        QTest::newRow("measured rows") << true;
    }
    void theHeaderPushesEveryRowDown()
    {
        QFETCH(bool, measured);
        Rows rows;
        rows.counts = {20};
        if (measured)
            rows.heights = {QList<double>(20, 44)};
        QWidget screen;
        TableView *table = makeTable(&screen, &rows, QRect(0, 0, 300, 200));
        auto *header = new QWidget;
        header->resize(10, 80);
        auto *footer = new QWidget;
        footer->resize(10, 40);
        table->setTableHeaderView(header);
        table->setTableFooterView(footer);
        table->layoutIfNeeded();

        QCOMPARE(header->geometry(), QRect(0, 0, 300, 80));
        QCOMPARE(table->rectForRow({0, 0}), QRectF(0, 80, 300, 44));
        QCOMPARE(table->indexPathForRowAt(QPointF(5, 40)), IndexPath{});
        QCOMPARE(table->indexPathForRowAt(QPointF(5, 80 + 44)), (IndexPath{0, 1}));
        QCOMPARE(footer->geometry(), QRect(0, 80 + 20 * 44, 300, 40));
        QCOMPARE(table->contentSize().height(), 80 + 20 * 44 + 40.0);
        // Rows 0 to 2 are in sight under the header, and row 3 below them.
        QCOMPARE(table->indexPathsForVisibleRows().last(), (IndexPath{0, 3}));
        QCOMPARE(QRectF(table->cellForRowAt({0, 0})->geometry()), table->rectForRow({0, 0}));

        table->setTableHeaderView(nullptr);
        table->layoutIfNeeded();
        QCOMPARE(table->rectForRow({0, 0}), QRectF(0, 0, 300, 44));
        QCOMPARE(QRectF(table->cellForRowAt({0, 0})->geometry()), table->rectForRow({0, 0}));
    }

    // A clip at the foot that would run through a row's head, with the list at its top, ends
    // above that row instead, and stays there while the rows scroll; the last row still
    // scrolls whole into the clip. A line below the head, or no head, leaves the clip.
    void theFootClipKeepsARowsHeadWholeOrOutOfSight_data()
    {
        QTest::addColumn<double>("clipFoot"); // the clip's bottom inset
        QTest::addColumn<double>("head");
        QTest::addColumn<int>("shownFoot");   // where the clip ends
        QTest::newRow("line in a head") << 10.0 << 20.0 << 180;
        QTest::newRow("line under the head") << 35.0 << 20.0 << 165;
        QTest::newRow("no head") << 10.0 << 0.0 << 190;
    }
    void theFootClipKeepsARowsHeadWholeOrOutOfSight()
    {
        QFETCH(double, clipFoot);
        QFETCH(double, head);
        QFETCH(int, shownFoot);
        Rows rows;
        rows.counts = {10};
        rows.heights = {QList<double>(10, 60)};
        QWidget screen;
        TableView *table = makeTable(&screen, &rows, QRect(0, 0, 300, 200));
        table->setContentClipInsets(EdgeInsets{0, 0, clipFoot, 0});
        table->setContentInset(EdgeInsets{0, 0, clipFoot, 0});
        table->setRowHeadHeight(head);
        QCOMPARE(table->contentClipRect(), QRect(0, 0, 300, shownFoot));
        table->setContentOffset(QPointF(0, 95));
        QCOMPARE(table->contentClipRect(), QRect(0, 0, 300, shownFoot));
        // Scrolled to its end, the last row ends at the clip's foot.
        table->setContentOffset(table->maximumContentOffset());
        table->layoutIfNeeded();
        QCOMPARE(table->rectForRow({0, 9}).bottom() - table->contentOffset().y(), double(shownFoot));
        // New rows are read again.
        rows.heights = {QList<double>(10, 50)};
        table->setContentOffset(QPointF(0, 0));
        table->reloadData();
        table->layoutIfNeeded();
        const int line = 200 - int(clipFoot);
        QCOMPARE(table->contentClipRect().height(), head > 0 && line % 50 < head ? line - line % 50 : line);
    }

    void aTapSelectsItsRowButNotThroughAButtonOrADrag()
    {
        TestSupport::ManualClockScope time;
        Rows rows;
        rows.counts = {20};
        auto *window = new Window;
        TableView *table = makeTable(window, &rows, QRect(100, 100, 300, 300));
        window->makeKeyAndVisible();
        auto *row2 = static_cast<TextCell *>(table->cellForRowAt({0, 2}));
        auto *row3 = static_cast<TextCell *>(table->cellForRowAt({0, 3}));
        int buttonTaps = 0;
        connect(row3->button, &QAbstractButton::clicked, [&] { ++buttonTaps; });

        TestSupport::pressAt(onScreen(row2, QPoint(100, 20)));
        QVERIFY(row2->isHighlighted());
        TestSupport::releaseAt(onScreen(row2, QPoint(100, 20)));
        QCOMPARE(rows.selections, QList<IndexPath>{(IndexPath{0, 2})});
        QVERIFY(row2->isSelected() && !row2->isHighlighted());
        QCOMPARE(table->indexPathForSelectedRow(), (IndexPath{0, 2}));

        TestSupport::tapAt(onScreen(row3->button));
        QCOMPARE(buttonTaps, 1);
        QCOMPARE(rows.selections.size(), 1);

        // A drag that starts on the button takes the touch from it: no tap, no selection.
        const QPoint start = onScreen(row3->button);
        TestSupport::pressAt(start);
        TestSupport::moveTo(start - QPoint(0, 30));
        QVERIFY(table->isDragging());
        TestSupport::releaseAt(start - QPoint(0, 30));
        QCOMPARE(buttonTaps, 1);
        QCOMPARE(rows.selections.size(), 1);
        QCOMPARE(table->contentOffset(), QPointF(0, 30));
    }

    // The arrows move the ring over rows that have a height, scrolling it into sight; Enter
    // selects the row as a tap does; a reload starts over at the first row.
    void theKeysMoveAlongTheRowsAndEnterSelects()
    {
        Rows rows;
        rows.counts = {12};
        rows.heights = {{44, 0, 44, 44, 44, 44, 44, 44, 44, 44, 44, 44}};
        auto *window = new Window;
        TableView *table = makeTable(window, &rows, QRect(100, 100, 300, 132));
        table->setRowsTakeKeys(true);
        window->makeKeyAndVisible();
        // Activated by hand: a window the screen showed for an earlier test may still be in front.
        window->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window->window()));
        table->setFocus(Qt::TabFocusReason);
        QCOMPARE(table->keyRow(), (IndexPath{0, 0}));
        QVERIFY(static_cast<TextCell *>(table->cellForRowAt({0, 0}))->isKeyFocused());

        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(table->keyRow(), (IndexPath{0, 2})); // row 1 has no height
        QVERIFY(!table->cellForRowAt({0, 0})->isKeyFocused());
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(table->keyRow(), (IndexPath{0, 6}));
        // Row 6 ends at 264 (row 1 takes no room): the list scrolled to show it whole.
        QCOMPARE(table->contentOffset(), QPointF(0, 264 - 132));
        QVERIFY(table->cellForRowAt({0, 6})->isKeyFocused());

        QTest::keyClick(table, Qt::Key_Return);
        QCOMPARE(rows.selections, QList<IndexPath>{(IndexPath{0, 6})});
        QCOMPARE(table->indexPathForSelectedRow(), (IndexPath{0, 6}));

        for (int i = 0; i < 20; ++i)
            QTest::keyClick(table, Qt::Key_Up);
        QCOMPARE(table->keyRow(), (IndexPath{0, 0}));
        QCOMPARE(table->contentOffset(), QPointF(0, 0));

        table->clearFocus();
        QVERIFY(!table->cellForRowAt({0, 0})->isKeyFocused());
        rows.counts = {3};
        rows.heights = {{44, 44, 44}};
        table->reloadData();
        table->layoutIfNeeded();
        QCOMPARE(table->keyRow(), IndexPath{});
        QTest::keyClick(table, Qt::Key_Space);
        QCOMPARE(rows.selections.size(), 1); // no row pointed at: nothing chosen
    }

    // A reply that reloads the list while a finger is on a row: the drag goes on.
    void aReloadUnderTheFingerKeepsItsTouch()
    {
        TestSupport::ManualClockScope time;
        Rows rows;
        rows.counts = {20};
        auto *window = new Window;
        TableView *table = makeTable(window, &rows, QRect(100, 100, 300, 300));
        window->makeKeyAndVisible();
        const QPoint start = onScreen(table->cellForRowAt({0, 3}), QPoint(100, 10));
        TestSupport::pressAt(start);
        rows.renamed.insert("0-3", "reloaded");
        table->reloadData();
        table->layoutIfNeeded();
        QCOMPARE(shown(table, {0, 3}), QString("reloaded"));
        for (int i = 1; i <= 4; ++i) {
            time.advance(10);
            TestSupport::moveTo(start - QPoint(0, 15 * i));
        }
        QVERIFY(table->isDragging());
        TestSupport::releaseAt(start - QPoint(0, 60));
        QCOMPARE(table->contentOffset(), QPointF(0, 60));
        QVERIFY(rows.selections.isEmpty());
        for (TableViewCell *cell : table->visibleCells())
            QVERIFY(cell->isVisible());
    }

    void reloadWaitsForTheLayoutAndAsksAgain()
    {
        Rows rows;
        rows.counts = {50};
        QWidget screen;
        TableView *table = makeTable(&screen, &rows, QRect(0, 0, 300, 440));
        rows.renamed.insert("0-3", "领取");
        table->reloadRows({{0, 3}});
        QCOMPARE(shown(table, {0, 3}), QString("0-3"));
        TestSupport::drainEvents(); // the layout runs on the main queue
        QCOMPARE(shown(table, {0, 3}), QString("领取"));

        // Fewer rows: the offset comes back within the content and gone rows lose their cells.
        table->setContentOffset(table->maximumContentOffset());
        rows.counts = {12};
        table->reloadData();
        table->layoutIfNeeded();
        QCOMPARE(table->contentOffset(), QPointF(0, 12 * 44 - 440));
        QCOMPARE(table->indexPathsForVisibleRows().last(), (IndexPath{0, 11}));
        QCOMPARE(table->createdCellCount(), 11); // every cell since came from the pool
    }

    void aTableThatOutlivesItsDataSourceCallsNothing()
    {
        auto *rows = new Rows;
        rows->counts = {5};
        QWidget screen;
        TableView *table = makeTable(&screen, rows, QRect(0, 0, 300, 440));
        QCOMPARE(table->visibleCells().size(), 5);
        delete rows;
        table->reloadData();
        table->layoutIfNeeded();
        QCOMPARE(table->visibleCells().size(), 0);
        QCOMPARE(table->numberOfSections(), 0);
    }
};

H5HOST_TEST(TableViewTest)

#include "tst_tableview.moc"
