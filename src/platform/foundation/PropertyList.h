#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// Property lists (XML or binary) read into QVariant: dictionaries become QVariantMap,
// arrays QVariantList, dates QDateTime, data QByteArray.
namespace PropertyList {

std::optional<QVariant> readFile(const QString &path);
std::optional<QVariant> read(const QByteArray &bytes);

} // namespace PropertyList

// The application bundle (resources/app): its information property list and the
// property lists shipped in it.
namespace Bundle {

// Info.plist as a dictionary; empty when missing or unreadable.
QVariantMap infoDictionary();
QVariant infoValue(const QString &key);
// The dictionary of resources/app/<name>.plist, or nullopt when missing or not a dictionary.
std::optional<QVariantMap> plistResource(const QString &name);
// The bundle identifier, used to keep user defaults and caches apart.
QString identifier();
// This bundle's folder under the user's cache folder (not created).
QString cachesDirectory();
// This bundle's folder under the user's data folder, for what must outlive a run (not created).
QString dataDirectory();
// This bundle's folder under the user's config folder, for the user defaults (not created).
QString configDirectory();

} // namespace Bundle
