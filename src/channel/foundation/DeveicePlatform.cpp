/*
 * Translates the machine identifier from DeviceInfo into a model name through a chain of tests,
 * the first match winning. An identifier that matches no test is returned unchanged, so a log
 * still shows something useful.
 */
#include "DeveicePlatform.h"

#include "DeviceInfo.h"

QString DeveicePlatform::platform()
{
    return platformOfMachine(DeviceInfo::machine());
}

QString DeveicePlatform::platformOfMachine(const QString &machine)
{
    // A prefix test covers all variants of one model; where the number after the comma separates
    // models, as in "iPhone5,2" and "iPhone5,3", the whole identifier is compared.
    if (machine.startsWith(QLatin1String("iPhone3")))
        return QStringLiteral("iPhone 4");
    if (machine == QLatin1String("iPhone4,1"))
        return QStringLiteral("iPhone 4S");
    if (machine == QLatin1String("iPhone5,1") || machine == QLatin1String("iPhone5,2"))
        return QStringLiteral("iPhone 5");
    if (machine == QLatin1String("iPhone5,3") || machine == QLatin1String("iPhone5,4"))
        return QStringLiteral("iPhone 5C");
    if (machine.startsWith(QLatin1String("iPhone6")))
        return QStringLiteral("iPhone 5S");
    if (machine == QLatin1String("iPhone7,1"))
        return QStringLiteral("iPhone 6 Plus");
    if (machine == QLatin1String("iPhone7,2"))
        return QStringLiteral("iPhone 6");
    if (machine == QLatin1String("i386") || machine == QLatin1String("x86_64"))
        return QStringLiteral("Simulator");
    return machine;
}
