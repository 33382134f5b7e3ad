/*
 * Builds every reply through answer(), with refuse() and accept() fixing the code; codes are
 * strings, not numbers.
 */
#include "ServiceAnswer.h"
#include "Value.h"

QJsonObject ServiceAnswer::answer(const QString &code, const QString &msg, const QJsonValue &data)
{
    return QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), data}};
}

QJsonObject ServiceAnswer::refuse(const QString &msg)
{
    return answer(QStringLiteral("400"), msg);
}

QJsonObject ServiceAnswer::accept(const QString &msg, const QJsonValue &data)
{
    return answer(QStringLiteral("200"), msg, data);
}

QJsonObject ServiceAnswer::missing(const SandboxFields &fields, std::initializer_list<const char *> keys)
{
    // Keys are tried in the order given, so the refusal names the first blank one. A refusal
    // always has three members, so an empty object clearly means that nothing is missing.
    for (const char *key : keys) {
        if (Value::isBlank(fields.text(QString::fromLatin1(key))))
            return refuse(QStringLiteral("缺少参数%1").arg(QString::fromLatin1(key)));
    }
    return QJsonObject();
}
