#include "Application.h"

#include "ApplicationDelegate.h"
#include "InstanceChannel.h"
#include "Log.h"
#include "NotificationCenter.h"
#include "PropertyList.h"
#include "TestHooks.h"
#include "UserFiles.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QWindow>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

const QString Application::DidBecomeActiveNotification = QStringLiteral("UIApplicationDidBecomeActiveNotification");
const QString Application::WillResignActiveNotification = QStringLiteral("UIApplicationWillResignActiveNotification");
const QString Application::DidEnterBackgroundNotification = QStringLiteral("UIApplicationDidEnterBackgroundNotification");
const QString Application::WillEnterForegroundNotification = QStringLiteral("UIApplicationWillEnterForegroundNotification");
const QString Application::LaunchOptionsURLKey = QStringLiteral("UIApplicationLaunchOptionsURLKey");
const QString Application::OpenURLOptionsSourceApplicationKey = QStringLiteral("UIApplicationOpenURLOptionsSourceApplicationKey");

namespace {
// What a later launch sends after its URLs; no URL of ours (it has no scheme).
const QString kWakeUp = QStringLiteral("wake-up");
} // namespace

Application &Application::sharedApplication()
{
    static Application *application = [] {
        TestHooks::onReset([] { Application::resetForTesting(); });
        return new Application;
    }();
    return *application;
}

Application::Application()
{
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::applicationStateChanged, this, &Application::onApplicationStateChanged);
        connect(gui, &QCoreApplication::aboutToQuit, this, [this] {
            if (m_delegate)
                m_delegate->applicationWillTerminate();
            // The application object is never destroyed: its channel closes here, and its
            // socket goes with it. A socket left by a crash is reclaimed at the next start.
            delete std::exchange(m_channel, nullptr);
        });
    }
}

void Application::bringToFront()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->type() != Qt::Window || !(window->isVisible() || window->windowStates() & Qt::WindowMinimized))
            continue;
        // Out of the task bar, over the other windows, with the keyboard.
        if (window->windowStates() & Qt::WindowMinimized)
            window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        window->raise();
        window->requestActivate();
    }
}

QString Application::instanceChannelName()
{
    // Per user and bundle; hashed so that any identifier makes a valid socket name.
    const QString folder = InstanceChannel::privateFolder();
    if (folder.isEmpty())
        return QString();
    const QByteArray key = Bundle::identifier().toUtf8() + '/' + QDir::homePath().toUtf8();
    return folder + QStringLiteral("/h5host-")
        + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Md5).toHex());
}

Application::Launch Application::launch(ApplicationDelegate *delegate, const QStringList &arguments)
{
    // Before anything is kept for the user: the defaults, the caches and the web storage.
    UserFiles::makePrivate();
    QStringList urls;
    const QStringList schemes = urlSchemes();
    for (const QString &argument : arguments.mid(1)) {
        if (schemes.contains(RawURL(argument).scheme().toLower()))
            urls << argument;
    }

    // Without a private place for the channel this instance runs on its own.
    if (const QString name = instanceChannelName(); !name.isEmpty()) {
        auto *channel = new InstanceChannel(name, this);
        // The wake-up line last: the running instance comes to the front with what it was handed.
        if (channel->sendToRunningInstance(QStringList(urls) << kWakeUp)) {
            delete channel;
            const qsizetype refused = std::count_if(urls.cbegin(), urls.cend(),
                                                    [](const QString &url) { return !InstanceChannel::carries(url); });
            qCInfo(lcPlatform) << "h5host already runs; handed over" << urls.size() - refused << "URL(s)";
            if (refused == 0)
                return Launch::HandedOver;
            qCWarning(lcPlatform) << "refused" << refused << "URL(s) longer than" << InstanceChannel::MaxMessageBytes / 1024
                                  << "KiB: not handed over";
            return Launch::HandOverRefused;
        }
        delete m_channel;
        m_channel = channel;
        m_channel->listen([this](const QString &line) {
            if (line != kWakeUp)
                openIncomingURL(RawURL(line), QStringLiteral("h5host"));
            // A start the player made: whatever it carried, the player looks for the game.
            bringToFront();
        });
    }

    m_delegate = delegate;
    QVariantMap options;
    if (!urls.isEmpty())
        options.insert(LaunchOptionsURLKey, urls.first());
    if (m_delegate)
        m_delegate->applicationDidFinishLaunchingWithOptions(options);
    if (!urls.isEmpty())
        openIncomingURL(RawURL(urls.first()));
    return Launch::Running;
}

namespace {

// What the process was started with (Application::keepStartingState).
struct StartingState {
    bool kept = false;
    QByteArray executable;
    QByteArrayList arguments;
    QByteArrayList environment;
    QSet<int> descriptors;
};

StartingState &startingState()
{
    static StartingState state;
    return state;
}

// The open file descriptors of the process, and the folder's own while it is read.
template <typename Each>
void forEachOpenDescriptor(Each each)
{
    DIR *folder = ::opendir("/proc/self/fd");
    if (!folder)
        return;
    while (const dirent *entry = ::readdir(folder)) {
        bool number = false;
        const int fd = QByteArray(entry->d_name).toInt(&number);
        if (number && fd != ::dirfd(folder))
            each(fd);
    }
    ::closedir(folder);
}

QByteArray executablePath()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length > 0 && size_t(length) < sizeof path)
        return QByteArray(path, length);
    return QFile::encodeName(QCoreApplication::applicationFilePath());
}

std::vector<char *> pointers(const QByteArrayList &list)
{
    std::vector<char *> out;
    for (const QByteArray &entry : list)
        out.push_back(const_cast<char *>(entry.constData()));
    out.push_back(nullptr);
    return out;
}

// The children the process has, whichever of its threads started them.
QList<pid_t> children()
{
    QList<pid_t> pids;
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        QFile file(QStringLiteral("/proc/self/task/%1/children").arg(task));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &pid : file.readAll().split(' ')) {
            if (const int number = pid.trimmed().toInt(); number > 0)
                pids << pid_t(number);
        }
    }
    return pids;
}

// What this run started and left (the web engine's zygotes end only after its shutdown) is
// waited for before the image is replaced: the new one would never wait for it, and each
// would stay a zombie under it to the end. A moment to end, then it is ended.
void endChildrenOfThisRun()
{
    constexpr int MomentMs = 2000, PollMs = 20;
    for (int waited = 0; waited <= MomentMs; waited += PollMs) {
        pid_t ended = 0;
        while ((ended = ::waitpid(-1, nullptr, WNOHANG)) > 0) {
        }
        if (ended < 0)
            return;
        const timespec poll{0, PollMs * 1000 * 1000};
        ::nanosleep(&poll, nullptr);
    }
    const QList<pid_t> left = children();
    qCWarning(lcPlatform) << left.size() << "process(es) of this run still running: ended";
    for (const pid_t pid : left) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

} // namespace

void Application::keepStartingState(int argc, char **argv)
{
    StartingState &state = startingState();
    state.kept = true;
    state.executable = executablePath();
    for (int i = 0; i < argc; ++i)
        state.arguments << QByteArray(argv[i]);
    for (char **variable = environ; *variable; ++variable)
        state.environment << QByteArray(*variable);
    forEachOpenDescriptor([&state](int fd) { state.descriptors.insert(fd); });
}

bool Application::relaunch()
{
    const StartingState &state = startingState();
    const QByteArray executable = state.kept ? state.executable : executablePath();
    // A moved or deleted executable reads as its old path (with " (deleted)" after it).
    if (!QFileInfo(QFile::decodeName(executable)).isFile() || ::access(executable.constData(), X_OK) != 0) {
        qCWarning(lcPlatform).noquote() << "cannot start again, the executable is gone:" << QFile::decodeName(executable);
        return false;
    }
    QByteArrayList given = state.arguments;
    if (!state.kept) {
        for (const QString &argument : QCoreApplication::arguments())
            given << argument.toLocal8Bit();
    }
    const QStringList schemes = urlSchemes();
    m_relaunch = QByteArrayList{executable};
    for (qsizetype i = 0; i < given.size(); ++i) {
        if (i == 0 || !schemes.contains(RawURL(QString::fromLocal8Bit(given.at(i))).scheme().toLower()))
            m_relaunch << given.at(i);
    }
    qCInfo(lcPlatform) << "quitting to start again";
    QCoreApplication::quit();
    return true;
}

bool Application::execRequestedRelaunch()
{
    const QByteArrayList command = std::exchange(sharedApplication().m_relaunch, {});
    if (command.isEmpty())
        return false;
    const StartingState &state = startingState();
    // What this run opened (sockets, files, the engine's pipes) does not pass to the new image,
    // whoever opened it and however.
    forEachOpenDescriptor([&state](int fd) {
        if (!state.descriptors.contains(fd)) {
            if (const int flags = ::fcntl(fd, F_GETFD); flags >= 0 && !(flags & FD_CLOEXEC))
                ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
        }
    });
    const QByteArrayList arguments = command.mid(1);
    QByteArrayList environment = state.environment;
    if (!state.kept) {
        for (char **variable = environ; *variable; ++variable)
            environment << QByteArray(*variable);
    }
    std::vector<char *> argv = pointers(arguments);
    std::vector<char *> envp = pointers(environment);
    endChildrenOfThisRun();
    qCInfo(lcPlatform).noquote() << "starting again in place, process" << ::getpid();
    std::fflush(nullptr);
    // The new image starts as this one did, with the user's mask: it keeps it as its own.
    const mode_t mask = ::umask(UserFiles::startingMask());
    ::execve(command.first().constData(), argv.data(), envp.data());
    const int error = errno;
    ::umask(mask);
    qCWarning(lcPlatform).noquote() << "could not start again:" << QFile::decodeName(command.first())
                                    << qt_error_string(error);
    return true;
}

QStringList Application::urlSchemes() const
{
    QStringList schemes;
    for (const QVariant &type : Bundle::infoValue(QStringLiteral("CFBundleURLTypes")).toList()) {
        for (const QVariant &scheme : type.toMap().value(QStringLiteral("CFBundleURLSchemes")).toList())
            schemes << scheme.toString().toLower();
    }
    return schemes;
}

QStringList Application::queriedURLSchemes() const
{
    QStringList schemes;
    for (const QVariant &scheme : Bundle::infoValue(QStringLiteral("LSApplicationQueriesSchemes")).toList())
        schemes << scheme.toString().toLower();
    return schemes;
}

bool Application::openIncomingURL(const RawURL &url, const QString &sourceApplication)
{
    // Only the scheme is logged: the rest may carry an account's credentials.
    if (!urlSchemes().contains(url.scheme().toLower())) {
        qCInfo(lcPlatform) << "incoming URL of a foreign scheme refused:" << url.scheme();
        return false;
    }
    if (!m_delegate)
        return false;
    QVariantMap options;
    if (!sourceApplication.isEmpty())
        options.insert(OpenURLOptionsSourceApplicationKey, sourceApplication);
    return m_delegate->applicationOpenURLOptions(url, options);
}

namespace {

bool isDesktopScheme(const QString &lowerScheme)
{
    return lowerScheme == QLatin1String("http") || lowerScheme == QLatin1String("https")
        || lowerScheme == QLatin1String("mailto");
}

// Whether the desktop has a program for web addresses. Qt hands them to xdg-open, which is
// started and then fails on its own when there is none, so the same places xdg-open looks
// are looked at first: the scheme's handler, $BROWSER and the browsers it tries in turn.
bool desktopHasBrowser(const QString &lowerScheme)
{
    if (lowerScheme == QLatin1String("mailto") || !qEnvironmentVariableIsEmpty("BROWSER")
        || QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return true;
    for (const char *browser : {"x-www-browser", "firefox", "iceweasel", "seamonkey", "mozilla", "epiphany",
                                "konqueror", "chromium", "chromium-browser", "google-chrome", "www-browser",
                                "links2", "elinks", "links", "lynx", "w3m"}) {
        if (!QStandardPaths::findExecutable(QLatin1String(browser)).isEmpty())
            return true;
    }
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("x-scheme-handler/") + lowerScheme});
    return query.waitForFinished(2000) && !query.readAllStandardOutput().trimmed().isEmpty();
}

// Hands url to the desktop's program for it, started with the user's own creation mask (not
// this process's private one): what the browser saves is the user's as usual. Through
// xdg-open where there is one, else as Qt finds a program.
bool openOnDesktop(const QUrl &url)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sh"));
    if (opener.isEmpty() || shell.isEmpty())
        return QDesktopServices::openUrl(url);
    const QString mask = QStringLiteral("0%1").arg(UserFiles::startingMask(), 3, 8, QLatin1Char('0'));
    return QProcess::startDetached(shell, {QStringLiteral("-c"), QStringLiteral("umask %1 && exec \"$0\" \"$1\"").arg(mask),
                                           opener, QString::fromUtf8(url.toEncoded())});
}

} // namespace

bool Application::canOpenURL(const RawURL &url) const
{
    const QString scheme = url.scheme().toLower();
    if (scheme.isEmpty())
        return false;
    if (isDesktopScheme(scheme))
        return url.toQUrl().isValid();
    return m_urlHandlers.contains(scheme) || urlSchemes().contains(scheme);
}

void Application::openURL(const RawURL &url, std::function<void(bool)> completion)
{
    bool opened = false;
    const QString scheme = url.scheme().toLower();
    if (auto handler = m_urlHandlers.value(scheme))
        opened = handler(url);
    else if (!scheme.isEmpty() && urlSchemes().contains(scheme))
        opened = openIncomingURL(url, QStringLiteral("h5host"));
    else if (isDesktopScheme(scheme) && canOpenURL(url) && desktopHasBrowser(scheme))
        opened = openOnDesktop(url.toQUrl());
    else
        qCInfo(lcPlatform) << "no application opens" << scheme << "URLs";
    if (completion)
        completion(opened);
}

void Application::openServerURL(const RawURL &url, std::function<void(bool)> completion)
{
    const QString scheme = url.scheme().toLower();
    const QUrl parsed = url.toQUrl();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || !parsed.isValid()
        || parsed.host().isEmpty()) {
        qCInfo(lcPlatform).noquote() << "server link refused: not a web page, scheme"
                                     << (scheme.isEmpty() ? QStringLiteral("none") : scheme);
        if (completion)
            completion(false);
        return;
    }
    openURL(url, std::move(completion));
}

void Application::setURLHandler(const QString &scheme, std::function<bool(const RawURL &)> handler)
{
    if (handler)
        m_urlHandlers.insert(scheme.toLower(), std::move(handler));
    else
        m_urlHandlers.remove(scheme.toLower());
}

void Application::onApplicationStateChanged(Qt::ApplicationState state)
{
    if (!m_followsSystem)
        return;
    switch (state) {
    case Qt::ApplicationActive:
        moveTo(State::Active);
        break;
    case Qt::ApplicationInactive:
        moveTo(State::Inactive);
        break;
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        moveTo(State::Background);
        break;
    }
}

void Application::setStateForTesting(State state)
{
    m_followsSystem = false;
    moveTo(state);
}

// The events a mobile application sees on each change: active -> resign -> background,
// and background -> foreground -> active. Each reaches the delegate, then the observers.
void Application::moveTo(State state)
{
    if (state == m_state)
        return;
    const State from = m_state;
    m_state = state;
    const auto tell = [this](const auto &hook, const QString &notification) {
        if (m_delegate)
            hook(*m_delegate);
        NotificationCenter::defaultCenter().post(notification);
    };
    if (from == State::Active)
        tell([](ApplicationDelegate &d) { d.applicationWillResignActive(); }, WillResignActiveNotification);
    if (state == State::Background) {
        tell([](ApplicationDelegate &d) { d.applicationDidEnterBackground(); }, DidEnterBackgroundNotification);
        return;
    }
    if (from == State::Background)
        tell([](ApplicationDelegate &d) { d.applicationWillEnterForeground(); }, WillEnterForegroundNotification);
    if (state == State::Active)
        tell([](ApplicationDelegate &d) { d.applicationDidBecomeActive(); }, DidBecomeActiveNotification);
}

void Application::resetForTesting()
{
    Application &app = sharedApplication();
    app.m_delegate = nullptr;
    app.m_state = State::Active;
    app.m_followsSystem = true;
    app.m_urlHandlers.clear();
    app.m_relaunch.clear();
    delete app.m_channel;
    app.m_channel = nullptr;
}
