/*
 * Starts two local services at most once per process, on first use, and hands out access to them.
 * Both functions keep what they started in function statics, so later calls reuse it; the
 * sandbox's addresses are also written into the settings on every successful call.
 */
#include "GallerySandbox.h"

#include "Sandbox.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHttpServer>
#include <QSet>
#include <memory>

namespace Gallery {

Sandbox *sandbox()
{
    static std::unique_ptr<Sandbox> running;
    if (!running) {
        QString error;
        auto data = SandboxData::load(SandboxData::defaultFolder(), &error);
        if (!data)
            return nullptr;
        running = std::make_unique<Sandbox>(std::move(*data));
        if (!running->start({}, &error)) {
            // Dropping the failed instance makes the next call load and start afresh instead of
            // returning a sandbox that never started.
            running.reset();
            return nullptr;
        }
    }
    // Scenes start from reset settings: point them at the sandbox each time.
    Settings::setOverride("services", "aggregation_base", running->aggregationBase());
    Settings::setOverride("services", "props_base", running->propsBase());
    Settings::setOverride("services", "channel_base", running->channelBase());
    return running.get();
}

QString page(const QString &name)
{
    static QHttpServer *server = nullptr;
    static quint16 port = 0;
    static QSet<QString> served;
    if (!server) {
        server = new QHttpServer(QCoreApplication::instance());
        // Port 0 lets the system pick a free port, kept for the addresses built below.
        port = server->listen(QHostAddress::LocalHost, 0);
    }
    if (!served.contains(name)) {
        served.insert(name);
        const QString path = QDir(QStringLiteral(H5HOST_GALLERY_PAGES)).absoluteFilePath(name);
        // The path is captured by value because requests arrive after this call returns; the file
        // is read anew for each one.
        server->route(QLatin1Char('/') + name, [path] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
            return QHttpServerResponse("text/html; charset=utf-8", file.readAll());
        });
    }
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(name);
}

} // namespace Gallery
