#include "Animator.h"
#include "Label.h"
#include "RefreshFooter.h"
#include "RefreshHeader.h"
#include "Screen.h"
#include "ScrollView.h"
#include "TableView.h"
#include "TableViewCell.h"
#include "TableViewDataSource.h"
#include "View.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "Window.h"

#include <QTest>

namespace {
// A 300 × 300 scroll view at (100, 100) of a shown window, with content of the given height.
struct List {
    Window *window = new Window;
    ScrollView *scroll = new ScrollView(window);

    explicit List(double contentHeight)
    {
        scroll->setGeometry(100, 100, 300, 300);
        scroll->setContentSize(QSizeF(300, contentHeight));
        window->makeKeyAndVisible();
    }
    ~List() { delete window; }
};

// A table of rows 45 high in a 300 × 300 frame of a shown window.
struct Rows : QObject, TableViewDataSource {
    int count = 0;
    int numberOfRowsInSection(TableView *, int) override { return count; }
    TableViewCell *cellForRowAt(TableView *table, const IndexPath &) override
    {
        return table->dequeueReusableCell("row");
    }
};

void drag(TestSupport::ManualClockScope &time, QPoint from, QPoint to)
{
    TestSupport::pressAt(from);
    for (int i = 1; i <= 10; ++i) {
        time.advance(40);
        TestSupport::moveTo(from + (to - from) * i / 10);
    }
    time.advance(200); // a slow release: no flick
    TestSupport::moveTo(to);
    TestSupport::releaseAt(to);
}
} // namespace

class RefreshTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        Animator::resetForTesting();
        Screen::resetForTesting();
    }

    void pullingPastTheHeaderRefreshesUntilEnded()
    {
        TestSupport::ManualClockScope time;
        List list(100); // shorter than the view: it can still be pulled
        int runs = 0;
        auto *header = new RefreshHeader([&] { ++runs; });
        list.scroll->setRefreshHeader(header);
        header->setAccessibilityIdentifier("refresh_header");
        const int h = RefreshComponent::defaultHeight();

        // Half the finger's way past the top: not far enough.
        drag(time, QPoint(250, 150), QPoint(250, 150 + h));
        Animator::shared().finishAll();
        QCOMPARE(header->state(), RefreshComponent::Idle);
        QCOMPARE(runs, 0);

        QList<RefreshComponent::State> states;
        connect(header, &RefreshComponent::stateChanged, [&](RefreshComponent::State s) { states << s; });
        drag(time, QPoint(250, 110), QPoint(250, 110 + 3 * h));
        QCOMPARE(states, (QList<RefreshComponent::State>{RefreshComponent::Pulling, RefreshComponent::Refreshing}));
        QCOMPARE(runs, 1);
        Animator::shared().finishAll();
        // It stays in sight above the content while refreshing.
        QCOMPARE(list.scroll->contentOffset().y(), double(-h));
        QCOMPARE(header->geometry(), QRect(0, 0, 300, h));
        QVERIFY(header->isVisible());
        header->beginRefreshing();
        QCOMPARE(runs, 1);

        header->endRefreshing();
        Animator::shared().finishAll();
        QCOMPARE(header->state(), RefreshComponent::Idle);
        QCOMPARE(list.scroll->contentOffset().y(), 0.0);
        QCOMPARE(list.scroll->contentInset().top, 0.0);

        // Begun in code, it scrolls into sight too; removing it mid-refresh gives the room back.
        header->beginRefreshing();
        Animator::shared().finishAll();
        QCOMPARE(runs, 2);
        QCOMPARE(list.scroll->contentOffset().y(), double(-h));
        list.scroll->setRefreshHeader(nullptr);
        QVERIFY(!list.scroll->refreshHeader());
        QCOMPARE(list.scroll->contentInset().top, 0.0);
        QVERIFY(list.scroll->findChildren<RefreshHeader *>().isEmpty());
    }

    void footerLoadsOnceAtTheEndAndStopsWithNoMoreData()
    {
        TestSupport::ManualClockScope time;
        List list(1000);
        int runs = 0;
        auto *footer = new RefreshFooter([&] { ++runs; });
        footer->setTitle("已全部加载完毕", RefreshComponent::NoMoreData);
        list.scroll->setRefreshFooter(footer);
        const int h = RefreshComponent::defaultHeight();
        QCOMPARE(list.scroll->maximumContentOffset().y(), 700.0 + h);

        list.scroll->setContentOffset(QPointF(0, 700)); // the last row shows, the footer not yet
        QCOMPARE(runs, 0);
        list.scroll->setContentOffset(QPointF(0, 700 + h));
        QCOMPARE(runs, 1);
        QCOMPARE(footer->geometry(), QRect(0, 300 - h, 300, h));
        QCOMPARE(footer->stateLabel()->text(), footer->title(RefreshComponent::Refreshing));
        list.scroll->setContentOffset(QPointF(0, 700 + h - 1));
        list.scroll->setContentOffset(QPointF(0, 700 + h));
        QCOMPARE(runs, 1); // no second load while one runs

        // The next page came: the list grew and the footer moved down with it.
        footer->endRefreshing();
        list.scroll->setContentSize(QSizeF(300, 2000));
        QCOMPARE(footer->y(), 2000 - (700 + h));
        list.scroll->setContentOffset(QPointF(0, 1700 + h));
        QCOMPARE(runs, 2);

        footer->endRefreshingWithNoMoreData();
        QCOMPARE(footer->stateLabel()->text(), QString("已全部加载完毕"));
        list.scroll->setContentOffset(QPointF(0, 0));
        list.scroll->setContentOffset(QPointF(0, 1700 + h));
        QCOMPARE(runs, 2);
        footer->resetNoMoreData();
        QCOMPARE(footer->state(), RefreshComponent::Idle);
        QCOMPARE(footer->stateLabel()->text(), footer->title(RefreshComponent::Idle));
        list.scroll->setContentOffset(QPointF(0, 0));
        list.scroll->setContentOffset(QPointF(0, 1700 + h));
        QCOMPARE(runs, 3);
    }

    void aShortListPushedUpLoadsMore()
    {
        TestSupport::ManualClockScope time;
        List list(100);
        int runs = 0;
        list.scroll->setRefreshHeader(new RefreshHeader);
        list.scroll->setRefreshFooter(new RefreshFooter([&] { ++runs; }));
        drag(time, QPoint(250, 300), QPoint(250, 200));
        QCOMPARE(runs, 1);
    }

    // Without a pull-down header too: a list shorter than its view asks for more when a wheel
    // turns towards its end or a drag pushes it up, never the other way nor after the last page.
    void aShortListWithoutAHeaderLoadsMoreOnAWheelOrADrag()
    {
        TestSupport::ManualClockScope time;
        List list(100);
        int runs = 0;
        auto *footer = new RefreshFooter([&] { ++runs; });
        list.scroll->setRefreshFooter(footer);
        TestSupport::wheelAt(QPoint(250, 250), -1);
        drag(time, QPoint(250, 200), QPoint(250, 300));
        Animator::shared().finishAll();
        QCOMPARE(runs, 0);
        TestSupport::wheelAt(QPoint(250, 250), 1);
        QCOMPARE(runs, 1);
        QCOMPARE(footer->stateLabel()->text(), footer->title(RefreshComponent::Refreshing));
        TestSupport::wheelAt(QPoint(250, 250), 1);
        QCOMPARE(runs, 1);

        footer->endRefreshing();
        drag(time, QPoint(250, 300), QPoint(250, 200));
        QCOMPARE(runs, 2);
        Animator::shared().finishAll();
        QCOMPARE(list.scroll->contentOffset().y(), 0.0);

        footer->endRefreshingWithNoMoreData();
        TestSupport::wheelAt(QPoint(250, 250), 1);
        drag(time, QPoint(250, 300), QPoint(250, 200));
        QCOMPARE(runs, 2);
    }

    // A short list's last-page title stands right under its last row and the table's own
    // footer view, not at the bottom of the view.
    void theFooterOfAShortTableSitsUnderItsLastRow_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("tableFooterHeight"); // -1: none
        for (int rows : {0, 1, 3}) {
            QTest::addRow("%d rows", rows) << rows << -1;
            QTest::addRow("%d rows, empty table footer", rows) << rows << 0;
            QTest::addRow("%d rows, table footer 20 high", rows) << rows << 20;
        }
    }
    void theFooterOfAShortTableSitsUnderItsLastRow()
    {
        QFETCH(int, rows);
        QFETCH(int, tableFooterHeight);
        Window window;
        Rows source;
        source.count = rows;
        auto *table = new TableView(&window);
        table->setGeometry(100, 100, 300, 300);
        table->setRowHeight(45);
        table->registerCell("row", [] { return new TableViewCell("row"); });
        table->setDataSource(&source);
        if (tableFooterHeight >= 0) {
            auto *tableFooter = new View;
            tableFooter->setFrame(QRectF(0, 0, 300, tableFooterHeight));
            table->setTableFooterView(tableFooter);
        }
        auto *footer = new RefreshFooter;
        footer->setTitle("已全部加载完毕", RefreshComponent::NoMoreData);
        table->setRefreshFooter(footer);
        window.makeKeyAndVisible();
        table->reloadData();
        table->layoutIfNeeded();
        footer->endRefreshingWithNoMoreData();

        const int below = qMax(0, tableFooterHeight);
        QCOMPARE(footer->y(), 45 * rows + below);
        QVERIFY(footer->isVisible());
        QCOMPARE(footer->stateLabel()->text(), QString("已全部加载完毕"));

        // The next load brought two more rows: the title moves down with them.
        source.count += 2;
        table->reloadData();
        table->layoutIfNeeded();
        QCOMPARE(footer->y(), 45 * (rows + 2) + below);
    }

    // In a window larger than the default the strips grow as the rows do, the footer's room
    // under the content with it; a footer let go gives back the room it holds then.
    void theStripsGrowWithALargerWindowAndKeepTheirRoom()
    {
        List list(1000);
        auto *footer = new RefreshFooter;
        auto *header = new RefreshHeader;
        list.scroll->setRefreshFooter(footer);
        list.scroll->setRefreshHeader(header);
        QCOMPARE(footer->height(), 54);
        QCOMPARE(footer->stateLabel()->font().pixelSize(), 14);
        QCOMPARE(list.scroll->contentInset().bottom, 54.0);

        // The window at a size, its list laid out again for it.
        const auto windowAt = [&](const QSize &size) {
            Screen::main().setSize(size);
            list.window->resize(size);
            const int side = size.height() > 750 ? 432 : 300;
            list.scroll->setGeometry(100, 100, side, side);
        };
        windowAt(QSize(1920, 1080));
        QCOMPARE(footer->height(), 78);
        QCOMPARE(header->height(), 78);
        QCOMPARE(footer->stateLabel()->font().pixelSize(), 20);
        QCOMPARE(list.scroll->contentInset().bottom, 78.0);

        windowAt(QSize(1334, 750));
        QCOMPARE(footer->height(), 54);
        QCOMPARE(list.scroll->contentInset().bottom, 54.0);
        windowAt(QSize(1920, 1080));
        list.scroll->setRefreshFooter(nullptr);
        QCOMPARE(list.scroll->contentInset().bottom, 0.0);
    }

    void aReplacedFooterLeavesOneAndItsRoomOnce()
    {
        List list(1000);
        list.scroll->setRefreshFooter(new RefreshFooter);
        auto *second = new RefreshFooter;
        list.scroll->setRefreshFooter(second);
        list.scroll->setRefreshFooter(second);
        QCOMPARE(list.scroll->findChildren<RefreshFooter *>(), QList<RefreshFooter *>{second});
        QCOMPARE(list.scroll->contentInset().bottom, double(RefreshComponent::defaultHeight()));
        second->setStateLabelHidden(true);
        QVERIFY(second->stateLabel()->isHidden());
    }
};

H5HOST_TEST(RefreshTest)

#include "tst_refresh.moc"
