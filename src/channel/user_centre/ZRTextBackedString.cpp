/*
 * Wraps a text and turns it into a one-entry map and back; an archive lacking the key decodes to
 * an empty text.
 */
#include "ZRTextBackedString.h"

namespace {
const QString ArchiveKey = QStringLiteral("string");
}

ZRTextBackedString ZRTextBackedString::stringWithString(const QString &string)
{
    ZRTextBackedString tag;
    tag.m_string = string;
    return tag;
}

QVariantMap ZRTextBackedString::encode() const
{
    return {{ArchiveKey, m_string}};
}

ZRTextBackedString ZRTextBackedString::decode(const QVariantMap &archive)
{
    return stringWithString(archive.value(ArchiveKey).toString());
}
