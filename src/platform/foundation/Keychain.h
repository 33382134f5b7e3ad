#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Generic-password items in the desktop secret store, addressed by service and account.
// Every call is synchronous, as the system expects, and holds its caller up for at most about
// a second: a call that finds no Secret Service, or gets no answer in time, gives the store up
// for the rest of the process (logged once), and every later call fails at once.
namespace Keychain {

// Stores the item, replacing one with the same service and account; true when stored. A
// store that fails leaves the item that was there.
bool setGenericPassword(const QString &service, const QString &account, const QByteArray &data);
std::optional<QByteArray> genericPassword(const QString &service, const QString &account);
bool removeGenericPassword(const QString &service, const QString &account);

// Test hook: keeps this process's items apart from those of test processes running beside
// it in the same keyring (the scope is joined to every service). Empty: no scope.
void setScopeForTesting(const QString &scope);

} // namespace Keychain
