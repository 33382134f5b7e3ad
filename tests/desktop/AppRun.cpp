/*
 * Runs the application as a separate process against its own sandbox and user folders, and watches
 * it from outside through its exit status, its log file and its X window. The constructor prepares
 * the folders and the environment, and each start takes that environment as it then stands. The
 * runs append to one log, and the size noted at a start marks where the current output begins.
 */
#include "AppRun.h"

#include "Sandbox.h"
#include "SandboxFixture.h"
#include "TestSupport.h"
#include "XScreen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

// Waits until done(), asked at least ten times a second: the run's output and the X server
// wake no event loop of the test's.
bool poll(const std::function<bool()> &done, int timeoutMs)
{
    QTimer tick;
    tick.start(100);
    return TestSupport::waitFor(done, timeoutMs);
}

} // namespace

AppRun::AppRun()
    : m_sandbox(std::make_unique<Sandbox>(sandboxDataWithoutLuckyGift()))
    , m_environment(QProcessEnvironment::systemEnvironment())
{
    // isValid() judges by an empty m_error, so a failure that brings no text of its own must be
    // given one.
    if (!m_sandbox->start({}, &m_error) && m_error.isEmpty())
        m_error = QStringLiteral("the sandbox did not start");
    if (!m_home.isValid())
        m_error = QStringLiteral("no folder for the user's files");
    const QList<QPair<QString, QString>> folders{
        {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"}, {"XDG_DATA_HOME", "data"}, {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto &[variable, name] : folders) {
        QDir(m_home.path()).mkpath(name);
        m_environment.insert(variable, folder(name));
    }
    // The XDG rules ask for a runtime folder that its owner alone can enter.
    QFile::setPermissions(folder("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_environment.insert("H5HOST_SERVICES_AGGREGATION_BASE", m_sandbox->aggregationBase());
    m_environment.insert("H5HOST_SERVICES_PROPS_BASE", m_sandbox->propsBase());
    m_environment.insert("H5HOST_SERVICES_CHANNEL_BASE", m_sandbox->channelBase());
    // A file, not a pipe: a process started in the run's place writes on after the run has ended.
    m_log = m_home.filePath("output.log");
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardOutputFile(m_log, QIODevice::Append);
}

AppRun::~AppRun()
{
    // The run is ended before the folders it writes to are removed along with the members.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

bool AppRun::start()
{
    return start(QStringLiteral(H5HOST_EXECUTABLE), {});
}

bool AppRun::start(const QString &program, const QStringList &arguments)
{
    // With 500 bytes left by earlier runs, output() reads from byte 500; before the first run
    // there is no file and the size is 0.
    m_logStart = QFileInfo(m_log).size();
    m_process.setProcessEnvironment(m_environment);
    m_process.start(program, arguments);
    return m_process.waitForStarted();
}

QByteArray AppRun::output()
{
    QFile log(m_log);
    if (!log.open(QIODevice::ReadOnly) || !log.seek(m_logStart))
        return QByteArray();
    return log.readAll();
}

unsigned long AppRun::waitForWindow(XScreen &x, int timeoutMs)
{
    unsigned long window = 0;
    poll([&] { return (window = x.windowOfProcess(m_process.processId())) != 0; }, timeoutMs);
    return window;
}

bool AppRun::closeWindowAndWait(XScreen &x, int timeoutMs)
{
    // With no window found no close is sent, and the wait below still tells whether the process
    // ends.
    if (const unsigned long window = x.windowOfProcess(m_process.processId()))
        x.closeWindow(window);
    return exitsCleanly(timeoutMs);
}

bool AppRun::exitsCleanly(int timeoutMs)
{
    const bool ended = poll([&] { return m_process.state() == QProcess::NotRunning; }, timeoutMs);
    return ended && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

int AppRun::startAgain(const QStringList &arguments, int timeoutMs)
{
    // A process object of its own leaves the first run untouched, while the shared environment
    // leads both to the same runtime folder. What this start prints goes to the same log and so
    // shows up in output(). A crash gives -1, as a timeout does.
    QProcess again;
    again.setProcessEnvironment(m_environment);
    again.setProcessChannelMode(QProcess::MergedChannels);
    again.setStandardOutputFile(m_log, QIODevice::Append);
    again.start(QStringLiteral(H5HOST_EXECUTABLE), arguments);
    if (!again.waitForStarted() || !poll([&] { return again.state() == QProcess::NotRunning; }, timeoutMs)) {
        again.kill();
        again.waitForFinished();
        return -1;
    }
    return again.exitStatus() == QProcess::NormalExit ? again.exitCode() : -1;
}

QStringList AppRun::sockets() const
{
    // Sockets are neither files nor folders to QDir; without the System filter they would not be
    // listed.
    return QDir(folder(QStringLiteral("runtime"))).entryList({QStringLiteral("h5host-*")}, QDir::System | QDir::AllEntries);
}
