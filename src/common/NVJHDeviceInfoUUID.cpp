/*
 * Builds the identifier in three steps: device facts become two comma-joined texts, each text is
 * hashed, and the middle eight bytes of both digests are printed in hexadecimal. The order,
 * separators and number formats of the facts all feed the hashes, so a change to one of them gives
 * a device a different identifier.
 */
#include "NVJHDeviceInfoUUID.h"
#include "DeviceInfo.h"

#include <QCryptographicHash>
#include <QDir>

namespace {

QString dateText(const QDateTime &date)
{
    if (!date.isValid())
        return QStringLiteral("(null)");
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000");
}

QString sideText(qreal side)
{
    return QString::number(side, 'f', 6);
}

QByteArray digestOf(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

} // namespace

QString NVJHDeviceInfoUUID::datesPath()
{
    return QStringLiteral("/usr/lib/os-release");
}

QString NVJHDeviceInfoUUID::createDeviceInfoUUID()
{
    const auto boot = DeviceInfo::bootTimeSeconds();
    // An unknown boot time becomes an empty place between two commas, so the facts around it keep
    // their position.
    const QString bootText = boot ? QString::number(*boot / 10000) : QString();

    const QString hardware = QStringLiteral("%1,%2,%3")
                                 .arg(DeviceInfo::model(), DeviceInfo::machine(),
                                      QString::number(DeviceInfo::physicalMemory()));
    const QString dates = dateText(DeviceInfo::pathCreationDate(datesPath())) + QLatin1Char(',')
        + dateText(DeviceInfo::pathModificationDate(datesPath()));
    const QString disk = QString::number(DeviceInfo::diskTotalBytes(QDir::homePath()));

    const QSizeF screen = DeviceInfo::screenSize();
    // Sorting the sides gives the same texts when the screen is turned and width and height change
    // places.
    const qreal shorter = qMin(screen.width(), screen.height());
    const qreal longer = qMax(screen.width(), screen.height());

    const QString textA = QStringList{sideText(shorter), DeviceInfo::systemVersion(), bootText,
                                      DeviceInfo::deviceName()}
                              .join(QLatin1Char(','));
    const QString textB = QStringList{sideText(longer), hardware, dates, disk}.join(QLatin1Char(','));
    // The texts name the device: they are never logged.
    return identifierOfTexts(textB, textA);
}

QString NVJHDeviceInfoUUID::identifierOfTexts(const QString &textB, const QString &textA)
{
    const QByteArray bytes = digestOf(textB).mid(4, 8) + digestOf(textA).mid(4, 8);
    QString out;
    for (int i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 split the sixteen bytes 4-2-2-2-6, which is
        // 8-4-4-4-12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out += QLatin1Char('-');
        // The quint8 cast keeps bytes from 0x80 up from turning negative, and the width of 2
        // prints 0x0A as "0A".
        out += QStringLiteral("%1").arg(quint8(bytes.at(i)), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}
