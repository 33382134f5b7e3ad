/*
 * Reads the recorded members first, then sets isMustRZ from "frz".
 */
#include "LoginResult.h"
#include "Value.h"

LoginResult LoginResult::responseWithDic(const QJsonValue &dic)
{
    LoginResult result = Record::from<LoginResult>(dic);
    result.isMustRZ = Value::boolValue(Value::member(dic, QStringLiteral("frz")));
    return result;
}
