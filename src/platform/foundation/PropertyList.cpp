/*
 * Converts property list bytes into QVariant trees through libplist and looks things up in the
 * application's own lists. The parser builds a node tree, toVariant copies it out, and the tree is
 * then freed, so results own their data. The Bundle lookups keep no cache: each call reads and
 * parses its file again. The identifier found in Info ends the cache, data and config paths.
 */
#include "PropertyList.h"
#include "Resources.h"

#include <QDateTime>
#include <QFile>
#include <QStandardPaths>
#include <cstdlib>
#include <plist/plist.h>

namespace {

// Recurses into arrays and dictionaries, so nesting depth is stack depth. A null node or a type
// without a case gives an invalid QVariant, which still takes its place in the parent list or map.
QVariant toVariant(plist_t node)
{
    if (!node)
        return {};
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return bool(value);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // The 64 bits are taken as signed: 0xFFFFFFFFFFFFFFFF reads as -1.
        return QVariant::fromValue(qint64(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        char *value = nullptr;
        if (plist_get_node_type(node) == PLIST_STRING)
            plist_get_string_val(node, &value);
        else
            plist_get_key_val(node, &value);
        const QString text = QString::fromUtf8(value);
        std::free(value);
        return text;
    }
    case PLIST_DATA: {
        char *value = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &value, &length);
        // The explicit length keeps zero bytes inside the data, and QByteArray copies the buffer
        // before it is freed.
        const QByteArray data(value, qsizetype(length));
        std::free(value);
        return data;
    }
    case PLIST_DATE: {
        // The call needs micros, but the result keeps whole seconds: 86400 gives 2001-01-02 00:00
        // UTC.
        int32_t seconds = 0, micros = 0;
        plist_get_date_val(node, &seconds, &micros);
        // Property list dates count from 2001-01-01.
        return QDateTime::fromSecsSinceEpoch(qint64(seconds) + 978307200, Qt::UTC);
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t size = plist_array_get_size(node);
        for (uint32_t i = 0; i < size; ++i)
            list << toVariant(plist_array_get_item(node, i));
        return list;
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        for (;;) {
            char *key = nullptr;
            plist_t value = nullptr;
            // The key is a copy to free here, while the value still belongs to the dictionary and
            // must not be freed. A null key marks the end.
            plist_dict_next_item(node, it, &key, &value);
            if (!key)
                break;
            map.insert(QString::fromUtf8(key), toVariant(value));
            std::free(key);
        }
        std::free(it);
        return map;
    }
    default:
        return {};
    }
}

} // namespace

namespace PropertyList {

std::optional<QVariant> read(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    // Must start as null, since a root still null after parsing is what tells of failure.
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    if (!root)
        return std::nullopt;
    QVariant value = toVariant(root);
    plist_free(root);
    return value;
}

std::optional<QVariant> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return read(file.readAll());
}

} // namespace PropertyList

namespace Bundle {

QVariantMap infoDictionary()
{
    return plistResource(QStringLiteral("Info")).value_or(QVariantMap());
}

QVariant infoValue(const QString &key)
{
    return infoDictionary().value(key);
}

std::optional<QVariantMap> plistResource(const QString &name)
{
    const auto value = PropertyList::readFile(Resources::appFile(name + QStringLiteral(".plist")));
    // A list whose root is an array or a scalar is refused here, so callers can rely on a map.
    if (!value || value->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return value->toMap();
}

QString identifier()
{
    const QString id = infoValue(QStringLiteral("CFBundleIdentifier")).toString();
    // The fallback also keeps the folder functions below from returning the bare shared folder
    // when Info has no identifier.
    return id.isEmpty() ? QStringLiteral("h5host") : id;
}

QString cachesDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QLatin1Char('/') + identifier();
}

QString dataDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') + identifier();
}

QString configDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + identifier();
}

} // namespace Bundle
