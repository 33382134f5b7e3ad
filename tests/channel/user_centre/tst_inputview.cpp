#include "Animator.h"
#include "Keyboard.h"
#include "NotificationCenter.h"
#include "Pasteboard.h"
#include "Screen.h"
#include "TJInputView.h"
#include "TJStickerDataManager.h"
#include "TJStickerKeyboard.h"
#include "TJStickerPageView.h"
#include "TJStickerTextView.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "ZRButton.h"
#include "ZRQueuingScrollView.h"

#include <QScrollBar>
#include <QTest>

namespace {

// The comment screens' use of the bar: on send they take the plain text and clear the field.
struct Owner : TJInputViewDelegate {
    QStringList posted;
    int changes = 0;
    int ends = 0;
    void inputViewDidClickSendButton(TJInputView *bar) override
    {
        posted << bar->plainText();
        bar->clearText();
    }
    void inputViewDidChange(TJInputView *) override { ++changes; }
    void inputViewDidEndEditing(TJInputView *) override { ++ends; }
};

const QString Face = QString::fromUcs4(U"\U0001F620");

// A portrait screen whose root view holds the bar at its bottom.
struct Stage {
    QWidget *root = TestSupport::showRootView(QSize(375, 667));
    TJInputView *bar = new TJInputView(root);
    Owner owner;

    Stage()
    {
        bar->setDelegate(&owner);
        bar->setFrame(QRectF(0, root->height() - bar->heightThatFits(), root->width(), bar->heightThatFits()));
        bar->show();
    }
    ~Stage() { TestSupport::resetRootView(); }

    TJStickerTextView *field() const { return bar->textView(); }
    QPoint onScreen(QWidget *view) const { return view->mapTo(Screen::main().widget(), view->rect().center()); }
    void edit(TestSupport::ManualClockScope &time)
    {
        TestSupport::tapAt(onScreen(field()));
        time.advance(300);
    }
    void emoji(const QString &image) { bar->stickerKeyboardDidClickEmoji(nullptr, {image, QString()}); }
    void deleteKey() { bar->stickerKeyboardDidClickDeleteButton(nullptr); }
};

} // namespace

class InputViewTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        Keyboard::resetForTesting();
        Animator::resetForTesting();
    }

    void typingAndSendingHandThePlainTextToTheOwner()
    {
        TestSupport::ManualClockScope time;
        Stage stage;
        QCOMPARE(stage.bar->height(), 44);
        QCOMPARE(stage.bar->plainText(), QString());
        QVERIFY(stage.field()->isPlaceholderShown());
        QCOMPARE(stage.field()->placeholder(), QStringLiteral("请输入评论内容"));

        stage.edit(time);
        QVERIFY(stage.bar->isFirstResponder());
        QCOMPARE(stage.bar->keyboardType(), 1u);
        QTest::keyClicks(stage.field(), QStringLiteral("nice"));
        stage.emoji(Face);
        QTest::keyClicks(stage.field(), QStringLiteral("!"));
        QCOMPARE(stage.bar->plainText(), QStringLiteral("nice") + Face + QStringLiteral("!"));
        QVERIFY(!stage.field()->isPlaceholderShown());
        QVERIFY(stage.owner.changes >= 6);

        // Return sends and never breaks the line.
        QTest::keyClick(stage.field(), Qt::Key_Return);
        QCOMPARE(stage.owner.posted, QStringList{QStringLiteral("nice") + Face + QStringLiteral("!")});
        QCOMPARE(stage.bar->plainText(), QString());
        QVERIFY(!stage.bar->isFirstResponder());
        QCOMPARE(stage.bar->height(), 44);
        QCOMPARE(stage.owner.ends, 1);

        // The send button sends too, whatever the field holds.
        time.advance(300);
        TestSupport::tapAt(stage.onScreen(stage.bar->sendBtn()));
        QCOMPARE(stage.owner.posted.size(), 2);
        QCOMPARE(stage.owner.posted.last(), QString());
    }

    // One to four lines and not beyond, riding on the keyboard the whole time; the fourth
    // line shows whole; the bar drops back and collapses when editing ends.
    void theBarGrowsToFourLinesOnTheKeyboardAndCollapsesAfter()
    {
        TestSupport::ManualClockScope time;
        Stage stage;
        const double screen = stage.root->height();
        stage.edit(time);
        const double keyboardTop = Keyboard::shared().frame().top();
        QCOMPARE(keyboardTop, screen - Keyboard::PortraitHeight);
        const double oneLine = stage.bar->heightWithLine(1) + 25;
        QCOMPARE(stage.bar->height(), qRound(oneLine));
        QCOMPARE(stage.bar->frame().bottom(), keyboardTop);

        QList<double> heights{stage.bar->frame().height()};
        for (int i = 0; i < 12; ++i) {
            QTest::keyClicks(stage.field(), QStringLiteral("comment text "));
            time.advance(300);
            QCOMPARE(stage.bar->frame().bottom(), keyboardTop);
            if (heights.last() != stage.bar->frame().height()) {
                heights << stage.bar->frame().height();
                // Each new line shows whole, the first one too, with nothing scrolled away.
                TJStickerTextView *field = stage.field();
                const QRect caret = field->cursorRect();
                QVERIFY2(caret.bottom() < field->viewport()->height() && field->verticalScrollBar()->value() == 0,
                         qPrintable(QStringLiteral("%1 lines: caret bottom %2, viewport %3, scrolled %4")
                                        .arg(heights.size()).arg(caret.bottom()).arg(field->viewport()->height())
                                        .arg(field->verticalScrollBar()->value())));
            }
        }
        QList<double> expected;
        for (int lines = 1; lines <= 4; ++lines)
            expected << stage.bar->heightWithLine(lines) + 25;
        QCOMPARE(heights, expected);

        // At four lines the field scrolls, the caret's line stays whole in sight.
        TJStickerTextView *field = stage.field();
        const QRect caret = field->cursorRect();
        QVERIFY2(caret.top() >= 0 && caret.bottom() <= field->viewport()->height(),
                 qPrintable(QStringLiteral("caret %1..%2 in %3").arg(caret.top()).arg(caret.bottom()).arg(field->viewport()->height())));
        // With little text again, the field's one line shows whole too.
        field->setSelectedRange({0, field->textLength()});
        QTest::keyClicks(field, QStringLiteral("a"));
        time.advance(300);
        QCOMPARE(stage.bar->height(), qRound(oneLine));
        QCOMPARE(field->verticalScrollBar()->value(), 0);
        QCOMPARE(stage.bar->frame().bottom(), keyboardTop);

        // A tap elsewhere ends editing: the keyboard goes and the bar collapses at the bottom.
        TestSupport::tapAt(QPoint(100, 100));
        time.advance(300);
        QVERIFY(!stage.bar->isFirstResponder());
        QVERIFY(!Keyboard::shared().isVisible());
        QCOMPARE(stage.bar->geometry(), QRect(0, int(screen) - 44, 375, 44));
        QCOMPARE(stage.owner.ends, 1);
        QCOMPARE(stage.bar->plainText(), QStringLiteral("a"));
    }

    // The emoji button swaps the system keyboard for the emoji keyboard in the keyboard's
    // area and back; the bar rides on whichever shows.
    void theEmojiButtonSwitchesKeyboards()
    {
        TestSupport::ManualClockScope time;
        Stage stage;
        const double screen = stage.root->height();

        // From rest, the button starts editing straight on the emoji keyboard.
        TestSupport::tapAt(stage.onScreen(stage.bar->emojiBtn()));
        time.advance(300);
        QVERIFY(stage.bar->isFirstResponder());
        QCOMPARE(stage.bar->keyboardType(), unsigned(TJInputView::KeyboardEmoji));
        TJStickerKeyboard *emoji = stage.bar->stickerKeyboard();
        QVERIFY(emoji);
        QCOMPARE(Keyboard::shared().inputView(), emoji);
        QVERIFY(emoji->isVisible());
        QCOMPARE(Keyboard::shared().frame().height(), emoji->height());
        QCOMPARE(stage.bar->frame().bottom(), screen - emoji->height());
        QVERIFY(stage.bar->emojiBtn()->image().endsWith(QStringLiteral("/tj_tab_emoji1.png")));

        // Emoji typed from it land in the field; the bar stays on the emoji keyboard.
        TestSupport::tapAt(emoji->mapTo(Screen::main().widget(), QPoint(30, 30)));
        time.advance(300);
        QCOMPARE(stage.bar->plainText().isEmpty(), false);
        QCOMPARE(stage.bar->keyboardType(), unsigned(TJInputView::KeyboardEmoji));

        TestSupport::tapAt(stage.onScreen(stage.bar->emojiBtn()));
        time.advance(300);
        QCOMPARE(stage.bar->keyboardType(), unsigned(TJInputView::KeyboardSystem));
        QCOMPARE(Keyboard::shared().inputView(), nullptr);
        QVERIFY(!emoji->isVisible());
        QCOMPARE(stage.bar->frame().bottom(), screen - Keyboard::PortraitHeight);
        QVERIFY(stage.bar->emojiBtn()->image().endsWith(QStringLiteral("/tj_tab_emoji0.png")));

        TestSupport::tapAt(stage.onScreen(stage.bar->emojiBtn()));
        time.advance(300);
        QCOMPARE(Keyboard::shared().inputView(), emoji);

        // Ending editing from the emoji keyboard hides it and the next edit starts on the system one.
        stage.bar->resignFirstResponder();
        time.advance(300);
        QVERIFY(!Keyboard::shared().isVisible());
        QCOMPARE(stage.bar->frame().bottom(), screen);
        QCOMPARE(stage.bar->height(), 44);
        stage.edit(time);
        QCOMPARE(stage.bar->keyboardType(), unsigned(TJInputView::KeyboardSystem));
        QCOMPARE(Keyboard::shared().inputView(), nullptr);
    }

    void returnWithoutAnOwnerDoesNothingVisible()
    {
        TestSupport::ManualClockScope time;
        Stage stage;
        stage.bar->setDelegate(nullptr);
        stage.edit(time);
        QTest::keyClicks(stage.field(), QStringLiteral("ab"));
        QTest::keyClick(stage.field(), Qt::Key_Return);
        QCOMPARE(stage.bar->plainText(), QStringLiteral("ab"));
        QVERIFY(stage.bar->isFirstResponder());
    }
};

H5HOST_TEST(InputViewTest)
#include "tst_inputview.moc"
