#pragma once

#include <QMutex>
#include <QString>
#include <functional>

// The identifier the system names the device with: the fingerprint, kept in a keychain
// item, with the stored item, the advertising identifier and a random UUID behind it.
class NVJHUUID
{
public:
    static NVJHUUID &shareManager();

    // The device identifier, 36 characters; never the all-zero identifier. Worked out once per
    // process (its sources do not change while it runs); the keychain item is written only
    // when it holds another value, and when the keychain cannot be written the identifier
    // still holds for the process.
    static QString uuidForDevice();
    static QString uuidForDeviceInfo();
    // The advertising identifier, or the all-zero one while tracking is off.
    static QString uuidForIDFA();
    // A new random UUID text, upper case.
    static QString uuid();
    // The vendor identifier. The desktop has none, so it is one of our own: a UUID made on
    // first use and kept in user defaults under kVendorKey, as uuidForInstall keeps its own.
    static QString uuidForIDFV();
    // One value per installation (user defaults), per process run, and per keychain.
    static QString uuidForInstall();
    static QString uuidForAppOpen();
    static QString uuidForKeychain();

    QString appOpenUUID() const;
    void setAppOpenUUID(const QString &value);

    static const QString kDeviceItem;
    static const QString kServiceDomainItem;
    static const QString kInstallKey;
    static const QString kVendorKey;
    static const QString kZeroIdentifier;

    // Test hooks: replace the fingerprint or the advertising identifier (empty function:
    // the real one).
    static void setFingerprintForTesting(std::function<QString()> fingerprint);
    static void setAdvertisingIdentifierForTesting(std::function<QString()> identifier);
    // As at the start of a process: no identifier worked out, no test hooks.
    static void resetForTesting();

private:
    NVJHUUID() = default;
    static QString deviceIdentifier();
    // The value under key in user defaults; when missing or empty, a new uuid stored there first.
    static QString storedUuid(const QString &key);

    mutable QMutex m_mutex;
    QString m_appOpenUUID;
    QMutex m_deviceMutex; // held while the identifier is worked out
    QString m_deviceUUID;
};
