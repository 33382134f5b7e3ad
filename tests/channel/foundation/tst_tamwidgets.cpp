/*
 * Checks how toasts look, where they stand and how long they stay, and with them the choice of the
 * top window, a label one row tall and a button with its image over its title. The toast tests set
 * a screen size where it matters, show a message over a View and read the box and its Label back,
 * mostly through onlyToastIn() or TamMessage::toastsFor(). Expected places follow from a scale, an
 * inset of 10 points and the rule of two thirds of the free height. Screen and Animator are shared
 * by the process, so cleanup() resets both. Tests of fading run on a manual clock.
 */
#include "Animator.h"
#include "AttributedText.h"
#include "Button.h"
#include "Label.h"
#include "PointScale.h"
#include "Screen.h"
#include "StatusToast.h"
#include "StatusToastView.h"
#include "TJShowLabel.h"
#include "TamImageTitleBtn.h"
#include "TamMessage.h"
#include "TextBlock.h"
#include "TextField.h"
#include "TamWindowManager.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "View.h"
#include "ViewController.h"
#include "Window.h"

#include <QTest>
#include <QtMath>

namespace {
// Knows a toast by its shape, a direct child that itself holds a Label as a direct child, so plain
// Label rows and text fields beside it are not taken for one. Gives null for no toast and also for
// two or more, so a caller's QVERIFY on the result also proves that there is exactly one.
View *onlyToastIn(QWidget *view)
{
    QList<View *> boxes;
    for (View *box : view->findChildren<View *>(Qt::FindDirectChildrenOnly)) {
        if (box->findChild<Label *>(QString(), Qt::FindDirectChildrenOnly))
            boxes.append(box);
    }
    return boxes.size() == 1 ? boxes.first() : nullptr;
}
} // namespace

class TamWidgetsTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and after each data row, so a screen size or a
    // running fade of one row does not reach the next.
    void cleanup()
    {
        Animator::resetForTesting();
        Screen::resetForTesting();
    }

    // The program has one toast, whichever layer speaks: the status toast of the core and the
    // props SDK wears the channel toast's box, rim, shadow and type, at each size.
    void theStatusToastWearsTheChannelToastsLook_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1334x750") << QSize(1334, 750);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void theStatusToastWearsTheChannelToastsLook()
    {
        QFETCH(QSize, screen);
        // With the clock held still, neither toast ages while the two are compared.
        TestSupport::ManualClockScope time;
        Screen::main().setSize(screen);
        View view;
        view.resize(screen);
        TamMessage::showMessage(QStringLiteral("登录成功"), &view);
        View *channel = onlyToastIn(&view);
        QVERIFY(channel);
        StatusToastView::install();
        StatusToast::core().show(QStringLiteral("区服ID为空"));
        // The status box is looked up after the pending events have run, since show() goes through
        // the core and not straight to the view.
        TestSupport::drainEvents();
        StatusToastView *status = StatusToastView::current();
        QVERIFY(status);
        QCOMPARE(status->backgroundColor(), channel->backgroundColor());
        QCOMPARE(status->cornerRadius(), channel->cornerRadius());
        QCOMPARE(status->borderWidth(), channel->borderWidth());
        QCOMPARE(status->borderColor(), channel->borderColor());
        // Checked before the comparison, because two boxes without a shadow would compare equal as
        // well.
        QVERIFY(channel->shadow().isVisible());
        QCOMPARE(status->shadow(), channel->shadow());
        const QFont text = channel->findChild<Label *>()->font();
        QCOMPARE(status->font().pixelSize(), text.pixelSize());
        QCOMPARE(status->font().bold(), text.bold());
        QCOMPARE(status->textColor(), QColor(Qt::white));
        // One place too: both boxes are as tall for one line and stand at the same height.
        QVERIFY(qAbs(status->height() - channel->height()) <= 1);
        // One pixel of play is left for rounding, here and in the height above.
        QVERIFY(qAbs(status->y() - channel->y()) <= 1);
    }

    // At the default size and in a larger window, where it grows as the screens in points do.
    void toastFitsItsTextInTheLowerThird_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wraps");
        QTest::addColumn<QSize>("screen");
        const QString longText("网络连接失败，请检查您的网络设置后再重新尝试登录，如果问题依旧存在请联系客服");
        QTest::newRow("short") << QString("登录成功") << false << QSize(375, 667);
        QTest::newRow("long") << longText << true << QSize(375, 667);
        // Three characters over one line's room.
        QTest::newRow("a little over a line") << longText.left(23) << true << QSize(375, 667);
        QTest::newRow("empty") << QString("") << false << QSize(375, 667);
        QTest::newRow("short, 1920x1080") << QString("登录成功") << false << QSize(1920, 1080);
        QTest::newRow("long, 1080x1920") << longText + longText << true << QSize(1080, 1920);
    }
    void toastFitsItsTextInTheLowerThird()
    {
        QFETCH(QString, text);
        QFETCH(bool, wraps);
        QFETCH(QSize, screen);
        Screen::main().setSize(screen);
        // The scale is the shorter side over 750, but never under 1. 375x667 gives 0.5 and so 1,
        // with 16 pixel text and an inset of 10; 1920x1080 and 1080x1920 give 1.44, with 23 pixel
        // text and an inset of 14.
        const double k = std::max(1.0, std::min(screen.width(), screen.height()) / 750.0);
        const int inset = qRound(10 * k);
        View view;
        view.resize(screen);
        TamMessage::showMessage(text, &view);
        View *box = onlyToastIn(&view);
        QVERIFY(box);
        auto *label = box->findChild<Label *>();
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->font().pixelSize(), qRound(16 * k));
        QVERIFY(label->font().bold());
        QCOMPARE(label->textColor(), QColor(Qt::white));
        QCOMPARE(box->backgroundColor(), QColor(Qt::black));
        QCOMPARE(label->pos(), QPoint(inset, inset));

        // Measured without a width to wrap at, this is the height of a single line and the
        // yardstick for both branches below.
        const int oneLine = label->sizeThatFits(QSize(0, 0)).height();
        // Two insets belong to the box and two stay free beside it. On a 375 wide screen the label
        // may take 335 and the box 355, which leaves 10 at either side.
        const int widest = screen.width() - 4 * inset;
        if (wraps) {
            // Wrapped lines keep to the limit and come out even: no last line of a character or
            // two under a full one.
            QVERIFY2(label->width() <= widest, qPrintable(QString("%1 of %2").arg(label->width()).arg(widest)));
            // The text is laid out again at the label's final width to see where its lines break.
            // 23 characters broken into 20 and 3 would fail, as twice 3 is less than 20; 12 and 11
            // pass.
            const QStringList lines = TextBlock(AttributedText(text), label->font(), label->width()).lineTexts();
            QVERIFY2(lines.size() > 1 && lines.last().size() * 2 >= lines.first().size(), qPrintable(lines.join('|')));
            QVERIFY(label->height() > oneLine);
        } else {
            QCOMPARE(label->numberOfLines(), 1);
            QCOMPARE(label->height(), oneLine);
            QVERIFY(label->width() < widest);
        }
        // The box is the label plus an inset on each side, centred across, with two thirds of the
        // free height above it. A label of 64x20 on 375x667 gives x = 291 / 2, rounded to 146, and
        // y = 627 / 3 * 2 = 418.
        const QRect expected(qRound((screen.width() - label->width() - 2 * inset) * 0.5),
                             qRound((screen.height() - label->height() - 2 * inset) / 3.0 * 2), label->width() + 2 * inset,
                             label->height() + 2 * inset);
        QVERIFY2(std::abs(box->x() - expected.x()) <= 1 && std::abs(box->y() - expected.y()) <= 1
                     && std::abs(box->width() - expected.width()) <= 1 && std::abs(box->height() - expected.height()) <= 1,
                 qPrintable(QString("%1,%2 %3x%4").arg(box->x()).arg(box->y()).arg(box->width()).arg(box->height())));
    }

    // Over a form drawn larger than the window's points (the sign-in card), the toast takes the
    // form's scale, so its text is as large as the form's.
    void aToastOverAFormDrawnLargerTakesTheFormsScale()
    {
        Screen::main().setSize(QSize(1920, 1080));
        View window;
        window.resize(1920, 1080);
        auto *form = new View(&window);
        form->setFrame(QRectF(0, 0, 300, 310));
        // The form's 1.66 is more than the 1.44 that a 1920x1080 window gives by itself, so the
        // two can be told apart: 16 * 1.66 rounds to 27 pixels where the window's scale would give
        // 23, and the inset of 10 becomes 17 instead of 14.
        PointScale::scaleFixed(form, 1.66);
        TamMessage::showMessage(QStringLiteral("请输入验证码"), form);
        // The toast is asked for by its form and not searched among the form's children, since a
        // toast may have another parent than the view it was shown for.
        const QList<QWidget *> toasts = TamMessage::toastsFor(form);
        QCOMPARE(toasts.size(), 1);
        auto *label = toasts.first()->findChild<Label *>();
        QCOMPARE(label->font().pixelSize(), qRound(16 * 1.66));
        QCOMPARE(label->pos(), QPoint(17, 17));
    }

    // Over a page drawn larger than its window's points (a column in a portrait window) a
    // toast takes the page's scale while its one line keeps to a toast's share of the window;
    // a longer one is drawn smaller, never below the window's own scale.
    void aToastOverALargerPageKeepsToItsShareOfTheWindow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixels");
        QTest::newRow("short: the page's scale") << QStringLiteral("请输入验证码") << 32;
        // A size of 0 stands for no exact value: the test then asks for something strictly between
        // the window's 16 and the page's 32.
        QTest::newRow("long: within the share") << QStringLiteral("支付结果确认中，请稍后再试") << 0;
    }
    void aToastOverALargerPageKeepsToItsShareOfTheWindow()
    {
        QFETCH(QString, text);
        QFETCH(int, pixels);
        const QSize size(750, 1334);
        Screen::main().setSize(size);
        View window;
        window.resize(size);
        auto *page = new View(&window);
        page->setFrame(QRectF(QPointF(0, 0), QSizeF(size)));
        PointScale::setColumn(page);
        // The window's own scale is 750 / 750 = 1, so a toast that ignored the page would show 16
        // pixel text instead of 32.
        QCOMPARE(PointScale::of(page), 2.0);
        TamMessage::showMessage(text, page);
        const QList<QWidget *> toasts = TamMessage::toastsFor(page);
        QCOMPARE(toasts.size(), 1);
        auto *label = toasts.first()->findChild<Label *>();
        if (pixels)
            QCOMPARE(label->font().pixelSize(), pixels);
        else
            QVERIFY2(label->font().pixelSize() > 16 && label->font().pixelSize() < 32, qPrintable(QString::number(label->font().pixelSize())));
        // The share is 0.6 of 750, or 450 pixels. At about one em a character, the short text
        // takes 6 * 32 + 40 = 232 and keeps the page's scale; the long one would take 13 * 32 + 40
        // = 456 and has to shrink.
        QVERIFY2(toasts.first()->width() <= 0.6 * size.width(), qPrintable(QString::number(toasts.first()->width())));
        // Less than two font sizes high means one line, so the long text was made to fit by its
        // size and not by wrapping.
        QCOMPARE(label->height() < 2 * label->font().pixelSize(), true);
    }

    // A toast does not cover the texts its view shows where a free place is near the lower
    // third: rows ending above it, rows that fill the third, a field across it. Nor does it
    // cover or touch the rules between rows.
    void toastKeepsOffTheViewsTexts_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("firstTop");
        QTest::addColumn<bool>("ruled");
        QTest::addColumn<bool>("field");
        QTest::newRow("three rows and free room under them") << 3 << 64 << false << false;
        // Rows 40 high at steps of 55 leave gaps of 15, too low for a toast, so it must go beside
        // or above them. The last row starts at 64 + 10 * 55 = 614, already below the view.
        QTest::newRow("rows down to the foot") << 11 << 64 << false << false;
        QTest::newRow("a field across the lower third") << 0 << 64 << false << true;
        QTest::newRow("ruled rows over the lower third") << 2 << 300 << true << false;
    }
    void toastKeepsOffTheViewsTexts()
    {
        QFETCH(int, rows);
        QFETCH(int, firstTop);
        QFETCH(bool, ruled);
        QFETCH(bool, field);
        View view;
        view.resize(300, 600);
        QList<QWidget *> texts;
        QList<QWidget *> rules;
        for (int i = 0; i < rows; ++i) {
            auto *row = new Label(QString("小号%1").arg(i + 1), &view);
            // With a label 20 high the toast would by default stand at (600 - 40) / 3 * 2 = 373
            // and reach down to 413. The field at 380 and the second ruled row at 355 both lie
            // across that place.
            row->setGeometry(20, firstTop + i * 55, 120, 40);
            texts << row;
            if (ruled) {
                auto *rule = new View(&view);
                rule->setBackgroundColor(QColor(0xEE, 0xEE, 0xEE));
                // The rule fills the last pixel of its row's 55, so with firstTop 300 the rules
                // lie at 354 and 409.
                rule->setGeometry(15, firstTop + i * 55 + 54, 270, 1);
                rules << rule;
            }
        }
        if (field) {
            auto *edit = new TextField(&view);
            edit->setGeometry(20, 380, 260, 40);
            texts << edit;
        }
        TamMessage::showMessage("小号名称已存在", &view);
        View *box = onlyToastIn(&view);
        QVERIFY(box);
        for (QWidget *text : texts)
            QVERIFY2(!box->geometry().intersects(text->geometry()), qPrintable(QString::number(box->y())));
        // The box is grown by 2 pixels on each side first, so standing right against a rule fails
        // too.
        for (QWidget *rule : rules)
            QVERIFY2(!box->geometry().adjusted(-2, -2, 2, 2).intersects(rule->geometry()), qPrintable(QString::number(box->y())));
        // Dodging the texts must not push the toast over the view's edge.
        QVERIFY(QRect(0, 0, 300, 600).contains(box->geometry()));
    }

    // A form whose fields leave no room for a toast has it over what lies around the form, as
    // near as can be, covering none of the form's texts; a view with no room anywhere around
    // it keeps the toast in its own lower third.
    void toastOfAFullFormStandsBesideTheForm_data()
    {
        QTest::addColumn<QSize>("around");
        QTest::addColumn<bool>("outside");
        // In 800x600 the 300x310 form sits at (250, 145) with 145 pixels free under it. In the
        // second row the surroundings are exactly the form's size, so there is nowhere else to go.
        QTest::newRow("room under the form") << QSize(800, 600) << true;
        QTest::newRow("no room anywhere") << QSize(300, 310) << false;
    }
    void toastOfAFullFormStandsBesideTheForm()
    {
        QFETCH(QSize, around);
        QFETCH(bool, outside);
        View window;
        window.resize(around);
        auto *form = new View(&window);
        form->setBackgroundColor(Qt::white);
        form->setGeometry(QRect(QPoint(0, 0), QSize(300, 310)));
        form->move((around.width() - 300) / 2, (around.height() - 310) / 2);
        auto *title = new Label("找回密码", form);
        title->setGeometry(100, 15, 100, 30);
        QList<QWidget *> texts{title};
        for (const QRect frame : {QRect(25, 64, 250, 40), QRect(25, 116, 250, 40), QRect(25, 168, 145, 40)}) {
            auto *field = new TextField(form);
            field->setGeometry(frame);
            texts << field;
        }
        auto *code = new Button(form);
        code->setTitle("获取验证码");
        code->setGeometry(180, 168, 95, 40);
        auto *commit = new Button(form);
        commit->setTitle("提交");
        commit->setGeometry(25, 238, 250, 44);
        texts << code << commit;

        TamMessage::showMessage("请输入正确的手机号", form);
        // The box is found through its text, because its parent, the form or the window, is what
        // is being tested.
        QWidget *box = nullptr;
        for (Label *label : window.findChildren<Label *>()) {
            if (label->text() == QString("请输入正确的手机号"))
                box = label->parentWidget();
        }
        QVERIFY(box);
        QCOMPARE(box->parentWidget(), outside ? static_cast<QWidget *>(&window) : form);
        // The box may be a child of either, so it is brought into the window's coordinates before
        // it is compared.
        const QRect placed(box->mapTo(&window, QPoint(0, 0)), box->size());
        QVERIFY(QRect(QPoint(0, 0), around).contains(placed));
        if (!outside) {
            // Back at the usual place within the form: a box 40 high stands at 270 / 3 * 2 = 180,
            // even though it covers a field there.
            QCOMPARE(box->y(), qRound((310 - box->height()) / 3.0 * 2));
            return;
        }
        for (QWidget *text : texts)
            QVERIFY2(!placed.intersects(QRect(text->mapTo(&window, QPoint(0, 0)), text->size())),
                     qPrintable(QString("%1 over %2").arg(placed.y()).arg(text->accessibleName())));
        // Next to the form, under its middle, with clear air between them (20 points).
        QCOMPARE(placed.center().x(), form->geometry().center().x());
        // QRect::bottom() is the last row inside the form, 145 + 310 - 1 = 454 here. The toast's
        // top must therefore be 475 to 478, which leaves 20 to 23 clear rows.
        QVERIFY2(placed.top() > form->geometry().bottom() + 20, qPrintable(QString::number(placed.top())));
        QVERIFY(placed.top() - form->geometry().bottom() <= 20 + 4);
    }

    void oneLineToastWithATwentyHighLabelTopsAt418()
    {
        // The box top is two thirds of the height the box leaves free.
        View view;
        view.resize(375, 667);
        TamMessage::showMessage("好", &view);
        View *box = onlyToastIn(&view);
        QVERIFY(box);
        // The height of a line depends on the fonts of the machine, so the rule is checked with
        // whatever height came out, and the fixed 418 only where the label is 20 high: (667 - 20 -
        // 20) / 3 * 2. The other 20 is the two insets.
        const int labelHeight = box->findChild<Label *>()->height();
        QCOMPARE(box->y(), qRound((667 - labelHeight - 20) / 3.0 * 2));
        if (labelHeight == 20)
            QCOMPARE(box->y(), 418);
    }

    // Follows one toast through its life by the clock: solid at 300 ms, half faded at 1300 ms and
    // gone a frame after 2300 ms. A button under the whole window counts the taps that pass
    // through the toast.
    void toastStaysThenFadesAndLeavesWhileTapsGoThrough()
    {
        TestSupport::ManualClockScope time;
        Screen::main().setSize(QSize(375, 667));
        auto *root = new ViewController;
        Window::applicationWindow()->setRootViewController(root);
        Window::applicationWindow()->makeKeyAndVisible();
        auto *under = new Button(root->view());
        under->setTitle("go");
        under->setGeometry(0, 0, 375, 667);
        under->show();
        int taps = 0;
        connect(under, &Button::clicked, [&] { ++taps; });

        // Without a view argument the toast lands directly on the application window, where it is
        // looked up next.
        TamMessage::showMessage("领取成功");
        QPointer<View> box = onlyToastIn(Window::applicationWindow());
        QVERIFY(box);

        time.advance(300);
        QCOMPARE(box->alpha(), 1.0);
        // The tap is aimed at the middle of the toast and must still reach the button below, while
        // the toast is solid and again while it fades.
        TestSupport::tapAt(box->geometry().center());
        QCOMPARE(taps, 1);
        time.advance(1000);
        QVERIFY(box->alpha() > 0 && box->alpha() < 1);
        TestSupport::tapAt(box->geometry().center());
        QCOMPARE(taps, 2);
        time.advance(1000 + Animator::FrameMs);
        // The QPointer turns null when the box is deleted, not merely hidden. The check retries
        // because the deletion may need a turn of the event loop.
        QTRY_VERIFY(!box);
    }

    void overlappingToastsFadeEachOnItsOwn()
    {
        TestSupport::ManualClockScope time;
        View view;
        view.resize(375, 667);
        TamMessage::showMessage("一", &view);
        time.advance(1000);
        TamMessage::showMessage("二", &view);
        // The first toast is now a frame past 2300 ms and due to be gone; the second is only a
        // frame past 1300 ms, in the middle of its fade. A shared fade would take both or neither.
        time.advance(1300 + Animator::FrameMs);
        QTRY_COMPARE(view.findChildren<View *>(Qt::FindDirectChildrenOnly).size(), 1);
        QCOMPARE(view.findChild<Label *>()->text(), QString("二"));
    }

    // A null text is not an empty one: the empty string gets a toast in
    // toastFitsItsTextInTheLowerThird(), a null QString gets none.
    void nullTextOrViewShowsNothing()
    {
        View view;
        TamMessage::showMessage(QString(), &view);
        QVERIFY(view.findChildren<View *>().isEmpty());
        TamMessage::showMessage("x", nullptr);
        // With a null view there is no parent to search, so the absence of a running animation is
        // the evidence.
        QCOMPARE(Animator::shared().runningCount(), 0);
    }

    void widthMeasuresOneLineWithDefaults()
    {
        const double wide = TamMessage::getWidthWithText("一二三四", 20, 16);
        QVERIFY(wide > TamMessage::getWidthWithText("一二", 20, 16));
        // Empty and null texts are measured as the one character 无, so the width does not drop to
        // zero. The next line adds that -5 counts as 0 and a font size of 0 as 13.
        QCOMPARE(TamMessage::getWidthWithText("", 20, 16), TamMessage::getWidthWithText("无", 20, 16));
        QCOMPARE(TamMessage::getWidthWithText(QString(), -5, 0), TamMessage::getWidthWithText("无", 0, 13));
        QVERIFY(TamMessage::getWidthWithText("一二三四", 20, 32) > wide);
    }

    void topWindowPrefersTheFrontMostFullScreenOpaqueWindow_data()
    {
        QTest::addColumn<QString>("keyState");
        QTest::newRow("smaller") << "smaller";
        QTest::newRow("hidden") << "hidden";
        QTest::newRow("not opaque") << "clear";
    }
    // The windows are shown from back to front, and those above front each miss one condition:
    // frontClear is not opaque, frontHidden is not visible, and key fails in the way the data row
    // names.
    void topWindowPrefersTheFrontMostFullScreenOpaqueWindow()
    {
        QFETCH(QString, keyState);
        Screen::main().setSize(QSize(800, 400));
        auto *back = new Window;
        back->show();
        auto *front = new Window;
        front->show();
        auto *frontClear = new Window;
        frontClear->setOpaque(false);
        frontClear->show();
        auto *frontHidden = new Window;
        frontHidden->show();
        frontHidden->hide();
        auto *key = new Window;
        key->makeKeyAndVisible();
        if (keyState == "smaller")
            key->setGeometry(0, 0, 200, 100);
        else if (keyState == "hidden")
            key->hide();
        else
            key->setOpaque(false);
        QCOMPARE(TamWindowManager::topWindow(), front);

        // With front hidden the search goes on down to back.
        front->hide();
        QCOMPARE(TamWindowManager::topWindow(), back);
        back->setOpaque(false);
        // No window qualifies any more, so the key window is the fallback although it failed the
        // conditions. Once hidden it is no fallback either, and the answer is null.
        QCOMPARE(TamWindowManager::topWindow(), keyState == "hidden" ? nullptr : key);
    }

    void topWindowIsTheKeyWindowWhenItCoversTheScreen()
    {
        Screen::main().setSize(QSize(800, 400));
        auto *key = new Window;
        key->makeKeyAndVisible();
        auto *above = new Window;
        above->show();
        // The key window is asked first: it wins although another full-screen window was shown
        // after it.
        QCOMPARE(TamWindowManager::topWindow(), key);
    }

    void showLabelShowsOneLineAndCountsRows()
    {
        TJShowLabel label;
        label.setFrame(QRectF(12, 30, 200, 80));
        label.setW(200);
        const QString line = "一二三四五六七八九十";
        QFont font = label.font();
        font.setPixelSize(20);
        label.setFont(font);
        // At 20 pixels a character, 10 fit in the width of 200, so the 25 characters make rows of
        // 10, 10 and 5.
        label.setText(line + line + line.left(5));
        QCOMPARE(label.rows(), 3);
        const QSize whole = label.sizeThatFits(QSize(200, 0));
        QCOMPARE(label.maxHeight(), whole.height());
        QCOMPARE(label.geometry().topLeft(), QPoint(12, 30));
        QCOMPARE(label.width(), 200);
        // The frame keeps its place and width but shrinks from 80 to the height of one row, a
        // third of the whole text rounded up. maxHeight() keeps the full height.
        QCOMPARE(label.height(), qCeil(whole.height() / 3.0));
        QCOMPARE(label.numberOfLines(), 0);

        label.setText("短");
        QCOMPARE(label.rows(), 1);
    }

    void imageTitleButtonStandsTheImageAboveTheTitle()
    {
        TamImageTitleBtn button;
        button.resize(120, 120);
        button.setImage("NVFUNSDK.bundle/gifts/notice_close");
        button.setTitle("更多");
        // The size is read before awakeFromNib() sets the insets, as they are derived from it.
        const QSizeF image = button.imageRect().size();
        QVERIFY(!image.isEmpty());
        button.awakeFromNib();
        const QFontMetricsF metrics(button.font());
        const double titleWidth = metrics.horizontalAdvance("更多");
        const double titleHeight = metrics.height();
        // Each part is shifted by the size of the other plus a gap of 5. An image of 20x20 and a
        // title of 32x19 would give the title {0, -20, -25, 0} and the image {-24, 0, 0, -32}.
        QCOMPARE(button.titleEdgeInsets(), (EdgeInsets{0, -image.width(), -5 - image.height(), 0}));
        QCOMPARE(button.imageEdgeInsets(), (EdgeInsets{-5 - titleHeight, 0, 0, -titleWidth}));
        QVERIFY(button.imageRect().bottom() <= button.titleRect().top());
    }
};

H5HOST_TEST(TamWidgetsTest)

#include "tst_tamwidgets.moc"
