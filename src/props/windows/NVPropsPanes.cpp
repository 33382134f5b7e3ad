/*
 * Keeps one process-wide map from class name to maker, built on first use so registration can come
 * early; registering a name again replaces its maker.
 */
#include "NVPropsPanes.h"

#include <QHash>

namespace {
QHash<QString, NVPropsPanes::Maker> &table()
{
    static QHash<QString, NVPropsPanes::Maker> makers;
    return makers;
}
} // namespace

void NVPropsPanes::registerPane(const QString &className, Maker make)
{
    table().insert(className, std::move(make));
}

NVPropsPanes::Maker NVPropsPanes::maker(const QString &className)
{
    return table().value(className);
}

void NVPropsPanes::resetForTesting()
{
    table().clear();
}
