#include "UserDefaults.h"
#include "PropertyList.h"
#include "TestHooks.h"
#include "Value.h"

#include <QDir>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

namespace {
struct Store {
    QMutex mutex;
    std::unique_ptr<QSettings> settings;
};

Store &store()
{
    static Store s;
    return s;
}

QString storePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QLatin1Char('/') + Bundle::identifier();
    QDir().mkpath(folder);
    return folder + QStringLiteral("/defaults.ini");
}

// Callers hold the store's mutex.
QSettings &settings()
{
    Store &s = store();
    if (!s.settings)
        s.settings = std::make_unique<QSettings>(storePath(), QSettings::IniFormat);
    return *s.settings;
}
} // namespace

UserDefaults &UserDefaults::standard()
{
    static UserDefaults *instance = [] {
        TestHooks::onReset([] {
            QMutexLocker lock(&store().mutex);
            settings().clear();
            settings().sync();
        });
        return new UserDefaults;
    }();
    return *instance;
}

QVariant UserDefaults::value(const QString &key) const
{
    QMutexLocker lock(&store().mutex);
    return settings().value(key);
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
    settings().setValue(key, value);
    settings().sync();
}

void UserDefaults::remove(const QString &key)
{
    QMutexLocker lock(&store().mutex);
    settings().remove(key);
    settings().sync();
}

void UserDefaults::synchronize()
{
    QMutexLocker lock(&store().mutex);
    settings().sync();
}

QString UserDefaults::filePath() const
{
    QMutexLocker lock(&store().mutex);
    return settings().fileName();
}
