#include "Keychain.h"
#include "Log.h"

#include <condition_variable>
#include <chrono>
#include <mutex>
#include <thread>

#undef signals // glib headers use the name
#include <libsecret/secret.h>

namespace {

// A locked collection or a stuck service may leave a call waiting for a prompt no one
// answers; after this long the call is cancelled and fails.
constexpr std::chrono::seconds kCallLimit{5};

const SecretSchema *schema()
{
    static const SecretSchema s = {
        "h5host.GenericPassword",
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
    };
    return &s;
}

// Runs one synchronous call with a cancellable that a watchdog cancels at the limit.
template <typename Call>
auto withLimit(Call call)
{
    GCancellable *cancellable = g_cancellable_new();
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!finished.wait_for(lock, kCallLimit, [&] { return done; }))
            g_cancellable_cancel(cancellable);
    });
    auto result = call(cancellable);
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    g_object_unref(cancellable);
    return result;
}

struct Scope {
    std::mutex mutex;
    QString text;
};

Scope &scope()
{
    static Scope s;
    return s;
}

QByteArray serviceAttribute(const QString &service)
{
    std::lock_guard lock(scope().mutex);
    return (scope().text.isEmpty() ? service : scope().text + QLatin1Char(':') + service).toUtf8();
}

bool failed(GError *error, const char *what, const QString &service)
{
    if (!error)
        return false;
    qCWarning(lcPlatform) << "keychain" << what << service << "failed:" << error->message;
    g_error_free(error);
    return true;
}

} // namespace

namespace Keychain {

bool setGenericPassword(const QString &service, const QString &account, const QByteArray &data)
{
    removeGenericPassword(service, account);
    const QByteArray s = serviceAttribute(service);
    const QByteArray a = account.toUtf8();
    SecretValue *value = secret_value_new(data.constData(), data.size(), "application/octet-stream");
    GError *error = nullptr;
    const gboolean stored = withLimit([&](GCancellable *cancellable) {
        return secret_password_store_binary_sync(schema(), SECRET_COLLECTION_DEFAULT, s.constData(), value,
                                                 cancellable, &error, "service", s.constData(), "account",
                                                 a.constData(), nullptr);
    });
    secret_value_unref(value);
    return !failed(error, "store", service) && stored;
}

std::optional<QByteArray> genericPassword(const QString &service, const QString &account)
{
    const QByteArray s = serviceAttribute(service);
    const QByteArray a = account.toUtf8();
    GError *error = nullptr;
    SecretValue *value = withLimit([&](GCancellable *cancellable) {
        return secret_password_lookup_binary_sync(schema(), cancellable, &error, "service", s.constData(),
                                                  "account", a.constData(), nullptr);
    });
    if (failed(error, "lookup", service) || !value) {
        if (value)
            secret_value_unref(value);
        return std::nullopt;
    }
    gsize length = 0;
    const gchar *bytes = secret_value_get(value, &length);
    QByteArray data(bytes, qsizetype(length));
    secret_value_unref(value);
    return data;
}

bool removeGenericPassword(const QString &service, const QString &account)
{
    const QByteArray s = serviceAttribute(service);
    const QByteArray a = account.toUtf8();
    GError *error = nullptr;
    const gboolean removed = withLimit([&](GCancellable *cancellable) {
        return secret_password_clear_sync(schema(), cancellable, &error, "service", s.constData(), "account",
                                          a.constData(), nullptr);
    });
    return !failed(error, "remove", service) && removed;
}

void setScopeForTesting(const QString &text)
{
    std::lock_guard lock(scope().mutex);
    scope().text = text;
}

} // namespace Keychain
