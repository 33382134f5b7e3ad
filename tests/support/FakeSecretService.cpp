/*
 * Answers Secret Service calls on the session bus from a map of items in memory. The handler lives
 * on its own thread: handleMessage records each method call, looks up the answer set for it, and
 * replies through answered() or prompted(), or with an error, or not at all. The test's thread
 * reads and changes the same state through FakeSecretService, so both sides take the handler's
 * mutex. Construction returns only after registration was tried, and destruction leaves the bus
 * before the thread stops.
 */
#include "FakeSecretService.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QThread>

// A secret as it travels: session, parameters, value, content type.
struct FakeWireSecret {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};
// Needed so the struct can be put in a QVariant and read back with qdbus_cast.
Q_DECLARE_METATYPE(FakeWireSecret)

QDBusArgument &operator<<(QDBusArgument &arg, const FakeWireSecret &secret)
{
    // Written as one D-Bus structure with signature (oayays). The reading operator must take the
    // fields in this same order, or the values will not decode.
    arg.beginStructure();
    arg << secret.session << secret.parameters << secret.value << secret.contentType;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, FakeWireSecret &secret)
{
    arg.beginStructure();
    arg >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    arg.endStructure();
    return arg;
}

namespace {

using Attributes = QMap<QString, QString>;
using SecretsByPath = QMap<QDBusObjectPath, FakeWireSecret>;
using Answer = FakeSecretService::Answer;

const QString kBusName = QStringLiteral("org.freedesktop.secrets");
const QString kRoot = QStringLiteral("/org/freedesktop/secrets");
const QString kCollection = kRoot + QStringLiteral("/collection/fake");
const QString kSession = kRoot + QStringLiteral("/session/s1");
const QString kPrompt = kRoot + QStringLiteral("/prompt/p1");
// The constructor opens the connection under this name; Dismiss and the destructor find the same
// connection again by it.
const QString kConnectionName = QStringLiteral("h5host-fake-secrets");

// True when the item has every wanted pair; extra attributes on the item do not matter. An item
// {a:1, b:2} matches a wanted {a:1} but not {a:1, c:3}, and an empty wanted map matches every
// item.
bool includes(const Attributes &item, const Attributes &wanted)
{
    for (auto it = wanted.begin(); it != wanted.end(); ++it) {
        if (item.value(it.key()) != it.value())
            return false;
    }
    return true;
}

template <typename T>
QVariant wire(const T &value)
{
    return QVariant::fromValue(value);
}

QDBusObjectPath path(const QString &text)
{
    return QDBusObjectPath(text);
}

} // namespace

class FakeSecretHandler : public QDBusVirtualObject
{
public:
    // Guards answers, calls and items. handleMessage holds it from recording a call to sending the
    // reply, so a test sees a call either fully applied or not yet there.
    mutable QMutex mutex;
    QMap<QString, Answer> answers;
    QStringList calls;
    QMap<QString, FakeSecretService::Item> items; // by object path
    // Goes up with each new item and is not reset by Delete, so a path is not handed out twice.
    int nextItem = 1;

    QString introspect(const QString &) const override { return QString(); }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.type() != QDBusMessage::MethodCallMessage)
            return false;
        QMutexLocker lock(&mutex);
        // Recorded before the answer is chosen, so refused and stalled calls are counted too.
        calls << message.member();
        // An answer set for the method itself wins over "*", and with neither the call is served
        // normally. With "*" set to Fail and SearchItems to Normally, a search works while Delete
        // is refused.
        const Answer answer = answers.value(message.member(), answers.value(QStringLiteral("*"), Answer::Normally));
        // Returning true claims the message without a reply, so the caller waits until its own
        // timeout; false would let Qt answer with an error at once.
        if (answer == Answer::Stall)
            return true;
        if (answer == Answer::Fail) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                                     QStringLiteral("refused by the fake Secret Service")));
            return true;
        }
        connection.send(answer == Answer::Prompt ? prompted(message) : answered(message));
        return true;
    }

private:
    // Operations that need the keyring unlocked or created hand out a prompt instead.
    QDBusMessage prompted(const QDBusMessage &message)
    {
        const QString member = message.member();
        // The path "/" means "no object" in this protocol. Nothing is stored here: the client gets
        // only a prompt to wait for.
        if (member == QLatin1String("CreateItem"))
            return message.createReply({wire(path(QStringLiteral("/"))), wire(path(kPrompt))});
        // The matches go in the second list, the locked items, and the first stays empty. The
        // client has to call Unlock before it can read them, and that call is where it meets the
        // prompt.
        if (member == QLatin1String("SearchItems"))
            return message.createReply({wire(QList<QDBusObjectPath>()), wire(matching(message))});
        if (member == QLatin1String("Unlock"))
            return message.createReply({wire(QList<QDBusObjectPath>()), wire(path(kPrompt))});
        if (member == QLatin1String("Delete"))
            return message.createReply(wire(path(kPrompt)));
        // Methods with no prompt in their reply, such as OpenSession, work normally even when "*"
        // is set to Prompt.
        return answered(message);
    }

    QList<QDBusObjectPath> matching(const QDBusMessage &message) const
    {
        const Attributes wanted = qdbus_cast<Attributes>(message.arguments().value(0));
        QList<QDBusObjectPath> found;
        // Results follow the map's order, which sorts paths as text: item 10 comes before item 2.
        for (auto it = items.begin(); it != items.end(); ++it) {
            if (includes(it->attributes, wanted))
                found << path(it.key());
        }
        return found;
    }

    QDBusMessage answered(const QDBusMessage &message)
    {
        const QString member = message.member();
        const QVariantList args = message.arguments();
        if (member == QLatin1String("GetAll")) {
            QVariantMap properties;
            if (args.value(0).toString() == QLatin1String("org.freedesktop.Secret.Service"))
                properties.insert(QStringLiteral("Collections"), wire(QList<QDBusObjectPath>{path(kCollection)}));
            return message.createReply(QVariant(properties));
        }
        if (member == QLatin1String("OpenSession")) {
            // Only the unencrypted session kind is offered, so the value in a secret is the plain
            // bytes and can be stored and compared as it is.
            if (args.value(0).toString() != QLatin1String("plain"))
                return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                                                QStringLiteral("plain only"));
            return message.createReply({wire(QDBusVariant(QString())), wire(path(kSession))});
        }
        // Every alias leads to the one collection, whatever name is asked for.
        if (member == QLatin1String("ReadAlias"))
            return message.createReply(wire(path(kCollection)));
        if (member == QLatin1String("CreateItem")) {
            const QVariantMap properties = qdbus_cast<QVariantMap>(args.value(0));
            const Attributes attributes =
                qdbus_cast<Attributes>(properties.value(QStringLiteral("org.freedesktop.Secret.Item.Attributes")));
            const FakeWireSecret secret = qdbus_cast<FakeWireSecret>(args.value(1));
            QString at;
            // With the replace flag set, an item is reused only if its attributes are exactly
            // equal, unlike the looser matching of a search. Without the flag a second item with
            // the same attributes is added beside the first.
            if (args.value(2).toBool()) {
                for (auto it = items.begin(); it != items.end(); ++it) {
                    if (it->attributes == attributes)
                        at = it.key();
                }
            }
            // No item to replace, so a new path is made: the first one ends in /collection/fake/1.
            if (at.isEmpty())
                at = kCollection + QLatin1Char('/') + QString::number(nextItem++);
            items.insert(at, {attributes, secret.value});
            // The "/" in the prompt's place tells the client that the item is ready and no prompt
            // is needed.
            return message.createReply({wire(path(at)), wire(path(QStringLiteral("/")))});
        }
        if (member == QLatin1String("SearchItems"))
            return message.createReply({wire(matching(message)), wire(QList<QDBusObjectPath>())});
        if (member == QLatin1String("Unlock"))
            return message.createReply({args.value(0), wire(path(QStringLiteral("/")))});
        if (member == QLatin1String("GetSecrets")) {
            SecretsByPath secrets;
            for (const QDBusObjectPath &item : qdbus_cast<QList<QDBusObjectPath>>(args.value(0))) {
                // Paths that are not stored are left out of the reply instead of failing the whole
                // call.
                if (items.contains(item.path()))
                    secrets.insert(item, {path(kSession), {}, items.value(item.path()).secret,
                                          QStringLiteral("application/octet-stream")});
            }
            return message.createReply(wire(secrets));
        }
        if (member == QLatin1String("Delete")) {
            // Delete is called on the item's own object, so the message path names the item. Such
            // calls arrive here because the root is registered with its sub-paths.
            items.remove(message.path());
            return message.createReply(wire(path(QStringLiteral("/"))));
        }
        if (member == QLatin1String("Prompt"))
            return message.createReply(); // and Completed comes only when the prompt is dismissed
        if (member == QLatin1String("Dismiss")) {
            // The signal tells a waiting client that the prompt ended, with true for dismissed and
            // an empty result. It goes out before the reply to Dismiss itself.
            QDBusMessage completed = QDBusMessage::createSignal(kPrompt, QStringLiteral("org.freedesktop.Secret.Prompt"),
                                                                QStringLiteral("Completed"));
            completed << true << wire(QDBusVariant(QString()));
            QDBusConnection(kConnectionName).send(completed);
            return message.createReply();
        }
        return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                        QStringLiteral("the fake does not know ") + member);
    }
};

FakeSecretService::FakeSecretService()
    : m_thread(std::make_unique<QThread>())
    , m_handler(new FakeSecretHandler)
{
    // The custom types must be known to QtDBus before the first message that carries them is read
    // or written.
    qDBusRegisterMetaType<FakeWireSecret>();
    qDBusRegisterMetaType<Attributes>();
    qDBusRegisterMetaType<SecretsByPath>();
    m_handler->moveToThread(m_thread.get());
    m_thread->start();
    // Blocks until the lambda has run on the handler's thread, so m_registered is settled when the
    // constructor returns.
    QMetaObject::invokeMethod(
        m_handler,
        [this] {
            QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnectionName);
            // The object is registered before the name is claimed, so a client that sees the name
            // finds something behind it. The chain stops at the first failure, for instance when
            // there is no session bus.
            m_registered = bus.isConnected()
                && bus.registerVirtualObject(kRoot, m_handler, QDBusConnection::SubPath)
                && bus.registerService(kBusName);
        },
        Qt::BlockingQueuedConnection);
}

// The bus is left on the handler's thread while its event loop still runs, since the blocking call
// needs that loop. The handler is deleted only after wait(), when nothing can run on that thread
// any more.
FakeSecretService::~FakeSecretService()
{
    QMetaObject::invokeMethod(
        m_handler,
        [] {
            QDBusConnection bus(kConnectionName);
            bus.unregisterService(kBusName);
            bus.unregisterObject(kRoot, QDBusConnection::UnregisterTree);
            QDBusConnection::disconnectFromBus(kConnectionName);
        },
        Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_handler;
}

bool FakeSecretService::isRegistered() const
{
    return m_registered;
}

void FakeSecretService::setAnswer(const QString &method, Answer answer)
{
    // A call already being handled finishes with its old answer; the new one applies from the next
    // call.
    QMutexLocker lock(&m_handler->mutex);
    m_handler->answers.insert(method, answer);
}

QStringList FakeSecretService::calls() const
{
    QMutexLocker lock(&m_handler->mutex);
    return m_handler->calls;
}

int FakeSecretService::callCount(const QString &method) const
{
    return int(calls().count(method));
}

QList<FakeSecretService::Item> FakeSecretService::items() const
{
    QMutexLocker lock(&m_handler->mutex);
    return m_handler->items.values();
}

// Gives nothing both when no item matches and when more than one does, so a value means exactly
// one match. It works on the copy from items(), without holding the lock while comparing.
std::optional<QByteArray> FakeSecretService::secret(const QMap<QString, QString> &attributes) const
{
    std::optional<QByteArray> found;
    for (const Item &item : items()) {
        if (includes(item.attributes, attributes)) {
            if (found)
                return std::nullopt;
            found = item.secret;
        }
    }
    return found;
}
