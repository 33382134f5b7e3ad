#include "Animator.h"
#include "Button.h"
#include "DragTracker.h"
#include "EdgeCue.h"
#include "EdgeFade.h"
#include "Screen.h"
#include "ScrollView.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "Window.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>

namespace {
// The sign-in window's pager: three 300-wide pages of buttons, paging, no bouncing.
struct Pager {
    Window *window = new Window;
    ScrollView *scroll = new ScrollView(window);
    QList<Button *> pages;
    QList<int> taps{0, 0, 0};

    Pager()
    {
        scroll->setGeometry(100, 100, 300, 270);
        scroll->setContentSize(QSizeF(900, 0));
        scroll->setPagingEnabled(true);
        scroll->setBounces(false);
        for (int i = 0; i < 3; ++i) {
            auto *page = new Button(scroll->contentView());
            page->setGeometry(300 * i, 0, 300, 270);
            QObject::connect(page, &QAbstractButton::clicked, [this, i] { ++taps[i]; });
            pages << page;
        }
        window->makeKeyAndVisible();
    }
};

// Drags on the screen from one point to another in steps of 10 ms each.
void drag(TestSupport::ManualClockScope &time, QPoint from, QPoint to, int steps)
{
    TestSupport::pressAt(from);
    for (int i = 1; i <= steps; ++i) {
        time.advance(10);
        TestSupport::moveTo(from + (to - from) * i / steps);
    }
    TestSupport::releaseAt(to);
}

// A 200 by 100 view that shows its content between blank bands, with chevrons cue pixels deep.
void showBandsWithCues(ScrollView &view, const EdgeInsets &bands, int cue)
{
    view.resize(200, 100);
    view.setContentClipInsets(bands);
    view.setContentInset(bands);
    EdgeCue::Look look;
    look.size = cue;
    view.setShowsEdgeCues(true, look);
}

} // namespace

class ScrollViewTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        Animator::resetForTesting();
        Screen::resetForTesting();
    }

    // The cue runs down the right edge for content higher than the view, along the foot for
    // a row wider than it, and is gone for content that fits.
    void theScrollCueFollowsTheWayTheContentScrolls()
    {
        ScrollView view;
        view.resize(200, 100);
        view.setShowsScrollIndicator(true);
        const auto cue = [&view] {
            return view.findChild<QWidget *>(QStringLiteral("h5host_scrollIndicator"), Qt::FindDirectChildrenOnly);
        };
        QVERIFY(cue());
        view.setContentSize(QSizeF(200, 100));
        QVERIFY(cue()->isHidden());
        view.setContentSize(QSizeF(200, 400));
        QVERIFY(!cue()->isHidden());
        QVERIFY(cue()->geometry().left() > 190 && cue()->height() > cue()->width());
        view.setContentSize(QSizeF(600, 100));
        QVERIFY(!cue()->isHidden());
        QVERIFY(cue()->geometry().top() > 90 && cue()->width() > cue()->height());
        // Scrolled to the end, the cue reaches the far edge.
        view.setContentOffset(view.maximumContentOffset());
        QVERIFY(qAbs(cue()->geometry().right() - 200) <= 4);
        // Insets move its track in from the edges, onto the card drawn under the view.
        view.setContentOffset(QPointF(0, 0));
        view.setContentSize(QSizeF(200, 400));
        view.setScrollIndicatorInsets(EdgeInsets{0, 0, 0, 12});
        QVERIFY(cue()->geometry().right() < 188 && cue()->geometry().right() > 180);
        // Content that fits the view still fits: the insets narrow the track, not the view.
        view.setContentSize(QSizeF(200, 100));
        QVERIFY(cue()->isHidden());
    }

    // A chevron shows at each end past which content lies hidden, pointing that way: down and
    // up along a column, sideways along a row; none where the content fits. It sits in the
    // blank band that the clip insets leave at its end, clear of what shows.
    void chevronsShowWhereContentIsHidden_data()
    {
        QTest::addColumn<QSizeF>("content");
        QTest::addColumn<double>("offset"); // share of the way from the start to the end
        QTest::addColumn<QString>("shown");  // edges with a chevron: t(op), b(ottom), l(eft), r(ight)
        // The view is 200 by 100 and shows 140 by 60 of it, between its bands.
        QTest::newRow("fits what shows") << QSizeF(140, 60) << 0.0 << QString();
        QTest::newRow("column at its start") << QSizeF(140, 400) << 0.0 << QStringLiteral("b");
        QTest::newRow("column midway") << QSizeF(140, 400) << 0.5 << QStringLiteral("tb");
        QTest::newRow("column at its end") << QSizeF(140, 400) << 1.0 << QStringLiteral("t");
        QTest::newRow("row at its start") << QSizeF(600, 60) << 0.0 << QStringLiteral("r");
        QTest::newRow("row at its end") << QSizeF(600, 60) << 1.0 << QStringLiteral("l");
    }
    void chevronsShowWhereContentIsHidden()
    {
        QFETCH(QSizeF, content);
        QFETCH(double, offset);
        QFETCH(QString, shown);
        ScrollView view;
        showBandsWithCues(view, EdgeInsets{20, 30, 20, 30}, 10);
        view.setContentSize(content);
        const QPointF least = view.minimumContentOffset(), most = view.maximumContentOffset();
        view.setContentOffset(least + (most - least) * offset);

        QString edges;
        const QRect clip = view.contentClipRect();
        for (const EdgeCue *cue : view.findChildren<EdgeCue *>(Qt::FindDirectChildrenOnly)) {
            if (cue->isHidden())
                continue;
            edges += QStringLiteral("tblr").at(int(cue->edge()));
            QVERIFY2(!cue->geometry().intersects(clip), qPrintable(edges));
            QVERIFY(view.rect().contains(cue->geometry()));
        }
        std::sort(edges.begin(), edges.end(), [](QChar a, QChar b) {
            return QStringLiteral("tblr").indexOf(a) < QStringLiteral("tblr").indexOf(b);
        });
        QCOMPARE(edges, shown);
    }

    // Content set off the middle (bands of two widths): the chevrons stand as far from the
    // content on both sides, not each in the middle of its own band.
    void chevronsFrameContentSetOffTheMiddle()
    {
        ScrollView view;
        showBandsWithCues(view, EdgeInsets{0, 10, 0, 50}, 6);
        view.setContentSize(QSizeF(600, 100));
        view.setContentOffset((view.minimumContentOffset() + view.maximumContentOffset()) / 2);

        const QRect clip = view.contentClipRect();
        QList<int> gaps;
        for (const EdgeCue *cue : view.findChildren<EdgeCue *>(Qt::FindDirectChildrenOnly)) {
            QVERIFY(!cue->isHidden());
            gaps << (cue->edge() == EdgeCue::Edge::Left ? clip.left() - (cue->geometry().right() + 1)
                                                        : cue->geometry().left() - (clip.right() + 1));
        }
        QCOMPARE(gaps.size(), 2);
        QCOMPARE(gaps.at(0), gaps.at(1));
        QVERIFY(gaps.at(0) >= 0 && gaps.at(0) <= 4);
    }

    void trackerTellsATapFromADrag()
    {
        TestSupport::ManualClockScope time;
        auto *window = new Window;
        auto *button = new Button(window);
        button->setGeometry(100, 100, 60, 90);
        int clicks = 0;
        connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
        window->makeKeyAndVisible();
        // The floating button's rule: the first move never counts, then 30 from its centre.
        DragTracker tracker(button);
        tracker.setShouldBegin([&](const QPointF &) {
            return tracker.moveCount() > 1 && QLineF(tracker.locationIn(window), button->geometry().center()).length() >= 30;
        });
        QSignalSpy began(&tracker, &DragTracker::dragBegan);
        QSignalSpy released(&tracker, &DragTracker::released);

        TestSupport::pressAt(QPoint(130, 145));
        TestSupport::moveTo(QPoint(170, 145)); // first move: far, but not counted
        TestSupport::moveTo(QPoint(140, 150));
        TestSupport::releaseAt(QPoint(140, 150));
        QCOMPARE(began.count(), 0);
        QCOMPARE(released.takeFirst().at(0).toBool(), false);
        QCOMPARE(clicks, 1);

        TestSupport::pressAt(QPoint(130, 145));
        TestSupport::moveTo(QPoint(131, 145));
        time.advance(10);
        TestSupport::moveTo(QPoint(131, 185));
        QCOMPARE(began.count(), 1);
        QVERIFY(tracker.isDragging());
        QCOMPARE(tracker.locationIn(window), QPointF(131, 185));
        QCOMPARE(tracker.velocity(), QPointF(0.1, 4)); // from the press: 1 and 40 px in 10 ms
        TestSupport::releaseAt(QPoint(131, 185));
        QCOMPARE(released.takeFirst().at(0).toBool(), true);
    }

    void dragPagesAndCancelsThePressUnderTheFinger()
    {
        TestSupport::ManualClockScope time;
        Pager pager;
        QSignalSpy ended(pager.scroll, &ScrollView::didEndDecelerating);
        QSignalSpy endedDragging(pager.scroll, &ScrollView::didEndDragging);

        // A slow drag past half a page settles on the next page.
        drag(time, QPoint(350, 200), QPoint(150, 200), 20);
        QCOMPARE(pager.scroll->contentOffset(), QPointF(200, 0));
        QCOMPARE(endedDragging.takeFirst().at(0).toBool(), true);
        time.advance(ScrollView::PagingMs + Animator::FrameMs);
        QCOMPARE(pager.scroll->contentOffset(), QPointF(300, 0));
        QCOMPARE(ended.count(), 1);
        QCOMPARE(pager.taps, (QList<int>{0, 0, 0})); // the page's press was taken by the drag

        // A short flick goes one page on; the next one stops at the last page.
        drag(time, QPoint(300, 200), QPoint(260, 200), 2);
        time.advance(ScrollView::PagingMs + Animator::FrameMs);
        QCOMPARE(pager.scroll->contentOffset(), QPointF(600, 0));
        drag(time, QPoint(300, 200), QPoint(200, 200), 2);
        time.advance(ScrollView::PagingMs + Animator::FrameMs);
        QCOMPARE(pager.scroll->contentOffset(), QPointF(600, 0));

        // Without bouncing, pulling past the edge goes nowhere.
        drag(time, QPoint(380, 200), QPoint(150, 200), 10);
        QCOMPARE(pager.scroll->contentOffset(), QPointF(600, 0));
    }

    void touchesThatDoNotDragAreTaps()
    {
        TestSupport::ManualClockScope time;
        Pager pager;
        TestSupport::tapAt(QPoint(200, 200));
        QCOMPARE(pager.taps, (QList<int>{1, 0, 0}));
        // Down the page: the pager cannot move that way, so this is still a tap.
        drag(time, QPoint(200, 150), QPoint(200, 250), 5);
        QCOMPARE(pager.taps, (QList<int>{2, 0, 0}));
        QCOMPARE(pager.scroll->contentOffset(), QPointF(0, 0));

        // A touch on moving content stops it and is no tap.
        pager.scroll->setContentOffset(QPointF(300, 0), true);
        time.advance(100);
        const QPointF stopped = pager.scroll->contentOffset();
        TestSupport::tapAt(QPoint(200, 200));
        time.advance(1000);
        QCOMPARE(pager.scroll->contentOffset(), stopped);
        QCOMPARE(pager.taps, (QList<int>{2, 0, 0}));
    }

    // A touch that stops a moving list on a page is kept from the list's rows, not from the
    // pager around it: a sideways drag still turns the page.
    void aSidewaysDragOverAMovingListStillTurnsThePage()
    {
        TestSupport::ManualClockScope time;
        Pager pager;
        auto *list = new ScrollView(pager.pages.at(0));
        list->setGeometry(0, 0, 300, 270);
        list->setContentSize(QSizeF(300, 1000));
        int rowTaps = 0;
        auto *row = new Button(list->contentView());
        row->setGeometry(0, 0, 300, 1000);
        connect(row, &QAbstractButton::clicked, [&rowTaps] { ++rowTaps; });
        list->show();

        list->setContentOffset(QPointF(0, 400), true);
        time.advance(50);
        const QPointF stopped = list->contentOffset();
        QVERIFY(stopped.y() > 0 && stopped.y() < 400);
        drag(time, QPoint(350, 200), QPoint(150, 200), 20);
        time.advance(ScrollView::PagingMs + Animator::FrameMs);
        QCOMPARE(pager.scroll->contentOffset(), QPointF(300, 0));
        QCOMPARE(list->contentOffset(), stopped);
        QCOMPARE(rowTaps, 0);
    }

    void bouncingContentSettlesBackInside()
    {
        TestSupport::ManualClockScope time;
        Pager pager;
        pager.scroll->setPagingEnabled(false);
        pager.scroll->setBounces(true);
        QSignalSpy ended(pager.scroll, &ScrollView::didEndDecelerating);
        TestSupport::pressAt(QPoint(150, 200));
        TestSupport::moveTo(QPoint(250, 200));
        QCOMPARE(pager.scroll->contentOffset(), QPointF(-50, 0)); // half the pull past the edge
        time.advance(200);
        TestSupport::releaseAt(QPoint(250, 200));
        time.advance(ScrollView::ScrollAnimationMs + Animator::FrameMs);
        QCOMPARE(pager.scroll->contentOffset(), QPointF(0, 0));
        QCOMPARE(ended.count(), 1);

        QSignalSpy arrived(pager.scroll, &ScrollView::didEndScrollingAnimation);
        pager.scroll->setContentOffset(QPointF(450, 0), true);
        time.advance(ScrollView::ScrollAnimationMs + Animator::FrameMs);
        QCOMPARE(pager.scroll->contentOffset(), QPointF(450, 0));
        QCOMPARE(arrived.count(), 1);
        QCOMPARE(ended.count(), 1);
    }

    // The window the view is in grows and shrinks: scrolled to the end, the view keeps its
    // end in sight, and where the content fits it shows it from the start.
    void aResizeKeepsTheOffsetInsideTheContent()
    {
        Window window;
        auto *scroll = new ScrollView(&window);
        scroll->setGeometry(0, 0, 300, 200);
        scroll->setContentSize(QSizeF(300, 1000));
        scroll->setContentOffset(QPointF(0, 800));
        window.makeKeyAndVisible();
        const struct {
            int height;
            double offset;
        } rows[] = {{600, 400}, {200, 400}, {1200, 0}};
        for (const auto &row : rows) {
            scroll->resize(300, row.height);
            QCOMPARE(scroll->contentOffset(), QPointF(0, row.offset));
        }
    }

    // Clip insets stop the content short of the view's edges, wherever it is scrolled, and
    // what they hide takes no tap; with a content inset as large the last row scrolls whole
    // into what shows.
    // A fade follows its list's show and hide, and hides with a list destroyed without reading
    // the list on its way out.
    void aFadeFollowsItsListAndOutlivesIt()
    {
        QWidget parent;
        parent.resize(200, 200);
        auto *scroll = new ScrollView(&parent);
        scroll->setGeometry(0, 0, 200, 100);
        scroll->setContentSize(QSizeF(200, 300));
        auto *fade = new EdgeFade(Qt::white, &parent);
        fade->follow(scroll, 30);
        parent.show();
        QVERIFY(fade->isVisible());
        QCOMPARE(fade->geometry(), QRect(0, 70, 200, 30));
        // A bar stacked over the list's foot stays over the fade, however the list scrolls.
        auto *bar = new QWidget(&parent);
        bar->setGeometry(0, 60, 200, 140);
        bar->show();
        scroll->setContentOffset(QPointF(0, 20));
        QVERIFY(fade->isVisible());
        QVERIFY(parent.children().indexOf(fade) > parent.children().indexOf(scroll));
        QVERIFY(parent.children().indexOf(fade) < parent.children().indexOf(bar));
        scroll->hide();
        QVERIFY(!fade->isVisible());
        scroll->show();
        QVERIFY(fade->isVisible());
        delete scroll;
        QVERIFY(!fade->isVisible());
    }

    void clipInsetsHideTheContentNearTheEdges()
    {
        auto *window = new Window;
        auto *scroll = new ScrollView(window);
        scroll->setGeometry(100, 100, 200, 100);
        scroll->setContentSize(QSizeF(200, 300));
        int taps = 0;
        auto *row = new Button(scroll->contentView());
        row->setBackgroundColor(Qt::red);
        row->setGeometry(0, 0, 200, 300);
        QObject::connect(row, &QAbstractButton::clicked, [&taps] { ++taps; });
        scroll->setContentClipInsets(EdgeInsets{0, 0, 20, 0});
        scroll->setContentInset(EdgeInsets{0, 0, 20, 0});
        window->makeKeyAndVisible();
        QCOMPARE(scroll->contentClipRect(), QRect(0, 0, 200, 80));

        for (const double offset : {0.0, 50.0, 220.0}) {
            scroll->setContentOffset(QPointF(0, offset));
            const QImage shown = scroll->grab().toImage();
            QCOMPARE(shown.pixelColor(100, 78), QColor(Qt::red));
            QVERIFY(shown.pixelColor(100, 82) != QColor(Qt::red));
        }
        // Scrolled to the end, the content's foot is at the clip's edge.
        QCOMPARE(scroll->maximumContentOffset(), QPointF(0, 220));

        TestSupport::tapAt(QPoint(200, 190));
        QCOMPARE(taps, 0);
        TestSupport::tapAt(QPoint(200, 160));
        QCOMPARE(taps, 1);

        // Insets as large as the view leave nothing in sight.
        scroll->setContentClipInsets(EdgeInsets{0, 0, 100, 0});
        QVERIFY(scroll->grab().toImage().pixelColor(100, 10) != QColor(Qt::red));
    }
};

H5HOST_TEST(ScrollViewTest)

#include "tst_scrollview.moc"
