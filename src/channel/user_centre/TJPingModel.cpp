/*
 * Builds comment records from reply rows and answers for their pay badge and header height. An
 * object without a usable "pic" still counts as a badge, but its picture is empty.
 */
#include "TJPingModel.h"

#include "NSStringURLEncode.h"
#include "Value.h"

#include <QJsonObject>
#include <QVariant>

QString TJPingModel::payPicture() const
{
    const QJsonValue pic = Value::member(paypic, QStringLiteral("pic"));
    return Value::isBlank(pic) ? QString() : Value::text(pic);
}

bool TJPingModel::hasPayBadge() const
{
    return paypic.isObject() && !paypic.toObject().isEmpty();
}

double TJPingModel::headH(double screenWidth)
{
    // Zero means not yet measured; the added 147.5 keeps a measured height from being zero.
    if (m_headH == 0)
        m_headH = NSStringURLEncode::getHeightWithText(content, screenWidth - 32, 13) + 147.5;
    return m_headH;
}

namespace TJPingModels {

TJPingModelRef fromRow(const QVariant &row)
{
    if (row.typeId() != QMetaType::QVariantMap)
        return nullptr;
    return std::make_shared<TJPingModel>(Record::from<TJPingModel>(QJsonObject::fromVariantMap(row.toMap())));
}

} // namespace TJPingModels
