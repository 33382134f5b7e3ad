#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Generic-password items in the desktop secret store, addressed by service and account.
// Every call is synchronous, as the system expects.
namespace Keychain {

bool setGenericPassword(const QString &service, const QString &account, const QByteArray &data);
std::optional<QByteArray> genericPassword(const QString &service, const QString &account);
bool removeGenericPassword(const QString &service, const QString &account);

} // namespace Keychain
