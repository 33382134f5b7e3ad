#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <optional>

// A small keychain store of text values by name: one generic-password item per name,
// whose service and account are both the name.
class NVJHKeyChain
{
public:
    // account = service = name, class generic password, accessible after first unlock.
    static QVariantMap getKeychainQueryMap(const QString &name);

    // Replaces the item of the name; true when the value is stored.
    static bool setData(const QString &value, const QString &serviceDomain);
    // The stored value, or nullopt when there is no item or its data is not a stored text.
    static std::optional<QString> getDataWithServiceDomain(const QString &serviceDomain);
    // True when an item was deleted.
    static bool deleteDataWithServiceDomain(const QString &serviceDomain);

    // The item data of a value, and its strict reading back.
    static QByteArray archive(const QString &value);
    static std::optional<QString> unarchive(const QByteArray &data);
};
