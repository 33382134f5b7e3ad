#include "RemoteImageLoader.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "UrlSession.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <cstdio>

std::vector<TestRegistry::Entry> &TestRegistry::entries()
{
    static std::vector<Entry> list;
    return list;
}

// Usage: tst_<library> [Class [qtest options...]]
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestSupport::prepareProcess();

    QString only;
    QStringList qtestArgs{QString::fromLocal8Bit(argv[0])};
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (i == 1 && !arg.startsWith(QLatin1Char('-')))
            only = arg;
        else
            qtestArgs << arg;
    }

    int failures = 0;
    bool found = false;
    for (const auto &entry : TestRegistry::entries()) {
        if (!only.isEmpty() && entry.name != only)
            continue;
        found = true;
        TestSupport::resetProcessState();
        auto test = entry.make();
        failures += QTest::qExec(test.get(), qtestArgs);
    }
    // As the application does when it quits: the picture loader's decodes end while the image
    // readers are still there, and whatever a test left running is aborted and the network goes
    // while the application object exists, or the network thread's side of a request stays
    // allocated when the process ends.
    RemoteImageLoader::shared().shutDown();
    UrlSession::shared().shutDown();
    // Ended requests free themselves from the event loop: their deferred deletions run here,
    // or a request that ended with the last test stays allocated when the process ends.
    TestSupport::drainEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!found) {
        std::fprintf(stderr, "no test class named %s\n", qPrintable(only));
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
