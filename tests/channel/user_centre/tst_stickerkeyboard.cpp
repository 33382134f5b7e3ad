/*
 * Drives the sticker keyboard with simulated touches and checks what its delegate is told. A
 * gesture test first takes a manual clock and then a Stage, which builds a window, the keyboard
 * and a recording delegate. Touches go in at screen positions, time moves by explicit advances,
 * and the page view, the page control or the recorder is read afterwards. Other tests feed the
 * emoji table, the page slicing and the colour parser directly, or measure the keys' drawing and
 * size. State shared by the process is reset after each test.
 */
#include "Animator.h"
#include "Font.h"
#include "Label.h"
#include "Keyboard.h"
#include "PageControl.h"
#include "Screen.h"
#include "TJStickerDataManager.h"
#include "TJStickerKeyboard.h"
#include "TJStickerPageView.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "UIColorZRAdditions.h"
#include "Window.h"
#include "ZRButton.h"
#include "ZRQueuingScrollView.h"
#include "ZRSlideLineButton.h"

#include <QTest>

namespace {

// Records every key of the keyboard.
struct Recorder : TJStickerKeyboardDelegate {
    // Holds the decoded characters in tap order, so comparing one list catches wrong, missing and
    // repeated taps together.
    QStringList emojis;
    int deletes = 0;
    int sends = 0;
    void stickerKeyboardDidClickEmoji(TJStickerKeyboard *, const TJEmoji &emoji) override { emojis << emoji.image; }
    void stickerKeyboardDidClickDeleteButton(TJStickerKeyboard *) override { ++deletes; }
    void stickerKeyboardDidClickSendButton(TJStickerKeyboard *) override { ++sends; }
};

// A portrait screen with the keyboard at its bottom, as the input bar shows it.
struct Stage {
    Window *window = new Window;
    TJStickerKeyboard *keyboard = nullptr;
    Recorder recorder;

    Stage()
    {
        // The screen gets its size before the keyboard is made, because the frame below counts on
        // 375 by 667.
        Screen::main().setSize(QSize(375, 667));
        keyboard = new TJStickerKeyboard(window);
        // The keyboard states its own height. The top edge is 667 less that height, which puts its
        // foot on the screen's lower edge.
        keyboard->setFrame(QRectF(0, 667 - keyboard->heightThatFits(), 375, keyboard->heightThatFits()));
        keyboard->setDelegate(&recorder);
        window->makeKeyAndVisible();
        // The pager is laid out by hand, so that tests can read page() right after construction
        // without waiting for events.
        keyboard->queuingScrollView()->layoutSubviews();
    }

    ZRQueuingScrollView *pager() const { return keyboard->queuingScrollView(); }
    // Ask for the page again after a swipe: the centre view changes with it, and a pointer kept
    // from before still names the view that was in the middle then.
    TJStickerPageView *page() const { return qobject_cast<TJStickerPageView *>(pager()->centerView()); }
    // Has one entry for each key, an empty string for a key without an emoji, so an index in the
    // list is the key's place on the page.
    QStringList titles() const
    {
        QStringList shown;
        for (ZRButton *button : page()->emojiButtons())
            shown << button->currentTitle();
        return shown;
    }
    QPoint onScreen(QWidget *view) const { return view->mapTo(Screen::main().widget(), view->rect().center()); }
    // A finger swipe across the pager, from right to left (towards the next page) or back.
    void swipe(TestSupport::ManualClockScope &time, bool towardsNext)
    {
        // The stroke is centred on the pager: 240 pixels in eight moves 10 ms apart, so 80 ms in
        // all. The 400 ms after the release let the page movement end, and callers read the pager
        // at rest.
        const QPoint mid = onScreen(pager());
        const QPoint from = mid + QPoint(towardsNext ? 120 : -120, 0);
        const QPoint to = mid + QPoint(towardsNext ? -120 : 120, 0);
        TestSupport::pressAt(from);
        for (int i = 1; i <= 8; ++i) {
            time.advance(10);
            // Each step is worked out from the start, so no rounding adds up: after step 3 the
            // finger stands 240 * 3 / 8 = 90 pixels along.
            TestSupport::moveTo(from + (to - from) * i / 8);
        }
        TestSupport::releaseAt(to);
        time.advance(400);
    }
};

// Where a picture of a view differs from its corner's colour: what it draws.
QRect inkOf(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    // The corner pixel serves as background, so a view whose drawing covers its top left corner
    // cannot be measured this way.
    const QRgb ground = image.pixel(0, 0);
    // Starts null. Uniting a null rectangle with another gives the other, so the first differing
    // pixel sets the box. A picture in one colour leaves it empty, with a height of 0.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != ground)
                ink |= QRect(x, y, 1, 1);
    // Brings picture pixels back to widget units: at a device pixel ratio of 2, ink 40 pixels high
    // counts as 20. Without this the result could not be held against key->rect().
    return QRect(ink.topLeft() / image.devicePixelRatio(), ink.size() / image.devicePixelRatio());
}

} // namespace

class StickerKeyboardTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        // QtTest calls cleanup after each test function and after each row of a data-driven one.
        // What is reset here belongs to the process, so a screen set to 1080 by 1920 would
        // otherwise outlast its test.
        Keyboard::resetForTesting();
        Animator::resetForTesting();
        Screen::resetForTesting();
    }

    void theEmojiComeFromTheirEscapedTextInPageOrder()
    {
        const QList<TJEmoji> &emojis = TJStickerDataManager::sharedInstance().allEmojis();
        QCOMPARE(emojis.size(), 37);
        // The text is the twelve characters of the escape, backslashes included, and the image is
        // what they decode to. The surrogates 0xD83D and 0xDE20 carry 0x3D and 0x220, and 0x10000
        // + 0x3D * 0x400 + 0x220 = 0x1F620.
        QCOMPARE(emojis.first().text, QStringLiteral("\\uD83D\\uDE20"));
        QCOMPARE(emojis.first().image, QString::fromUcs4(U"\U0001F620"));
        QCOMPARE(emojis.at(19).image, QString::fromUcs4(U"\U0001F604"));
        QCOMPARE(emojis.last().image, QString::fromUcs4(U"\U0001F609"));
    }

    void pagesAreSlicesOfTwenty_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("size");
        // Page 1 of 37 begins at entry 20 and has 37 - 20 = 17 left. Page 2 would begin at 40,
        // beyond the list, so its slice is empty, like that of a negative page. With 40 entries
        // the last page is exactly full.
        QTest::newRow("first of 37") << 37 << 0 << 20;
        QTest::newRow("last of 37") << 37 << 1 << 17;
        QTest::newRow("past the end") << 37 << 2 << 0;
        QTest::newRow("before the first") << 37 << -1 << 0;
        QTest::newRow("exactly two pages") << 40 << 1 << 20;
        QTest::newRow("no emoji") << 0 << 0 << 0;
    }
    void pagesAreSlicesOfTwenty()
    {
        QFETCH(int, count);
        QFETCH(int, page);
        QFETCH(int, size);
        const QList<TJEmoji> all = TJStickerDataManager::sharedInstance().allEmojis();
        QList<TJEmoji> emojis;
        // Lists longer than the table wrap round: entries 37 to 39 of the 40 repeat entries 0 to
        // 2.
        for (int i = 0; i < count; ++i)
            emojis << all.at(i % all.size());
        const QList<TJEmoji> slice = TJStickerPageView::emojisForEmoji(emojis, page);
        QCOMPARE(slice.size(), size);
        if (size)
            QCOMPARE(slice.first(), emojis.at(page * 20));
    }

    void swipingShowsTheSecondPageAndStopsAtBothEdges()
    {
        TestSupport::ManualClockScope time;
        Stage stage;
        const QList<TJEmoji> &emojis = TJStickerDataManager::sharedInstance().allEmojis();
        QCOMPARE(stage.keyboard->pageControl()->numberOfPages(), 2);
        QCOMPARE(stage.keyboard->pageControl()->currentPage(), 0);
        // The pager's location runs on a scale of its own: 1 on the first page and 3 on the
        // second, where the page index is 0 and 1.
        QCOMPARE(stage.pager()->location(), 1);
        QCOMPARE(stage.page()->pageIndex(), 0);
        QCOMPARE(stage.titles().first(), emojis.first().image);
        QCOMPARE(stage.titles().last(), emojis.at(19).image);

        // Nothing lies before the first page.
        stage.swipe(time, false);
        QCOMPARE(stage.page()->pageIndex(), 0);
        // At rest the offset is one page width, here and on the second page below, so the offset
        // does not tell which page is shown.
        QCOMPARE(stage.pager()->contentOffset().x(), 375.0);

        stage.swipe(time, true);
        QCOMPARE(stage.page()->pageIndex(), 1);
        QCOMPARE(stage.pager()->location(), 3);
        QCOMPARE(stage.keyboard->pageControl()->currentPage(), 1);
        QCOMPARE(stage.pager()->contentOffset().x(), 375.0);
        const QStringList titles = stage.titles();
        // The last of the 37 has index 36, which is key 36 - 20 = 16 on this page. Keys 17 to 19
        // stay blank.
        QCOMPARE(titles.at(16), emojis.last().image);
        QCOMPARE(titles.mid(17), QStringList({QString(), QString(), QString()}));

        // Nor after the last.
        stage.swipe(time, true);
        QCOMPARE(stage.page()->pageIndex(), 1);

        // Back and forth, the pager keeps reusing its page views.
        for (int i = 0; i < 3; ++i) {
            stage.swipe(time, false);
            QCOMPARE(stage.page()->pageIndex(), 0);
            stage.swipe(time, true);
            QCOMPARE(stage.page()->pageIndex(), 1);
        }
        // findChildren also finds hidden views that are still alive, so a pager making a new page
        // view at each of these nine swipes would go over three.
        QVERIFY(stage.pager()->contentView()->findChildren<TJStickerPageView *>().size() <= 3);
        QCOMPARE(stage.pager()->allViews().size(), 2);
    }

    // The emoji on the keys read as a phone's emoji keyboard shows them: drawn at least as
    // tall as a character of the body text (16) beside them, and within their key.
    void theEmojiReadAtLeastAsLargeAsTheBodyText()
    {
        Stage stage;
        QVERIFY(QTest::qWaitForWindowExposed(Screen::main().widget()));
        Label body(QStringLiteral("好"));
        body.setFont(Font::systemFontOfSize(16));
        body.sizeToFit();
        const double bodyInk = inkOf(body.grab().toImage()).height();
        // Guards the comparison below: if the character were not drawn, its ink height would be 0
        // and any key would pass.
        QVERIFY(bodyInk > 8);
        for (ZRButton *key : stage.page()->emojiButtons().mid(0, 3)) {
            const QRect ink = inkOf(key->grab().toImage());
            QVERIFY2(ink.height() >= bodyInk, qPrintable(QStringLiteral("%1 drawn %2 high, body text %3")
                                                             .arg(key->currentTitle()).arg(ink.height()).arg(bodyInk)));
            QVERIFY(key->rect().contains(ink));
        }
    }

    // The send key's title is in points like the rest of the keyboard, so it grows with a
    // window larger than the default.
    void theSendKeyGrowsWithTheWindow()
    {
        Stage stage;
        QCOMPARE(stage.keyboard->sendButton()->font().pixelSize(), 15);
        Screen::main().setSize(QSize(1080, 1920));
        // The height is asked for again after the screen has changed. At a scale of 1.44 the
        // title's 15 points make 21.6, so 22 pixels, and the key's 44 points make 63.36, so 63.
        const double height = stage.keyboard->heightThatFits();
        stage.keyboard->setFrame(QRectF(0, 1920 - height, 1080, height));
        QCOMPARE(stage.keyboard->sendButton()->font().pixelSize(), 22);
        QCOMPARE(stage.keyboard->sendButton()->height(), qRound(44 * 1.44));
    }

    void tapsOnKeysReachTheDelegate()
    {
        TestSupport::ManualClockScope time;
        Stage stage;
        const QList<TJEmoji> &emojis = TJStickerDataManager::sharedInstance().allEmojis();
        TestSupport::tapAt(stage.onScreen(stage.page()->emojiButtons().at(8)));
        QCOMPARE(stage.recorder.emojis, QStringList{emojis.at(8).image});

        stage.swipe(time, true);
        // The empty keys of the last page take no taps.
        TestSupport::tapAt(stage.onScreen(stage.page()->emojiButtons().at(18)));
        // Key 16 here is emoji 20 + 16 = 36, the last one. The tap on key 18 just before must
        // leave no entry between the two in the list.
        TestSupport::tapAt(stage.onScreen(stage.page()->emojiButtons().at(16)));
        QCOMPARE(stage.recorder.emojis, QStringList({emojis.at(8).image, emojis.at(36).image}));

        TestSupport::tapAt(stage.onScreen(stage.keyboard->sendButton()));
        QCOMPARE(stage.recorder.sends, 1);

        // Without a delegate nothing is told and nothing breaks.
        stage.keyboard->setDelegate(nullptr);
        TestSupport::tapAt(stage.onScreen(stage.page()->emojiButtons().at(0)));
        TestSupport::tapAt(stage.onScreen(stage.page()->deleteButton()));
        TestSupport::tapAt(stage.onScreen(stage.keyboard->sendButton()));
        QCOMPARE(stage.recorder.emojis.size(), 2);
        QCOMPARE(stage.recorder.sends, 1);
        QCOMPARE(stage.recorder.deletes, 0);
    }

    void heldDeleteRepeatsEveryTenthOfASecond()
    {
        TestSupport::ManualClockScope time;
        Stage stage;
        Button *key = stage.page()->deleteButton();
        const QPoint at = stage.onScreen(key);

        // A quick tap deletes once.
        TestSupport::tapAt(at);
        QCOMPARE(stage.recorder.deletes, 1);

        // Held: again at 0.1 s, 0.2 s, 0.3 s, and once more on release inside the key.
        TestSupport::pressAt(at);
        // Touching down deletes nothing by itself. The count stays at 1 until the full 100 ms have
        // passed, then becomes 2, and 200 ms more bring two repeats, so 4.
        time.advance(99);
        QCOMPARE(stage.recorder.deletes, 1);
        time.advance(1);
        QCOMPARE(stage.recorder.deletes, 2);
        time.advance(200);
        QCOMPARE(stage.recorder.deletes, 4);
        TestSupport::releaseAt(at);
        QCOMPARE(stage.recorder.deletes, 5);
        time.advance(500);
        QCOMPARE(stage.recorder.deletes, 5);

        // Released outside: no extra delete, and the repeat stops.
        TestSupport::pressAt(at);
        time.advance(100);
        TestSupport::moveTo(at + QPoint(0, -120));
        TestSupport::releaseAt(at + QPoint(0, -120));
        QCOMPARE(stage.recorder.deletes, 6);
        time.advance(500);
        QCOMPARE(stage.recorder.deletes, 6);

        // A second touch-down restarts the repeat instead of adding a timer.
        stage.page()->didTouchDownDeleteButton();
        // A repeat from the first touch-down would be due at 100 ms. At 50 + 99 = 149 ms the count
        // is still 6, so that one was dropped, and at 150 ms, 100 after the second touch-down, a
        // single delete arrives.
        time.advance(50);
        stage.page()->didTouchDownDeleteButton();
        time.advance(99);
        QCOMPARE(stage.recorder.deletes, 6);
        time.advance(1);
        QCOMPARE(stage.recorder.deletes, 7);
        stage.page()->didTouchUpOutsideDeleteButton();
        QVERIFY(!stage.page()->isDeleteRepeating());
        QCOMPARE(time.clock().pending(), 0);
    }

    void aPageReusedWhileItsDeleteKeyIsHeldStopsRepeating()
    {
        TestSupport::ManualClockScope time;
        Stage stage;
        TJStickerPageView *page = stage.page();
        page->didTouchDownDeleteButton();
        page->prepareForReuse();
        // 500 ms would hold five repeats. A timer left running would send deletes from a page view
        // that may already stand for another page.
        time.advance(500);
        QCOMPARE(stage.recorder.deletes, 0);
        QVERIFY(page->emojis().isEmpty());
        QCOMPARE(page->emojiButtons().first()->currentTitle(), QString());
    }

    void coloursReadFromRgbText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("with #") << "#F4F4F4" << QColor(0xF4, 0xF4, 0xF4);
        QTest::newRow("without #") << "F4F4F4" << QColor(0xF4, 0xF4, 0xF4);
        QTest::newRow("too short") << "F4F4F" << QColor();
        // Reading ends at the Z with 3B3B, and that number is taken as the whole value, 0x003B3B:
        // red 0, green and blue 0x3B. The length is judged before this, as the five-digit text
        // above gives an invalid colour.
        QTest::newRow("stops at a non-digit") << "#3B3BZZ" << QColor(0, 0x3B, 0x3B);
        QTest::newRow("empty") << "" << QColor();
    }
    void coloursReadFromRgbText()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QCOMPARE(UIColorZRAdditions::zr_colorWithRGBString(text), colour);
    }
};

// The class is declared with Q_OBJECT in a source file, so the moc output has to be included below
// it, or its meta-object would be missing at link time.
H5HOST_TEST(StickerKeyboardTest)
#include "tst_stickerkeyboard.moc"
