// Time the main thread spends in the keychain at launch and after, against a healthy, an
// absent, a stalled and a prompting Secret Service (the fake of tests/support, each in a
// D-Bus session of its own): the first device identifier, ten more (one per service request),
// a password read and a password store, with the fingerprint alone beside them. Run: build/bench/bench_keychain
#include "FakeSecretService.h"
#include "NVJHUUID.h"
#include "ShareVale.h"
#include "TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

int runScenario(const QString &name)
{
    std::optional<FakeSecretService> keyring;
    if (name != QLatin1String("absent")) {
        keyring.emplace();
        if (!keyring->isRegistered()) {
            std::fprintf(stderr, "the fake Secret Service did not start\n");
            return 1;
        }
    }
    if (name == QLatin1String("stalled"))
        keyring->setAnswer(QStringLiteral("*"), FakeSecretService::Answer::Stall);
    if (name == QLatin1String("prompting"))
        keyring->setAnswer(QStringLiteral("*"), FakeSecretService::Answer::Prompt);

    // The fingerprint alone, without the keychain, for comparison.
    const double fingerprint = millisecondsOf([] { NVJHUUID::uuidForDeviceInfo(); });
    const double first = millisecondsOf([] { NVJHUUID::uuidForDevice(); });
    const double more = millisecondsOf([] {
        for (int i = 0; i < 10; ++i)
            NVJHUUID::uuidForDevice();
    });
    const double read = millisecondsOf([] { ShareVale::sharedInstance()->passWord(); });
    const double store = millisecondsOf([] { ShareVale::sharedInstance()->setPassWord(QStringLiteral("bench")); });
    std::printf("%-10s fingerprint %6.1f ms | first identifier %7.1f ms | 10 more %6.3f ms | password read %7.1f ms | "
                "store %7.1f ms | total %7.1f ms\n",
                qPrintable(name), fingerprint, first, more, read, store, first + more + read + store);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestSupport::prepareProcess();
    if (argc > 1)
        return runScenario(QString::fromLocal8Bit(argv[1]));

    int failures = 0;
    for (const char *scenario : {"healthy", "absent", "stalled", "prompting"}) {
        QByteArray output;
        const bool ok = TestSupport::runInPrivateSession({QCoreApplication::applicationFilePath(),
                                                          QString::fromLatin1(scenario)},
                                                         QProcessEnvironment::systemEnvironment(), output);
        for (const QByteArray &line : output.split('\n')) {
            if (!ok || line.startsWith(scenario))
                std::printf("%s\n", line.constData());
        }
        failures += ok ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
