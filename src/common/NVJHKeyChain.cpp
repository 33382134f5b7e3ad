/*
 * Stores texts in the keychain inside a small binary envelope. Setting, getting and deleting take
 * service and account from the same query map, so an item is found again under the name it was
 * stored with. Writing passes through archive and reading through unarchive, which must agree on
 * the order and width of the fields.
 */
#include "NVJHKeyChain.h"
#include "Keychain.h"

#include <QDataStream>
#include <QIODevice>

namespace {
constexpr quint32 kArchiveMagic = 0x4E564B43; // "NVKC"
constexpr quint8 kArchiveVersion = 1;
// Fixing the stream version keeps stored items readable when a newer Qt changes its default
// format.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

const QString kService = QStringLiteral("service");
const QString kAccount = QStringLiteral("account");
} // namespace

QVariantMap NVJHKeyChain::getKeychainQueryMap(const QString &name)
{
    return {
        {QStringLiteral("class"), QStringLiteral("genericPassword")},
        {kService, name},
        {kAccount, name},
        {QStringLiteral("accessible"), QStringLiteral("afterFirstUnlock")},
    };
}

bool NVJHKeyChain::setData(const QString &value, const QString &serviceDomain)
{
    const QVariantMap query = getKeychainQueryMap(serviceDomain);
    return Keychain::setGenericPassword(query.value(kService).toString(), query.value(kAccount).toString(),
                                        archive(value));
}

std::optional<QString> NVJHKeyChain::getDataWithServiceDomain(const QString &serviceDomain)
{
    const QVariantMap query = getKeychainQueryMap(serviceDomain);
    const auto data = Keychain::genericPassword(query.value(kService).toString(), query.value(kAccount).toString());
    if (!data)
        return std::nullopt;
    return unarchive(*data);
}

bool NVJHKeyChain::deleteDataWithServiceDomain(const QString &serviceDomain)
{
    const QVariantMap query = getKeychainQueryMap(serviceDomain);
    return Keychain::removeGenericPassword(query.value(kService).toString(), query.value(kAccount).toString());
}

QByteArray NVJHKeyChain::archive(const QString &value)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    // A null text is stored as an empty one, because unarchive rejects null. The text "A" makes 11
    // bytes: 4 of magic, 1 of version, 4 of length and 2 of UTF-16.
    out << kArchiveMagic << kArchiveVersion << (value.isNull() ? QStringLiteral("") : value);
    return data;
}

std::optional<QString> NVJHKeyChain::unarchive(const QByteArray &data)
{
    QDataStream in(data);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    quint8 version = 0;
    QString value;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != kArchiveMagic || version != kArchiveVersion)
        return std::nullopt;
    in >> value;
    // Bytes left after the text also make the data invalid, so a field appended to the format
    // needs a new version number.
    if (in.status() != QDataStream::Ok || !in.atEnd() || value.isNull())
        return std::nullopt;
    return value;
}
