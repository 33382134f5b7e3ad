/*
 * Produces the identifiers of the device, the installation and the process, each kept in its own
 * place: a member of the single instance, a user defaults key or a keychain item. A lookup reads
 * its store first and makes a value only when nothing usable is there, except for the device
 * identifier, where the current fingerprint outranks the stored item. The device and app-open
 * values have separate mutexes, so slow device work does not hold up the other. Test replacements
 * sit apart in Seams, under a third mutex.
 */
#include "NVJHUUID.h"
#include "DeviceInfo.h"
#include "Log.h"
#include "NVJHDeviceInfoUUID.h"
#include "NVJHKeyChain.h"
#include "TestHooks.h"
#include "UserDefaults.h"

#include <QUuid>

const QString NVJHUUID::kDeviceItem = QStringLiteral("NVJHUUID-KeyChain-Device-Idfa");
const QString NVJHUUID::kServiceDomainItem = QStringLiteral("NVJHUUID-KeyChain-ServiceDomain");
const QString NVJHUUID::kInstallKey = QStringLiteral("NVJHUUID-Install");
const QString NVJHUUID::kVendorKey = QStringLiteral("NVJHUUID-Vendor");
const QString NVJHUUID::kZeroIdentifier = QStringLiteral("00000000-0000-0000-0000-000000000000");

namespace {
struct Seams {
    QMutex mutex;
    std::function<QString()> fingerprint;
    std::function<QString()> advertisingIdentifier;
};

Seams &seams()
{
    static Seams s;
    return s;
}

bool isIdentifier(const QString &text)
{
    // The all-zero text stands for no identifier, so it counts as missing just as an empty one
    // does.
    return !text.isEmpty() && text != NVJHUUID::kZeroIdentifier;
}

// Writes the identifier to its keychain item unless the item holds it already.
QString kept(const QString &identifier, const std::optional<QString> &stored)
{
    // An absent item compares unequal to the identifier, so a first run writes too.
    if (stored != identifier && !NVJHKeyChain::setData(identifier, NVJHUUID::kDeviceItem))
        qCWarning(lcCore) << "device identifier not stored in the keychain; it holds for this process only";
    return identifier;
}
} // namespace

NVJHUUID &NVJHUUID::shareManager()
{
    // Made once and never deleted, so it stays usable while other statics are destroyed at exit.
    static NVJHUUID *instance = [] {
        TestHooks::onReset([] { resetForTesting(); });
        return new NVJHUUID;
    }();
    return *instance;
}

QString NVJHUUID::uuidForDevice()
{
    NVJHUUID &shared = shareManager();
    QMutexLocker lock(&shared.m_deviceMutex);
    // Null means not worked out yet. The lock is held throughout, so concurrent first callers wait
    // for one result; deviceIdentifier must not call back in here, as the mutex is not recursive.
    if (shared.m_deviceUUID.isNull())
        shared.m_deviceUUID = deviceIdentifier();
    return shared.m_deviceUUID;
}

QString NVJHUUID::deviceIdentifier()
{
    const std::optional<QString> stored = NVJHKeyChain::getDataWithServiceDomain(kDeviceItem);
    const QString fingerprint = uuidForDeviceInfo();
    // With A stored and fingerprint B, B is returned and overwrites A. With no fingerprint, A is
    // returned and nothing is written.
    if (!fingerprint.isEmpty())
        return kept(fingerprint, stored);
    if (isIdentifier(stored.value_or(QString())))
        return *stored;
    const QString advertising = uuidForIDFA();
    if (isIdentifier(advertising))
        return kept(advertising, stored);
    const QString random = uuid();
    if (!random.isEmpty())
        return kept(random, stored);
    return QStringLiteral("");
}

QString NVJHUUID::uuidForDeviceInfo()
{
    std::function<QString()> fingerprint;
    {
        // Copied out so that the replacement runs without the mutex and may itself use the test
        // setters.
        QMutexLocker lock(&seams().mutex);
        fingerprint = seams().fingerprint;
    }
    return fingerprint ? fingerprint() : NVJHDeviceInfoUUID::createDeviceInfoUUID();
}

QString NVJHUUID::uuidForIDFA()
{
    std::function<QString()> advertising;
    {
        QMutexLocker lock(&seams().mutex);
        advertising = seams().advertisingIdentifier;
    }
    if (advertising)
        return advertising();
    return DeviceInfo::advertisingTrackingEnabled() ? DeviceInfo::advertisingIdentifier() : kZeroIdentifier;
}

QString NVJHUUID::uuid()
{
    // Braces would make the text 38 characters instead of 36.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString NVJHUUID::storedUuid(const QString &key)
{
    UserDefaults &defaults = UserDefaults::standard();
    const QString stored = defaults.string(key);
    if (!stored.isEmpty())
        return stored;
    const QString fresh = uuid();
    defaults.setValue(key, fresh);
    return fresh;
}

QString NVJHUUID::uuidForIDFV()
{
    return storedUuid(kVendorKey);
}

QString NVJHUUID::uuidForInstall()
{
    return storedUuid(kInstallKey);
}

QString NVJHUUID::uuidForAppOpen()
{
    NVJHUUID &shared = shareManager();
    QMutexLocker lock(&shared.m_mutex);
    // An empty value set through setAppOpenUUID is replaced here; appOpenUUID only reads and can
    // answer an empty text.
    if (shared.m_appOpenUUID.isEmpty())
        shared.m_appOpenUUID = uuid();
    return shared.m_appOpenUUID;
}

QString NVJHUUID::uuidForKeychain()
{
    const QString stored = NVJHKeyChain::getDataWithServiceDomain(kServiceDomainItem).value_or(QString());
    if (!stored.isEmpty())
        return stored;
    const QString fresh = uuid();
    // The fresh value is returned whether or not this write succeeds.
    NVJHKeyChain::setData(fresh, kServiceDomainItem);
    return fresh;
}

QString NVJHUUID::appOpenUUID() const
{
    QMutexLocker lock(&m_mutex);
    return m_appOpenUUID;
}

void NVJHUUID::setAppOpenUUID(const QString &value)
{
    QMutexLocker lock(&m_mutex);
    m_appOpenUUID = value;
}

void NVJHUUID::setFingerprintForTesting(std::function<QString()> fingerprint)
{
    // Creates the instance first, which registers the reset that removes the replacement again.
    shareManager();
    QMutexLocker lock(&seams().mutex);
    seams().fingerprint = std::move(fingerprint);
}

void NVJHUUID::setAdvertisingIdentifierForTesting(std::function<QString()> identifier)
{
    shareManager();
    QMutexLocker lock(&seams().mutex);
    seams().advertisingIdentifier = std::move(identifier);
}

void NVJHUUID::resetForTesting()
{
    NVJHUUID &shared = shareManager();
    shared.setAppOpenUUID(QString());
    {
        QMutexLocker lock(&shared.m_deviceMutex);
        // Null rather than an empty text, because uuidForDevice tests isNull.
        shared.m_deviceUUID = QString();
    }
    setFingerprintForTesting({});
    setAdvertisingIdentifierForTesting({});
}
