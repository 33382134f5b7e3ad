#include "UserDefaults.h"
#include "PropertyList.h"
#include "TestHooks.h"
#include "UserFiles.h"
#include "Value.h"

#include <QMutex>
#include <QSettings>
#include <memory>

namespace {
// Small values by key: a file much larger is not one of ours, and is never parsed.
constexpr qint64 MaxFileBytes = 1024 * 1024;

struct Store {
    QMutex mutex;
    std::unique_ptr<QSettings> settings;
    // What this process holds: read from the file once, then changed only by this process.
    QVariantMap values;
};

Store &store()
{
    static Store s;
    return s;
}

QString storePath()
{
    const QString folder = Bundle::configDirectory();
    UserFiles::ownFolder(folder);
    return folder + QStringLiteral("/defaults.ini");
}

// QSettings reads whatever stands at its path (and at its lock's), before it reads and before
// each write: only a plain file of a sane size is left there. Anything else (a link, a FIFO, a
// device, a huge file) is set aside first, so that no read blocks or takes the memory.
void clearStore(const QString &path)
{
    UserFiles::clearForPlain(path, MaxFileBytes);
    UserFiles::clearForPlain(path + QStringLiteral(".lock"), 1024);
}

// Callers hold the store's mutex.
QSettings &settings()
{
    Store &s = store();
    if (!s.settings) {
        const QString path = storePath();
        clearStore(path);
        s.settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
        for (const QString &key : s.settings->allKeys())
            s.values.insert(key, s.settings->value(key));
    }
    return *s.settings;
}

// Writes every value this process holds, not only the one that changed. QSettings takes in
// the file as it is now before it writes; had another process emptied or rewritten the file
// since, a write of one key alone would drop this process's other values (the signed-in
// account's name among them), here and in the file. Callers hold the store's mutex.
void persist()
{
    QSettings &file = settings();
    clearStore(file.fileName());
    const QVariantMap &values = store().values;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        file.setValue(it.key(), it.value());
    file.sync();
}
} // namespace

UserDefaults &UserDefaults::standard()
{
    static UserDefaults *instance = [] {
        TestHooks::onReset([] {
            QMutexLocker lock(&store().mutex);
            settings().clear();
            settings().sync();
            store().values.clear();
        });
        return new UserDefaults;
    }();
    return *instance;
}

QVariant UserDefaults::value(const QString &key) const
{
    QMutexLocker lock(&store().mutex);
    settings();
    return store().values.value(key);
}

QString UserDefaults::string(const QString &key) const
{
    const QVariant v = value(key);
    if (!v.isValid() || !v.canConvert<QString>())
        return QString();
    const QString text = v.toString();
    return text.isNull() ? QStringLiteral("") : text;
}

bool UserDefaults::boolValue(const QString &key) const
{
    const QVariant v = value(key);
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return false;
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return v.toDouble() != 0;
    default:
        return v.canConvert<QString>() && Value::boolValue(v.toString());
    }
}

void UserDefaults::setValue(const QString &key, const QVariant &value)
{
    QMutexLocker lock(&store().mutex);
    settings();
    store().values.insert(key, value);
    persist();
}

void UserDefaults::remove(const QString &key)
{
    QMutexLocker lock(&store().mutex);
    settings().remove(key);
    store().values.remove(key);
    persist();
}

void UserDefaults::synchronize()
{
    QMutexLocker lock(&store().mutex);
    persist();
}

QString UserDefaults::filePath() const
{
    QMutexLocker lock(&store().mutex);
    return settings().fileName();
}

void UserDefaults::reloadForTesting()
{
    QMutexLocker lock(&store().mutex);
    store().settings.reset();
    store().values.clear();
}
