#include "AppDelegate.h"
#include "Application.h"
#include "QuitSignals.h"
#include "Screen.h"
#include "SessionEnvironment.h"
#include "Settings.h"
#include "WebView.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>

namespace {

int run(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    SessionEnvironment::withoutAutolaunchedBus();
    SessionEnvironment::keepGraphicsCachesInBundle();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("h5host"));
    Settings::applyCommandLine(app.arguments());

    // Before the window is first shown: it holds web pages.
    WebView::prepareGraphics();
    Screen::main().fitAvailableArea();
    AppDelegate delegate;
    switch (Application::sharedApplication().launch(&delegate, app.arguments())) {
    case Application::Launch::Running:
        break;
    case Application::Launch::HandedOver:
        return 0;
    case Application::Launch::HandOverRefused:
        return 1;
    }
    QuitSignals::install();
    Screen::main().widget()->setWindowTitle(QStringLiteral("h5host"));
    const int status = app.exec();
    // The web engine releases its profile with the application object: every page goes first.
    Screen::main().closeWindows();
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    // Before the application object takes its options out of argv.
    Application::keepStartingState(argc, argv);
    const int status = run(argc, argv);
    // Only now, with the application object gone: see Application::execRequestedRelaunch. The
    // session's end, should it come during a quit to start again, is not outlived.
    if (!QuitSignals::heard() && Application::execRequestedRelaunch())
        return EXIT_FAILURE;
    return status;
}
