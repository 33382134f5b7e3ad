/*
 * Loads the menu table by reading a bundled property list, converting it to JSON and mapping that
 * onto the record.
 */
#include "NVJHBootIndex.h"

#include "PropertyList.h"
#include "Resources.h"

#include <QJsonValue>

NVJHMenuInfo NVJHMenuInfo::fromBundle()
{
    const std::optional<QVariant> plist =
        PropertyList::readFile(Resources::bundleFile(QStringLiteral("NVFUNSDK.bundle"), QStringLiteral("MenuInfo.plist")));
    if (!plist)
        return {};
    return Record::from<NVJHMenuInfo>(QJsonValue::fromVariant(*plist));
}
