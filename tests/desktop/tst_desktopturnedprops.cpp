#include "DesktopStage.h"

#include "Button.h"
#include "Label.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsStyle.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

// The props windows opened from the page after the player turned the desktop window (under a
// window manager, which frames it and hands its new size on): each opens in the form of the
// window as it is then, at its scale, after a turn with no window open, a turn under an open
// one (which turns with it), and two turns in quick succession.
class TurnedPropsDesktopTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesktopStage> stage;
    QSize landscape;
    const QSize portrait{480, 760};

    void turn(QSize size, bool wait = true)
    {
        QWidget *top = stage->top();
        stage->x().resizeWindow(top->winId(), size);
        if (wait)
            QVERIFY(TestSupport::waitFor([&] { return top->size() == size; }, 10000));
    }

    // Opens the window of group from the page's button; nullptr when it does not come.
    NVPropsGiftWindow *open(const QString &group, const char *button)
    {
        // The core takes one opening of a group in two seconds: asked again until it opens.
        for (int tries = 0; tries < 4 && NVPropsGiftWindow::openWindows(group).isEmpty(); ++tries) {
            // In a narrow window the page runs longer than the window: the button is brought into sight.
            stage->eval(QStringLiteral("document.getElementById('%1').scrollIntoView({block: 'center'})").arg(button));
            stage->clickElement(button);
            TestSupport::waitFor([&] { return !NVPropsGiftWindow::openWindows(group).isEmpty(); }, 3000);
        }
        NVPropsGiftWindow *window = NVPropsGiftWindow::openWindows(group).value(0);
        if (window)
            TestSupport::waitFor([&] { return window->isVisible(); }, 5000);
        return window;
    }

    void close(NVPropsGiftWindow *window, const QString &group)
    {
        stage->clickWidget(window->closeButton());
        QVERIFY(TestSupport::waitFor([&] { return NVPropsGiftWindow::openWindows(group).isEmpty(); }, 10000));
    }

    // The window is in the form of the desktop window it is in, at that window's scale, whole
    // inside it, its version line written at that scale, and the X server shows it so.
    void takesTheWindowsForm(NVPropsGiftWindow *window, const QString &step)
    {
        QWidget *top = stage->top();
        const bool wide = top->width() > top->height();
        const QSize design = wide ? QSize(667, 375) : QSize(375, 667);
        const auto fits = [&] {
            const QRect inTop(window->mapTo(top, QPoint(0, 0)), window->size());
            return qAbs(window->width() - NVPropsStyle::scale(wide, design.width())) <= 1
                   && qAbs(window->height() - NVPropsStyle::scale(wide, design.height())) <= 1
                   && top->rect().contains(inTop);
        };
        TestSupport::waitFor(fits, 5000);
        stage->shot(step);
        QCOMPARE(window->isLandscape(), wide);
        QVERIFY2(fits(), qPrintable(step));
        QCOMPARE(window->sdkVersion()->font().pixelSize(), qRound(NVPropsStyle::scale(wide, 12)));
        QVERIFY2(stage->showsWhatItHolds(step), qPrintable(step));
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        storeDemoAccount();
        stage = std::make_unique<DesktopStage>();
        QVERIFY2(stage->x().isOpen(), "no X display");
        QVERIFY(stage->ready());
        landscape = stage->top()->size();
        QVERIFY(landscape.width() > landscape.height());
        QVERIFY(signInAndTellRole(*stage));
    }

    void cleanupTestCase() { stage.reset(); }

    void aWindowOpenedAfterATurnTakesTheWindowsForm_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("button");
        QTest::newRow("super discount") << "3" << "onOpenSuperDiscount";
        QTest::newRow("gifts") << "1" << "openStore";
        QTest::newRow("mall") << "2" << "openResourseStore";
    }

    void aWindowOpenedAfterATurnTakesTheWindowsForm()
    {
        QFETCH(QString, group);
        QFETCH(QString, button);
        const QByteArray name = button.toUtf8();
        const auto step = [&](const char *what) { return QStringLiteral("%1-%2").arg(button, what); };

        NVPropsGiftWindow *window = open(group, name);
        QVERIFY(window);
        takesTheWindowsForm(window, step("landscape"));
        close(window, group);

        // Turned with none open.
        turn(portrait);
        QVERIFY(window = open(group, name));
        takesTheWindowsForm(window, step("turned"));

        // Turned back under the open window: it turns with it, on the same tab; closing the
        // turned window is heard by its opener (the next one opens).
        const int tab = window->index();
        QPointer<NVPropsGiftWindow> opened(window);
        turn(landscape);
        QVERIFY2(TestSupport::waitFor([&] {
            const QList<NVPropsGiftWindow *> shown = NVPropsGiftWindow::openWindows(group);
            return !opened && shown.size() == 1 && shown.first()->isLandscape() && shown.first()->isVisible();
        }, 10000), qPrintable(step("open-during-the-turn")));
        window = NVPropsGiftWindow::openWindows(group).first();
        QCOMPARE(window->index(), tab);
        takesTheWindowsForm(window, step("open-during-the-turn"));
        close(window, group);
        QVERIFY(window = open(group, name));
        takesTheWindowsForm(window, step("turned-back-under-it"));
        close(window, group);

        // Turned in quick succession, ending each way.
        turn(portrait, false);
        turn(landscape);
        QVERIFY(window = open(group, name));
        takesTheWindowsForm(window, step("turned-twice"));
        close(window, group);
        turn(portrait, false);
        turn(landscape, false);
        turn(portrait);
        QVERIFY(window = open(group, name));
        takesTheWindowsForm(window, step("turned-twice-to-portrait"));
        close(window, group);
        turn(landscape);
    }
};

H5HOST_TEST(TurnedPropsDesktopTest)
#include "tst_desktopturnedprops.moc"
