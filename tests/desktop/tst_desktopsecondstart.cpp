#include "AppRun.h"
#include "XScreen.h"

#include "TestRegistry.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

// A second start of the application while it runs minimised behind another window, as the
// player starts it from a menu or the browser hands a payment back: the start hands over and
// ends, and the running window comes back mapped, above the other window, with the keyboard.
class SecondStartDesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void aSecondStartBringsTheRunningWindowBack_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no address") << QStringList();
        QTest::newRow("payment return") << QStringList{"TarvoCmsAliPayScheme3001://safepay/?result=1"};
    }
    void aSecondStartBringsTheRunningWindowBack()
    {
        QFETCH(QStringList, arguments);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        XScreen x;
        QVERIFY2(x.isOpen(), "no X display");
        AppRun app;
        QVERIFY2(app.isValid(), qPrintable(app.error()));
        QVERIFY(app.start());
        const unsigned long window = app.waitForWindow(x);
        QVERIFY(window != 0);
        QTRY_VERIFY2_WITH_TIMEOUT(app.output().contains("页面加载完成"), app.output().constData(), 60000);

        // Another window over it, then it minimised.
        QWidget other;
        other.setWindowTitle("other");
        other.setGeometry(x.windowOnScreen(window));
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QTRY_VERIFY(x.isAbove(other.winId(), window));
        x.iconify(window);
        QTRY_VERIFY(!x.isViewable(window));

        QCOMPARE(app.startAgain(arguments), 0);
        QTRY_VERIFY_WITH_TIMEOUT(x.isViewable(window), 10000);
        QTRY_VERIFY(x.isAbove(window, other.winId()));
        QTRY_VERIFY(x.hasInputFocus(window));
        QVERIFY2(app.closeWindowAndWait(x), app.output().constData());
    }
};

H5HOST_TEST(SecondStartDesktopTest)
#include "tst_desktopsecondstart.moc"
