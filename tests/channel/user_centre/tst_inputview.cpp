/*
 * Drives a comment input bar on a simulated screen with taps, key events and input method commits,
 * then checks its text, height, position, keyboard and delegate calls. Most tests open a manual
 * clock and then a Stage, which docks the bar and wires it to a recording Owner. Time passes only
 * through advance(), so a test moves the clock after a tap or an edit before it reads settled
 * positions. The keyboard and the animator are reached through static calls and outlive a Stage,
 * so cleanup() resets them between tests. Text offsets are UTF-16 units throughout, which makes
 * one emoji at least two long.
 */
#include "Animator.h"
#include "Font.h"
#include "Keyboard.h"
#include "Label.h"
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

#include "NSAttributedStringZRAddition.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTest>

namespace {

// The comment screens' use of the bar: on send they take the plain text and clear the field.
struct Owner : TJInputViewDelegate {
    // One entry per send, in order. An empty string counts as an entry, so a send from an empty
    // field can be told from no send.
    QStringList posted;
    int changes = 0;
    int ends = 0;
    void inputViewDidClickSendButton(TJInputView *bar) override
    {
        // The text has to be read before the field is cleared, or an empty string would be
        // recorded.
        posted << bar->plainText();
        bar->clearText();
    }
    void inputViewDidChange(TJInputView *) override { ++changes; }
    void inputViewDidEndEditing(TJInputView *) override { ++ends; }
};

// A single code point above U+FFFF, so it takes a surrogate pair: Face.size() is 2, and a caret
// behind "a" plus Face stands at 3.
const QString Face = QString::fromUcs4(U"\U0001F620");

// A portrait screen whose root view holds the bar at its bottom.
struct Stage {
    // Members initialise in declaration order, so root has to stay above bar, which receives it as
    // a constructor argument.
    QWidget *root = TestSupport::showRootView(QSize(375, 667));
    TJInputView *bar = new TJInputView(root);
    // The destructor body runs before members are destroyed, so owner is still alive while
    // resetRootView() runs and can take a late delegate call.
    Owner owner;

    Stage()
    {
        bar->setDelegate(&owner);
        // At rest the bar fits 44, so on a 667 high root it starts at y = 623 and ends at the
        // bottom edge.
        bar->setFrame(QRectF(0, root->height() - bar->heightThatFits(), root->width(), bar->heightThatFits()));
        bar->show();
    }
    ~Stage() { TestSupport::resetRootView(); }

    TJStickerTextView *field() const { return bar->textView(); }
    // Taps are given in the main screen widget's coordinates. The position is worked out at the
    // moment of the call, so a bar that is still moving should settle first.
    QPoint onScreen(QWidget *view) const { return view->mapTo(Screen::main().widget(), view->rect().center()); }
    // Starts editing the way a user does, by a tap in the middle of the field, then lets the
    // keyboard's rise finish. The clock is the caller's, so one scope governs the whole test.
    void edit(TestSupport::ManualClockScope &time)
    {
        TestSupport::tapAt(onScreen(field()));
        time.advance(300);
    }
    // Calls the bar's keyboard delegate method directly, with no sender, so the emoji keyboard
    // need not be on show.
    void emoji(const QString &image) { bar->stickerKeyboardDidClickEmoji(nullptr, {image, QString()}); }
    void deleteKey() { bar->stickerKeyboardDidClickDeleteButton(nullptr); }
    // Text the input method commits, the way CJK text arrives.
    void commit(const QString &text)
    {
        // The event carries no preedit text, only the commit. sendEvent() delivers it before
        // returning, so the text can be checked straight after.
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(field(), &event);
    }
};

} // namespace

// Qt Test runs the private slots as separate tests. A slot whose name ends in _data only supplies
// rows, and its namesake runs once per row with a fresh Stage.
class InputViewTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test and each data row, failed ones too. By then the local Stage is gone, so
    // what remains to reset is the state shared between tests.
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
        // The plain 1 is the system keyboard: theEmojiButtonSwitchesKeyboards() reaches the same
        // state through edit() and expects KeyboardSystem there.
        QCOMPARE(stage.bar->keyboardType(), 1u);
        QTest::keyClicks(stage.field(), QStringLiteral("nice"));
        stage.emoji(Face);
        QTest::keyClicks(stage.field(), QStringLiteral("!"));
        QCOMPARE(stage.bar->plainText(), QStringLiteral("nice") + Face + QStringLiteral("!"));
        QVERIFY(!stage.field()->isPlaceholderShown());
        // Four letters, one emoji and one "!" make six edits. The check is a lower bound, so extra
        // change reports for one edit are allowed.
        QVERIFY(stage.owner.changes >= 6);

        // Return sends and never breaks the line.
        QTest::keyClick(stage.field(), Qt::Key_Return);
        // The field is empty afterwards because Owner clears it in its send callback. The height
        // is checked before the clock moves, so the bar must already measure 44 by then.
        QCOMPARE(stage.owner.posted, QStringList{QStringLiteral("nice") + Face + QStringLiteral("!")});
        QCOMPARE(stage.bar->plainText(), QString());
        QVERIFY(!stage.bar->isFirstResponder());
        QCOMPARE(stage.bar->height(), 44);
        QCOMPARE(stage.owner.ends, 1);

        // The send button sends too, whatever the field holds.
        time.advance(300);
        // The clock was advanced first so the button is mapped from its resting place. This second
        // post is an empty string, where Return on an empty field posts nothing.
        TestSupport::tapAt(stage.onScreen(stage.bar->sendBtn()));
        QCOMPARE(stage.owner.posted.size(), 2);
        QCOMPARE(stage.owner.posted.last(), QString());
    }

    // Editing an empty field, on either keyboard, the placeholder stands on the line the first
    // typed word takes, just right of the caret rather than under it.
    void thePlaceholderStandsOnTheTypedLine_data()
    {
        // The flag picks the way into editing: false taps the field, true taps the emoji button
        // without touching the field first.
        QTest::addColumn<bool>("emojiKeyboard");
        QTest::newRow("system keyboard") << false;
        QTest::newRow("emoji keyboard") << true;
    }
    void thePlaceholderStandsOnTheTypedLine()
    {
        QFETCH(bool, emojiKeyboard);
        TestSupport::ManualClockScope time;
        Stage stage;
        if (emojiKeyboard)
            TestSupport::tapAt(stage.onScreen(stage.bar->emojiBtn()));
        else
            TestSupport::tapAt(stage.onScreen(stage.field()));
        time.advance(300);
        QVERIFY(stage.bar->isFirstResponder());
        QVERIFY(stage.field()->isPlaceholderShown());
        // Both rectangles are taken while the field is still empty, since the first commit hides
        // the placeholder and moves the caret. cursorRect() is in viewport coordinates and
        // geometry() in those of the label's parent, so comparing them relies on a common origin.
        const QRect placeholder = stage.field()->placeholderLabel()->geometry();
        const QRect emptyCaret = stage.field()->cursorRect();
        QVERIFY2(placeholder.left() > emptyCaret.right(),
                 qPrintable(QStringLiteral("placeholder from %1, caret to %2").arg(placeholder.left()).arg(emptyCaret.right())));

        stage.commit(QStringLiteral("好"));
        QVERIFY(!stage.field()->isPlaceholderShown());
        // A cursor built from the document alone stands at position 0, so this measures the start
        // of the typed line, not the caret behind the new character. Equal tops mean the line
        // doesn't jump when the first word replaces the placeholder.
        const QRect typedStart = stage.field()->cursorRect(QTextCursor(stage.field()->document()));
        QCOMPARE(placeholder.top(), typedStart.top());
        QCOMPARE(emptyCaret.top(), typedStart.top());
    }

    // The field draws an emoji in colour, from the family its key on the emoji keyboard uses,
    // and the text around it in the system's family.
    void emojiInTheFieldAreDrawnAsOnTheirKeys()
    {
        // Without the family Qt would substitute another font, and the comparisons below would say
        // nothing about the field.
        if (!QFontDatabase::hasFamily(QString::fromLatin1(Font::EmojiFamily)))
            QSKIP("no colour emoji family installed");
        TestSupport::ManualClockScope time;
        Stage stage;
        stage.edit(time);
        QTest::keyClicks(stage.field(), QStringLiteral("ok"));
        stage.emoji(Face);
        stage.commit(QStringLiteral("好"));
        QTextDocument *document = stage.field()->document();
        // Asking for the size makes the document finish its layout, which Qt otherwise does
        // lazily. Without lines in the layout there would be no glyph runs to inspect.
        document->documentLayout()->documentSize();
        QTextLayout *layout = document->begin().layout();
        QVERIFY(layout);
        // Returns the family that really draws the first glyphs of a range, after font fallback.
        // With no runs it gives an empty string, so a comparison fails instead of reading from an
        // empty list.
        const auto familyAt = [layout](int from, int length) {
            const QList<QGlyphRun> runs = layout->glyphRuns(from, length);
            return runs.isEmpty() ? QString() : runs.first().rawFont().familyName();
        };
        const QString key = QRawFont::fromFont(Font::emojiFontOfSize(16)).familyName();
        QCOMPARE(key, QString::fromLatin1(Font::EmojiFamily));
        // "ok" fills units 0 and 1, the emoji 2 and 3, and the Chinese character unit 4, so the
        // ranges start at 2, 0 and 2 + 2 = 4.
        QCOMPARE(familyAt(2, Face.size()), key);
        QCOMPARE(familyAt(0, 2), QString::fromLatin1(Font::FallbackFamily));
        QCOMPARE(familyAt(2 + Face.size(), 1), QString::fromLatin1(Font::FallbackFamily));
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
        // The system keyboard takes no room on this screen: its top equals the screen's height, so
        // riding on it means standing at the bottom edge.
        QCOMPARE(keyboardTop, screen);
        const double oneLine = stage.bar->heightWithLine(1) + 25;
        // height() is a whole number of pixels while heightWithLine() is fractional, hence the
        // rounding. The comparisons through frame() further down use the unrounded value.
        QCOMPARE(stage.bar->height(), qRound(oneLine));
        QCOMPARE(stage.bar->frame().bottom(), keyboardTop);

        // Collects the settled heights, adding one only when it differs from the last. Growing
        // must give exactly four entries; a fifth line's height or a brief shrink would add
        // another and break the final comparison.
        QList<double> heights{stage.bar->frame().height()};
        for (int i = 0; i < 12; ++i) {
            // A round adds 8 characters by key events and 3 by an input method commit, 132 after
            // twelve rounds. Both routes into the field must resize the bar.
            QTest::keyClicks(stage.field(), QStringLiteral("comment "));
            stage.commit(QStringLiteral("评论 "));
            time.advance(300);
            QCOMPARE(stage.bar->frame().bottom(), keyboardTop);
            if (heights.last() != stage.bar->frame().height()) {
                heights << stage.bar->frame().height();
                // Each new line shows whole, the first one too, with nothing scrolled away.
                TJStickerTextView *field = stage.field();
                const QRect caret = field->cursorRect();
                // QRect::bottom() is the last row inside the rectangle, so a wholly visible caret
                // has a bottom strictly below the viewport's height. The scroll value must also be
                // 0, as a scrolled field could show the caret while hiding the first line.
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
        // Typing over the full selection replaces it, so the text falls from four lines to one in
        // a single edit. The scroll offset gained at four lines has to return to 0, or the
        // remaining line would be cut off.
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
        // For a 667 high screen this is y = 623, the place the bar had before editing. The text
        // outlives the collapse, because only sending makes Owner clear it.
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
        // keyboardType() yields an unsigned number, so the enumerator is cast to give QCOMPARE the
        // same type on both sides.
        QCOMPARE(stage.bar->keyboardType(), unsigned(TJInputView::KeyboardEmoji));
        TJStickerKeyboard *emoji = stage.bar->stickerKeyboard();
        QVERIFY(emoji);
        // The shared keyboard hosts the bar's own emoji view and takes that view's height, so the
        // bar's bottom lies exactly that far above the screen's end.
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
        // A null input view stands for the system keyboard. With that one taking no height here,
        // the bar returns to the bottom of the screen while still being edited.
        QCOMPARE(Keyboard::shared().inputView(), nullptr);
        QVERIFY(!emoji->isVisible());
        QCOMPARE(stage.bar->frame().bottom(), screen);
        QVERIFY(stage.bar->emojiBtn()->image().endsWith(QStringLiteral("/tj_tab_emoji0.png")));

        TestSupport::tapAt(stage.onScreen(stage.bar->emojiBtn()));
        time.advance(300);
        // The third tap must bring back the very keyboard object seen earlier, not a new one.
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

    // The emoji keyboard's delete key takes one whole emoji, one character or the selection.
    void deleteKeyRemovesWholeEmoji_data()
    {
        // location and length give the selection before the delete, with length 0 for a bare
        // caret; left and caret are the text and caret position expected after it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("location");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("caret");
        // A flag is two regional indicators of two units each, so cn and us are 4 long. The toned
        // thumb is also 4, and the heart with its variation selector is 2, both units being in the
        // basic plane.
        const QString cn = QString::fromUcs4(U"\U0001F1E8\U0001F1F3");
        const QString us = QString::fromUcs4(U"\U0001F1FA\U0001F1F8");
        const QString thumbTone = QString::fromUcs4(U"\U0001F44D\U0001F3FD");
        const QString heart = QString::fromUcs4(U"\u2764\uFE0F");
        const QString script = QString::fromUcs4(U"\U0001D49C");
        QTest::newRow("letter") << QStringLiteral("ab") << 2 << 0 << QStringLiteral("a") << 1;
        QTest::newRow("surrogate pair") << QStringLiteral("ab") + Face << 4 << 0 << QStringLiteral("ab") << 2;
        // The character is a surrogate pair but no emoji. It must still go whole, as removing one
        // unit would leave a lone surrogate.
        QTest::newRow("pair outside the emoji blocks") << QStringLiteral("a") + script << 3 << 0 << QStringLiteral("a") << 1;
        QTest::newRow("flag") << QStringLiteral("a") + cn << 5 << 0 << QStringLiteral("a") << 1;
        // Four regional indicators stand in a row with the caret at 8. Only the last pair may go,
        // leaving 4 units; treating the whole run as one emoji would empty the field.
        QTest::newRow("second of two flags") << cn + us << 8 << 0 << cn << 4;
        // With the caret between the flags at 4, the pair before it goes and the one after it
        // stays whole, now starting at 0.
        QTest::newRow("first of two flags") << cn + us << 4 << 0 << us << 0;
        QTest::newRow("skin tone") << QStringLiteral("a") + thumbTone << 5 << 0 << QStringLiteral("a") << 1;
        QTest::newRow("presentation selector") << heart + QStringLiteral("x") << 2 << 0 << QStringLiteral("x") << 0;
        QTest::newRow("mid-text") << QStringLiteral("a") + Face + QStringLiteral("b") << 3 << 0 << QStringLiteral("ab") << 1;
        QTest::newRow("at the start") << QStringLiteral("ab") << 0 << 0 << QStringLiteral("ab") << 0;
        // The range covers units 1 to 3, the emoji's two and the "b", so "a" and "c" remain with
        // the caret between them.
        QTest::newRow("selection") << QStringLiteral("a") + Face + QStringLiteral("bc") << 1 << 3 << QStringLiteral("ac") << 1;
        QTest::newRow("everything") << Face + Face << 0 << 4 << QString() << 0;
    }
    void deleteKeyRemovesWholeEmoji()
    {
        QFETCH(QString, text);
        QFETCH(int, location);
        QFETCH(int, length);
        QFETCH(QString, left);
        QFETCH(int, caret);
        TestSupport::ManualClockScope time;
        Stage stage;
        stage.edit(time);
        // The text goes in before the selection, because the row's offsets refer to this text.
        stage.field()->setText(text);
        stage.field()->setSelectedRange({location, length});
        stage.deleteKey();
        QCOMPARE(stage.bar->plainText(), left);
        QCOMPARE(stage.field()->selectedRange().location, caret);
        QCOMPARE(stage.field()->selectedRange().length, 0);
        // The placeholder must follow deletions as well as typing. Of the rows, only "everything"
        // leaves an empty field and so expects it.
        QCOMPARE(stage.field()->isPlaceholderShown(), left.isEmpty());
    }

    // Cut and copy put the plain text on the pasteboard and nothing richer.
    void cutAndCopyPutPlainText()
    {
        TestSupport::ManualClockScope time;
        Stage stage;
        stage.edit(time);
        QTest::keyClicks(stage.field(), QStringLiteral("go"));
        stage.emoji(Face);
        QTest::keyClicks(stage.field(), QStringLiteral("!"));
        const QString all = QStringLiteral("go") + Face + QStringLiteral("!");

        // In "go", emoji, "!" the "o" is unit 1 and the emoji units 2 and 3, so three units select
        // "o" and the whole emoji.
        stage.field()->setSelectedRange({1, 3});
        QTest::keySequence(stage.field(), QKeySequence::Copy);
        QCOMPARE(Pasteboard::generalPasteboard().string(), QStringLiteral("o") + Face);
        // A QTextEdit normally offers its selection as HTML too, so the pasteboard is checked for
        // its formats as well as its string.
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());
        QCOMPARE(stage.bar->plainText(), all);

        // Taken just before the cut, so that removing five units must be reported as one change,
        // not one per character.
        const int changes = stage.owner.changes;
        stage.field()->setSelectedRange({0, stage.field()->textLength()});
        QTest::keySequence(stage.field(), QKeySequence::Cut);
        QCOMPARE(Pasteboard::generalPasteboard().string(), all);
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());
        QCOMPARE(stage.bar->plainText(), QString());
        QVERIFY(stage.field()->isPlaceholderShown());
        QCOMPARE(stage.owner.changes, changes + 1);

        // Pasting it back brings the same plain text; pasting rich text brings only its text.
        QTest::keySequence(stage.field(), QKeySequence::Paste);
        QCOMPARE(stage.bar->plainText(), all);
        auto *rich = new QMimeData;
        rich->setHtml(QStringLiteral("<b>bold</b><img src=\"x.png\">"));
        rich->setText(QStringLiteral("bold"));
        // The clipboard takes ownership of the mime data, so the test must not delete it. The
        // caret stands behind the text pasted before, which is why "bold" lands at the end.
        QGuiApplication::clipboard()->setMimeData(rich);
        QTest::keySequence(stage.field(), QKeySequence::Paste);
        QCOMPARE(stage.bar->plainText(), all + QStringLiteral("bold"));
        // The plain text alone would not prove the image was dropped, so the document's own HTML
        // is searched for it.
        QVERIFY(!stage.field()->toHtml().contains(QStringLiteral("<img")));
    }

    // Runs tagged with the text they stand for read as that text, each on its own even side
    // by side; ranges past the end read to the end.
    void taggedRunsReadAsTheirText()
    {
        QTextDocument document;
        document.setPlainText(QStringLiteral("a") + Face + Face + QStringLiteral("b"));
        using namespace NSAttributedStringZRAddition;
        // Works on a bare document, with no bar. "a" is unit 0, the emoji are 1 to 2 and 3 to 4,
        // and "b" is 5, so the two tagged ranges touch without overlapping.
        zr_setTextBackedString(&document, ZRTextBackedString::stringWithString(QStringLiteral("[angry]")), {1, 2});
        zr_setTextBackedString(&document, ZRTextBackedString::stringWithString(QStringLiteral("[smile]")), {3, 2});
        QCOMPARE(zr_plainTextForRange(&document, zr_rangeOfAll(&document)), QStringLiteral("a[angry][smile]b"));
        QCOMPARE(zr_plainTextForRange(&document, {3, 100}), QStringLiteral("[smile]b"));
        // A start past the end and a zero length both read as an empty string, the latter even
        // inside a tagged run. A NotFound location gives no value at all, so callers can tell it
        // from empty text.
        QCOMPARE(zr_plainTextForRange(&document, {100, 2}), QString());
        QCOMPARE(zr_plainTextForRange(&document, {2, 0}), QString());
        QCOMPARE(zr_plainTextForRange(&document, {TextRange::NotFound, 1}), std::nullopt);
        // Passing no value removes the tag. Units 0 to 2 hold "a" and the first emoji, which reads
        // as itself again, while the second keeps its tag because its run starts at 3.
        zr_setTextBackedString(&document, std::nullopt, {0, 3});
        QCOMPARE(zr_plainTextForRange(&document, zr_rangeOfAll(&document)), QStringLiteral("a") + Face + QStringLiteral("[smile]b"));
    }

    // A bar nobody docked yet edits, counts its height and ignores the keyboard.
    void aBarWithoutASuperviewStaysPut()
    {
        TestSupport::ManualClockScope time;
        TJInputView bar(QRectF(0, 0, 375, 44));
        Owner owner;
        bar.setDelegate(&owner);
        QCOMPARE(bar.heightThatFits(), 44.0);
        QVERIFY(bar.textView()->becomeFirstResponder());
        time.advance(300);
        // Editing has begun, yet the frame is untouched: with no superview there is nothing to
        // place the bar in. heightThatFits() still follows the editing state, as checked below.
        QCOMPARE(bar.frame(), QRectF(0, 0, 375, 44));
        QTest::keyClicks(bar.textView(), QStringLiteral("hi"));
        bar.stickerKeyboardDidClickEmoji(nullptr, {Face, QString()});
        QCOMPARE(bar.plainText(), QStringLiteral("hi") + Face);
        QCOMPARE(bar.heightThatFits(), bar.heightWithLine(1) + 25);
        bar.toggleKeyboardDidClick();
        QCOMPARE(bar.keyboardType(), unsigned(TJInputView::KeyboardEmoji));
        // The emoji keyboard's send button takes the same path as the bar's other ways to send:
        // the owner gets the text, and editing ends.
        bar.stickerKeyboardDidClickSendButton(nullptr);
        QCOMPARE(owner.posted, QStringList{QStringLiteral("hi") + Face});
        QVERIFY(!bar.isFirstResponder());
        time.advance(300);
        QCOMPARE(bar.height(), 44);
    }

    // The emoji button takes taps a little outside it that land on the bar itself, and no
    // farther.
    void theEmojiButtonTakesTapsJustOutsideIt()
    {
        TestSupport::ManualClockScope time;
        Stage stage;
        ZRButton *button = stage.bar->emojiBtn();
        // A negative dx counts from the button's left edge, any other from its right edge; dy
        // counts from its top.
        const auto outside = [&](int dx, int dy) {
            return button->mapTo(Screen::main().widget(), QPoint(dx < 0 ? dx : button->width() + dx, dy));
        };
        // A tap 14 above the button must start nothing, while the ones 5 to its left and 8 above
        // it each switch keyboards. The upward reach therefore ends somewhere between 8 and 14.
        TestSupport::tapAt(button->mapTo(Screen::main().widget(), QPoint(12, -14)));
        time.advance(300);
        QVERIFY(!stage.bar->isFirstResponder());
        TestSupport::tapAt(outside(-5, 12));
        time.advance(300);
        QCOMPARE(stage.bar->keyboardType(), unsigned(TJInputView::KeyboardEmoji));
        QVERIFY(stage.bar->isFirstResponder());
        TestSupport::tapAt(button->mapTo(Screen::main().widget(), QPoint(12, -8)));
        time.advance(300);
        QCOMPARE(stage.bar->keyboardType(), unsigned(TJInputView::KeyboardSystem));
        QCOMPARE(stage.owner.posted, QStringList());
    }

    // Return sends only while the field holds text; on an empty field it does nothing.
    void returnSendsOnlyText()
    {
        TestSupport::ManualClockScope time;
        Stage stage;
        stage.edit(time);
        // The bar stays first responder here, so an accidental Return doesn't close the keyboard.
        QTest::keyClick(stage.field(), Qt::Key_Return);
        QCOMPARE(stage.owner.posted, QStringList());
        QVERIFY(stage.bar->isFirstResponder());
        QCOMPARE(stage.bar->plainText(), QString());
        stage.emoji(Face);
        QTest::keyClick(stage.field(), Qt::Key_Return);
        QCOMPARE(stage.owner.posted, QStringList{Face});
    }

    // Typing while the keyboard still rises: the bar ends on the keyboard all the same.
    void typingDuringTheKeyboardsRiseEndsOnTheKeyboard()
    {
        TestSupport::ManualClockScope time;
        Stage stage;
        TestSupport::tapAt(stage.onScreen(stage.field()));
        // 100 is short of the 300 the other tests wait, so the letter arrives mid-rise, and the
        // commit follows at 160. Both edits can resize the bar while it is still moving, and its
        // final place must come from the keyboard's settled frame.
        time.advance(100);
        QTest::keyClicks(stage.field(), QStringLiteral("a"));
        time.advance(60);
        stage.commit(QStringLiteral("评"));
        time.advance(500);
        QCOMPARE(stage.bar->frame().bottom(), Keyboard::shared().frame().top());
        QCOMPARE(stage.bar->height(), qRound(stage.bar->heightWithLine(1) + 25));
    }

    // Clearing the field after a send is the owner's doing. With no delegate the text stays and
    // editing goes on, so nothing typed is lost.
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

// A Q_OBJECT class defined in a .cpp file needs its moc output included after the class, or its
// meta-object code would be missing at link time.
H5HOST_TEST(InputViewTest)
#include "tst_inputview.moc"
