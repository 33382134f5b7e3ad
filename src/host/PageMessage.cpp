/*
 * Splits a page message into its action and data, and builds the order and role texts from that
 * data. parse keeps data as it came, whatever its type, so a wrong type shows only later, as
 * placeholder text from field, not as a failed parse. Both builders read the page's values through
 * field, but take super_user_id from the caller and not from the page.
 */
#include "PageMessage.h"

#include "Json.h"
#include "Value.h"

#include <QJsonObject>

namespace {

// An absent member arrives from field as the text "(null)", not as an empty string, so both forms
// count as missing.
bool isMissing(const QString &text)
{
    return text.isEmpty() || text == QLatin1String("(null)");
}

} // namespace

std::optional<PageMessage> PageMessage::parse(const QString &body)
{
    // Checked before parsing, so an oversized body costs no parse. The size counts UTF-16 units,
    // not bytes, and exactly MaxLength still passes.
    if (body.size() > MaxLength)
        return std::nullopt;
    const std::optional<QJsonValue> parsed = Json::parse(body);
    if (!parsed || !parsed->isObject())
        return std::nullopt;
    const QJsonObject object = parsed->toObject();
    PageMessage message;
    message.m_action = Value::text(object.value(QStringLiteral("action")));
    message.m_data = object.value(QStringLiteral("data"));
    return message;
}

QString PageMessage::field(const char *key) const
{
    return Value::text(Value::member(m_data, QLatin1String(key)));
}

QString PageMessage::orderMessage(const QString &super_user_id) const
{
    // No member is required here: a missing one goes into the order as the text "(null)".
    const Json::OrderedObject order{
        {QStringLiteral("good_id"), field("good_id")},
        {QStringLiteral("good_name"), field("good_name")},
        {QStringLiteral("game_order_sn"), field("game_order_sn")},
        {QStringLiteral("role_level"), field("role_level")},
        {QStringLiteral("super_user_id"), super_user_id},
        {QStringLiteral("money"), field("money")},
        {QStringLiteral("service_id"), field("service_id")},
        {QStringLiteral("service_name"), field("service_name")},
        {QStringLiteral("role_id"), field("role_id")},
        {QStringLiteral("role_name"), field("role_name")},
        {QStringLiteral("remark"), field("remark")},
    };
    return QString::fromUtf8(Json::pretty(order));
}

std::optional<QString> PageMessage::roleMessage(const QString &super_user_id) const
{
    const QString role_id = field("role_id");
    const QString service_id = field("service_id");
    const QString service_name = field("service_name");
    const QString role_name = field("role_name");
    if (isMissing(role_id) || isMissing(service_id) || isMissing(service_name) || isMissing(role_name))
        return std::nullopt;
    QString role_level = field("role_level");
    // An empty or "(null)" level becomes "1", but "0" is kept.
    if (isMissing(role_level))
        role_level = QStringLiteral("1");
    // power_value is not checked above, so it can go out as "(null)".
    const Json::OrderedObject role{
        {QStringLiteral("super_user_id"), super_user_id},
        {QStringLiteral("service_id"), service_id},
        {QStringLiteral("service_name"), service_name},
        {QStringLiteral("role_id"), role_id},
        {QStringLiteral("role_name"), role_name},
        {QStringLiteral("role_level"), role_level},
        {QStringLiteral("power_value"), field("power_value")},
        {QStringLiteral("describe"), QString()},
        {QStringLiteral("money"), QStringLiteral("金币")},
        {QStringLiteral("experience"), QString()},
    };
    return QString::fromUtf8(Json::pretty(role));
}
