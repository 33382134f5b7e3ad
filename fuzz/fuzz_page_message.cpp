// The script bridge's reading of a page message (the input as UTF-8 text) and the two
// messages it builds for the core: both are JSON objects holding exactly the texts read.
#include "FuzzSupport.h"
#include "Json.h"
#include "PageMessage.h"

#include <QJsonObject>

namespace {

// A signed-in user id that needs escaping in JSON.
const QString kUserId = QStringLiteral("u\"1\\\n\u2028");

QJsonObject object(const QString &json)
{
    const auto value = Json::parse(json);
    Fuzz::check(value && value->isObject(), "a built message is not a JSON object", json.toUtf8());
    return value->toObject();
}

bool missing(const QString &text)
{
    return text.isEmpty() || text == QLatin1String("(null)");
}

// The text a value has once written as UTF-8 and read back (lone surrogates do not survive).
QString written(const QString &text)
{
    return QString::fromUtf8(text.toUtf8());
}

void checkFields(const QJsonObject &built, const PageMessage &message, std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        Fuzz::check(built.value(QLatin1String(key)).toString() == written(message.field(key)),
                    "a built message changed a field", key);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto message = PageMessage::parse(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!message)
        return 0;

    const QJsonObject order = object(message->orderMessage(kUserId));
    Fuzz::check(order.size() == 11 && order.value(QStringLiteral("super_user_id")).toString() == kUserId,
                "the order is not the eleven keys with the user id");
    checkFields(order, *message, {"good_id", "good_name", "game_order_sn", "role_level", "money", "service_id",
                                  "service_name", "role_id", "role_name", "remark"});

    const auto role = message->roleMessage(kUserId);
    const bool complete = !missing(message->field("role_id")) && !missing(message->field("service_id"))
        && !missing(message->field("service_name")) && !missing(message->field("role_name"));
    Fuzz::check(role.has_value() == complete, "a role message kept or dropped against its fields");
    if (role) {
        const QJsonObject built = object(*role);
        Fuzz::check(built.size() == 10, "the role is not ten keys");
        checkFields(built, *message, {"service_id", "service_name", "role_id", "role_name", "power_value"});
        Fuzz::check(!missing(built.value(QStringLiteral("role_level")).toString()), "a role without a level");
    }
    return 0;
}
