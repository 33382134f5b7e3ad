#pragma once

#include <QByteArray>
#include <QString>

// The device fingerprint: a UUID-shaped text digested from facts of the device, so it
// stays the same while the device, its system and its boot stay the same.
class NVJHDeviceInfoUUID
{
public:
    // 36 characters, upper-case hexadecimal in groups 8-4-4-4-12.
    static QString createDeviceInfoUUID();

    // The path whose creation and modification dates enter the fingerprint: it changes
    // when the operating system is updated.
    static QString datesPath();

    // The identifier of two fact texts: bytes 4 to 11 of the MD5 of each (up to its first
    // zero byte), B's first.
    static QString identifierOfTexts(const QString &textB, const QString &textA);
};
