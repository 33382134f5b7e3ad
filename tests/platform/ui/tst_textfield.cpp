/*
 * Exercises a text field's editing life: how focus, Return and taps begin and end it, how a change
 * filter accepts or refuses input, and how secure text is toggled and drawn. Each test builds its
 * own Form, a small window shown on construction, so no state passes between tests. The four that
 * depend on focus call ready() before anything else, so that editing starts only from their own
 * calls. They then send keys and clicks and compare signal counts, text or editing state, while
 * the drawing test measures rendered pixels.
 */
#include "Button.h"
#include "Label.h"
#include "TestRegistry.h"
#include "TextField.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

// One question put to the change filter: the range to be replaced and the text to go in. A length
// of 0 is an insertion, an empty replacement a deletion. The defaulted equality lets a whole list
// of these be compared at once.
struct Change {
    int start;
    int length;
    QString replacement;
    bool operator==(const Change &) const = default;
};

// A form as the sign-in pages have: two fields, a title label and a button.
struct Form {
    // Declared first because the children below take its address as their parent; it also deletes
    // them when the Form goes, so the raw pointers need no cleanup.
    QWidget view;
    TextField *phone = new TextField(&view);
    TextField *code = new TextField(&view);
    Label *title = new Label(QStringLiteral("手机登录"), &view);
    Button *send = new Button(&view);

    Form()
    {
        view.resize(300, 200);
        title->setGeometry(0, 0, 300, 40);
        phone->setGeometry(10, 50, 200, 30);
        code->setGeometry(10, 90, 200, 30);
        send->setGeometry(220, 90, 70, 30);
        phone->setNextField(code);
        view.show();
        view.activateWindow();
    }

    // Qt focuses the first field of a new window; a test starts with none editing.
    bool ready()
    {
        // Focus is given only in an active window, so without this wait the later checks on focus
        // and editing could fail by timing alone.
        if (!QTest::qWaitForWindowActive(&view))
            return false;
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        return !phone->isEditing() && !code->isEditing();
    }
};

} // namespace

class TextFieldTest : public QObject
{
    Q_OBJECT
private slots:
    void returnMovesOnAndEditingBeginsAndEndsOnce()
    {
        Form form;
        QVERIFY(form.ready());
        // The spies are attached after ready(), so focus gained and cleared while the window
        // opened is not counted.
        QSignalSpy phoneBegan(form.phone, &TextField::didBeginEditing);
        QSignalSpy phoneEnded(form.phone, &TextField::didEndEditing);
        QSignalSpy codeBegan(form.code, &TextField::didBeginEditing);
        QSignalSpy codeEnded(form.code, &TextField::didEndEditing);

        QVERIFY(form.phone->becomeFirstResponder());
        // Asking again while the field is already editing must succeed without a second begin
        // signal.
        QVERIFY(form.phone->becomeFirstResponder());
        QCOMPARE(phoneBegan.count(), 1);
        QTest::keyClicks(form.phone, QStringLiteral("138"));
        QTest::keyClick(form.phone, Qt::Key_Return);
        QVERIFY(form.code->hasFocus());
        QCOMPARE(phoneEnded.count(), 1);
        QCOMPARE(codeBegan.count(), 1);

        // The last field's return ends editing.
        QTest::keyClick(form.code, Qt::Key_Return);
        QVERIFY(!form.code->hasFocus());
        QVERIFY(!form.code->isEditing());
        QCOMPARE(codeEnded.count(), 1);
        QCOMPARE(form.phone->text(), QStringLiteral("138"));
    }

    void aTapOnTheBackgroundEndsEditingButAButtonTapDoesNot()
    {
        Form form;
        QVERIFY(form.ready());
        form.phone->becomeFirstResponder();
        // The button's click must leave the phone field editing, which the background click
        // further down then ends.
        QTest::mouseClick(form.send, Qt::LeftButton);
        QVERIFY(form.phone->isEditing());
        // The title label lets touches through to the form's background.
        QTest::mouseClick(&form.view, Qt::LeftButton, {}, QPoint(150, 20));
        QVERIFY(!form.phone->isEditing());
        QVERIFY(!form.phone->hasFocus());

        form.code->becomeFirstResponder();
        QVERIFY(form.code->isEditing());
        TextField::endEditing(&form.view);
        QVERIFY(!form.code->isEditing());
        form.phone->setEndsEditingOnTapOutside(false);
        form.phone->becomeFirstResponder();
        QTest::mouseClick(&form.view, Qt::LeftButton, {}, QPoint(150, 20));
        QVERIFY(form.phone->isEditing());
    }

    void theFilterSeesEachChangeAndMayRefuseIt()
    {
        Form form;
        QVERIFY(form.ready());
        QList<Change> asked;
        form.phone->setShouldChange([&asked](const QString &, int start, int length, const QString &replacement) {
            asked.append({start, length, replacement});
            return replacement != QStringLiteral("x");
        });
        form.phone->setText(QStringLiteral("1234")); // set in code: not asked
        form.phone->becomeFirstResponder();
        form.phone->setCursorPosition(2);
        QTest::keyClick(form.phone, Qt::Key_9);
        form.phone->setSelection(1, 2);
        QTest::keyClick(form.phone, Qt::Key_X);
        QTest::keyClick(form.phone, Qt::Key_End);
        QTest::keyClick(form.phone, Qt::Key_Backspace);
        // Traced: 9 typed at position 2 turns 1234 into 12934; x over the two characters from
        // position 1 is refused, so the text stays; Backspace at the end removes the one character
        // at position 4, leaving 1293.
        QCOMPARE(asked, (QList<Change>{{2, 0, "9"}, {1, 2, "x"}, {4, 1, ""}}));
        QCOMPARE(form.phone->text(), QStringLiteral("1293"));
    }

    void digitsOnlyWithALengthCap()
    {
        Form form;
        QVERIFY(form.ready());
        form.phone->setShouldChange(TextField::all({TextField::digitsOnly(), TextField::maxLength(11)}));
        form.phone->becomeFirstResponder();
        // The letter is refused, leaving 13 digits; the first 11 fill the cap and the final 99 is
        // refused.
        QTest::keyClicks(form.phone, QStringLiteral("138a0013800099"));
        QCOMPARE(form.phone->text(), QStringLiteral("13800138000"));
        // Replacing a selection counts what it removes; deleting is always allowed.
        form.phone->selectAll();
        // The first key replaces all 11 characters, so the result is 11 - 11 + 1 = 1 long and
        // passes the cap.
        QTest::keyClicks(form.phone, QStringLiteral("12"));
        QCOMPARE(form.phone->text(), QStringLiteral("12"));
        // Text set in code skips the filter, so it can stand at 15, over the cap. Backspace to 14
        // is still over 11 yet allowed, while adding a digit is not.
        form.phone->setText(QStringLiteral("123456789012345"));
        form.phone->end(false);
        QTest::keyClick(form.phone, Qt::Key_Backspace);
        QCOMPARE(form.phone->text(), QStringLiteral("12345678901234"));
        QTest::keyClick(form.phone, Qt::Key_5);
        QCOMPARE(form.phone->text(), QStringLiteral("12345678901234"));
    }

    void theEyeButtonShowsTheSecureTextWhileSelected()
    {
        Form form;
        form.code->setSecureTextEntry(true);
        // The send button stands in for the eye button here; its selected state and the field's
        // secure state must stay opposite.
        form.code->setSecureToggle(form.send);
        QVERIFY(form.code->isSecureTextEntry());
        QTest::mouseClick(form.send, Qt::LeftButton);
        QVERIFY(form.send->isSelected());
        QVERIFY(!form.code->isSecureTextEntry());
        QTest::mouseClick(form.send, Qt::LeftButton);
        QVERIFY(!form.send->isSelected());
        QVERIFY(form.code->isSecureTextEntry());
    }

    // Password dots take a letter's room, not a Chinese character's.
    void passwordDotsAreTheSizeOfLetters()
    {
        Form form;
        QFont font;
        // The size is fixed in pixels because the limits below are worked out from 16.
        font.setPixelSize(16);
        form.code->setFont(font);
        form.code->setSecureTextEntry(true);
        form.code->setText(QStringLiteral("12345678"));
        QImage shot(form.code->size(), QImage::Format_ARGB32);
        shot.fill(Qt::white);
        form.code->render(&shot);
        // The bounds start inside out, so a render with no dark pixel leaves right below left and
        // fails the check instead of passing as tiny dots.
        int left = shot.width(), right = -1, top = shot.height(), bottom = -1;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) < 128) {
                    left = qMin(left, x), right = qMax(right, x);
                    top = qMin(top, y), bottom = qMax(bottom, y);
                }
        QVERIFY(right > left);
        // Width of the ink shared among the eight dots. At 16 pixels a character they would span
        // about 128, while the limit of 9.6 a dot allows 76.8.
        const double perDot = (right - left + 1) / 8.0;
        QVERIFY2(perDot <= 0.6 * 16, qPrintable(QStringLiteral("%1 px a dot").arg(perDot)));
        QVERIFY2(bottom - top + 1 <= 8, qPrintable(QStringLiteral("dots %1 px high").arg(bottom - top + 1)));
    }
};

H5HOST_TEST(TextFieldTest)
#include "tst_textfield.moc"
