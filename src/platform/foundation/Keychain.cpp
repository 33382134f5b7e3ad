#include "Keychain.h"
#include "Log.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#undef signals // glib headers use the name
#include <libsecret/secret.h>

namespace {

// The longest a keychain call may hold up its caller. A locked or new keyring answers with a
// prompt that may never be seen, and a stuck service may not answer at all; the first call
// that reaches this limit gives the Secret Service up for the rest of the process.
constexpr std::chrono::milliseconds kCallLimit{1000};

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

// Why a call did not succeed.
struct Failure {
    bool timedOut = false;
    bool noService = false; // nothing answers for the Secret Service's name
    QString message;
};

// Errors that say there is no service behind the name (or no bus at all) rather than a
// refusal of this one call.
bool meansNoService(const GError *error)
{
    if (error->domain != G_DBUS_ERROR)
        return false;
    switch (error->code) {
    case G_DBUS_ERROR_SERVICE_UNKNOWN:
    case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
    case G_DBUS_ERROR_NO_REPLY:
    case G_DBUS_ERROR_DISCONNECTED:
    case G_DBUS_ERROR_TIMEOUT:
    case G_DBUS_ERROR_TIMED_OUT:
        return true;
    default:
        return false;
    }
}

// Runs one synchronous libsecret call on a thread of its own and waits for it at most the
// limit. libsecret may keep waiting after a cancel (a dismissed prompt waits for the service
// to confirm), so a call past the limit is cancelled and left to finish by itself; its result
// is then dropped. `call` turns what libsecret answers into a value that owns nothing of glib.
template <typename Result, typename Call>
std::optional<Result> withLimit(Call call, Failure &failure)
{
    struct Shared {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        std::optional<Result> result;
        Failure failure;
        GCancellable *cancellable = g_cancellable_new();
        ~Shared() { g_object_unref(cancellable); }
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, call] {
        GError *error = nullptr;
        std::optional<Result> result = call(shared->cancellable, &error);
        std::lock_guard lock(shared->mutex);
        if (error) {
            shared->failure.noService = meansNoService(error);
            shared->failure.message = QString::fromUtf8(error->message);
            g_error_free(error);
            result.reset();
        }
        shared->result = std::move(result);
        shared->done = true;
        shared->finished.notify_one();
    }).detach();

    std::unique_lock lock(shared->mutex);
    if (!shared->finished.wait_for(lock, kCallLimit, [&] { return shared->done; })) {
        g_cancellable_cancel(shared->cancellable);
        failure.timedOut = true;
        failure.message = QStringLiteral("no answer within %1 ms").arg(kCallLimit.count());
        return std::nullopt;
    }
    failure = shared->failure;
    return std::move(shared->result);
}

struct Connection {
    std::mutex mutex;          // one opening at a time
    SecretService *service = nullptr;
    std::atomic<bool> givenUp{false};
};

Connection &connection()
{
    static Connection c;
    return c;
}

void giveUp(const QString &reason)
{
    if (!connection().givenUp.exchange(true))
        qCWarning(lcPlatform).noquote() << "keychain unavailable for the rest of this process:" << reason;
}

// The Secret Service, with a session opened on first use; nullptr once given up.
SecretService *service()
{
    Connection &c = connection();
    if (c.givenUp)
        return nullptr;
    std::lock_guard lock(c.mutex);
    if (!c.service && !c.givenUp) {
        Failure failure;
        const auto opened = withLimit<SecretService *>(
            [](GCancellable *cancellable, GError **error) -> std::optional<SecretService *> {
                SecretService *s = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, cancellable, error);
                if (!s)
                    return std::nullopt;
                return s;
            },
            failure);
        if (opened && *opened)
            c.service = *opened;
        else
            giveUp(failure.message.isEmpty() ? QStringLiteral("no Secret Service") : failure.message);
    }
    return c.givenUp ? nullptr : c.service;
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

// The attributes of one item, owning their texts (shared with a call that outlives its caller).
class Attributes
{
public:
    Attributes(const QString &service, const QString &account)
        : m_service(serviceAttribute(service))
        , m_account(account.toUtf8())
        , m_table(g_hash_table_new(g_str_hash, g_str_equal))
    {
        g_hash_table_insert(m_table, const_cast<char *>("service"), m_service.data());
        g_hash_table_insert(m_table, const_cast<char *>("account"), m_account.data());
    }
    ~Attributes() { g_hash_table_unref(m_table); }
    Attributes(const Attributes &) = delete;
    Attributes &operator=(const Attributes &) = delete;

    GHashTable *table() const { return m_table; }
    const char *label() const { return m_service.constData(); }

private:
    QByteArray m_service;
    QByteArray m_account;
    GHashTable *m_table;
};

// Runs one call against the service; nullopt when there is none or the call failed (logged).
template <typename Result, typename Call>
std::optional<Result> run(const char *what, const QString &name, Call call)
{
    SecretService *s = service();
    if (!s)
        return std::nullopt;
    Failure failure;
    auto result = withLimit<Result>([s, call](GCancellable *cancellable, GError **error) {
        return call(s, cancellable, error);
    }, failure);
    if (failure.timedOut || failure.noService)
        giveUp(QStringLiteral("%1 %2: %3").arg(QLatin1String(what), name, failure.message));
    else if (!result)
        qCWarning(lcPlatform) << "keychain" << what << name << "failed:" << failure.message;
    return result;
}

} // namespace

namespace Keychain {

bool setGenericPassword(const QString &service, const QString &account, const QByteArray &data)
{
    // The Secret Service replaces an item with the same attributes, so nothing is deleted first:
    // a store that fails leaves the stored item as it was.
    auto attributes = std::make_shared<Attributes>(service, account);
    const auto stored = run<bool>("store", service, [attributes, data](SecretService *s, GCancellable *cancellable,
                                                                           GError **error) -> std::optional<bool> {
        SecretValue *value = secret_value_new(data.constData(), data.size(), "application/octet-stream");
        const gboolean ok = secret_service_store_sync(s, schema(), attributes->table(), SECRET_COLLECTION_DEFAULT,
                                                      attributes->label(), value, cancellable, error);
        secret_value_unref(value);
        return ok ? std::optional<bool>(true) : std::nullopt;
    });
    return stored.value_or(false);
}

std::optional<QByteArray> genericPassword(const QString &service, const QString &account)
{
    auto attributes = std::make_shared<Attributes>(service, account);
    const auto found = run<std::optional<QByteArray>>(
        "lookup", service,
        [attributes](SecretService *s, GCancellable *cancellable,
                     GError **error) -> std::optional<std::optional<QByteArray>> {
            SecretValue *value = secret_service_lookup_sync(s, schema(), attributes->table(), cancellable, error);
            if (!value)
                return std::optional<QByteArray>();
            gsize length = 0;
            const gchar *bytes = secret_value_get(value, &length);
            QByteArray data(bytes, qsizetype(length));
            secret_value_unref(value);
            return std::optional<QByteArray>(data);
        });
    return found.value_or(std::nullopt);
}

bool removeGenericPassword(const QString &service, const QString &account)
{
    auto attributes = std::make_shared<Attributes>(service, account);
    const auto removed = run<bool>("remove", service, [attributes](SecretService *s, GCancellable *cancellable,
                                                                   GError **error) -> std::optional<bool> {
        return secret_service_clear_sync(s, schema(), attributes->table(), cancellable, error) != FALSE;
    });
    return removed.value_or(false);
}

void setScopeForTesting(const QString &text)
{
    std::lock_guard lock(scope().mutex);
    scope().text = text;
}

} // namespace Keychain
