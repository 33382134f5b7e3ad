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

// Test hook: keeps this process's items apart from those of test processes running beside
// it in the same keyring (the scope is joined to every service). Empty: no scope.
void setScopeForTesting(const QString &scope);

} // namespace Keychain
