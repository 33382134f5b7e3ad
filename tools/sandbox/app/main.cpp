/*
 * Runs the sandbox as a console process: it reads the options, loads the seed data, starts the
 * services and prints their addresses for whoever launched it. The settings file is chosen before
 * the data is loaded, and addresses are asked for only after start() has succeeded. A bad port, a
 * failed load or a failed start ends the process with a message on stderr and exit code 1.
 */
#include "Sandbox.h"
#include "SandboxData.h"
#include "Settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace {

std::optional<quint16> port(const QCommandLineParser &parser, const QString &name)
{
    // An omitted option gives 0, meaning a free port, while nullopt is kept for unusable text:
    // "8080" gives 8080, "abc" and "70000" give nullopt.
    if (!parser.isSet(name))
        return quint16(0);
    bool ok = false;
    const uint value = parser.value(name).toUInt(&ok);
    // The range is checked before narrowing, because 65536 cast to quint16 would turn into 0 and
    // pass for a free port.
    if (!ok || value > 65535)
        return std::nullopt;
    return quint16(value);
}

int fail(const QString &message)
{
    std::fprintf(stderr, "h5host-sandbox: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("h5host-sandbox"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A local stand-in for the aggregation, props and channel services on 127.0.0.1.\n"
        "Prints each address as a line \"sandbox: <settings key>=<address>\", then \"sandbox: ready\"."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("aggregation-port"), QStringLiteral("Port of the aggregation service (default: a free one)."),
         QStringLiteral("port")},
        {QStringLiteral("props-port"), QStringLiteral("Port of the props service (default: a free one)."),
         QStringLiteral("port")},
        {QStringLiteral("channel-port"), QStringLiteral("Port of the channel server (default: a free one)."),
         QStringLiteral("port")},
        {QStringLiteral("data"), QStringLiteral("Folder of the seed files (default: tools/sandbox/data)."),
         QStringLiteral("folder")},
        {QStringLiteral("settings"), QStringLiteral("The application's settings file, for the signing key and the "
                                                    "channel key alphabet."),
         QStringLiteral("file")},
    });
    // process() itself ends the program on --help or an unknown option, so the code below sees
    // only options declared above.
    parser.process(app);
    if (parser.isSet(QStringLiteral("settings")))
        Settings::setUserFile(parser.value(QStringLiteral("settings")));

    const auto aggregation = port(parser, QStringLiteral("aggregation-port"));
    const auto props = port(parser, QStringLiteral("props-port"));
    const auto channel = port(parser, QStringLiteral("channel-port"));
    // This tests whether each optional holds a value, not the value itself, so port 0 passes.
    if (!aggregation || !props || !channel)
        return fail(QStringLiteral("a port must be a number from 0 to 65535"));

    QString error;
    const QString folder = parser.isSet(QStringLiteral("data")) ? parser.value(QStringLiteral("data"))
                                                                : SandboxData::defaultFolder();
    auto data = SandboxData::load(folder, &error);
    if (!data)
        return fail(error);
    // The loaded data is moved from here, so it must not be read afterwards. The sandbox lives on
    // main's stack and so outlasts the event loop.
    Sandbox sandbox(std::move(*data));
    if (!sandbox.start({*aggregation, *props, *channel}, &error))
        return fail(error);

    // The user centre's outside chat page stands on the channel server's customer-service page.
    const QString chatPage = sandbox.channelBase() + QStringLiteral("sdkservicesdk/sdk_kefu_index?type=chat");
    std::printf("sandbox: aggregation_base=%s\nsandbox: props_base=%s\nsandbox: channel_base=%s\n"
                "sandbox: download_page=%s\nsandbox: service_chat_page=%s\nsandbox: ready\n",
                qPrintable(sandbox.aggregationBase()), qPrintable(sandbox.propsBase()),
                qPrintable(sandbox.channelBase()), qPrintable(sandbox.downloadPage()), qPrintable(chatPage));
    // Output to a pipe is usually buffered in full, and exec() blocks, so without the flush a
    // launcher could wait for the ready line indefinitely.
    std::fflush(stdout);
    return app.exec();
}
