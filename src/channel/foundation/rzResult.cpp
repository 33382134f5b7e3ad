/*
 * Maps the reply's fields as a record, then reads isMustRZ from "frz" as a boolean.
 */
#include "rzResult.h"
#include "Value.h"

rzResult rzResult::responseWithDic(const QJsonValue &dic)
{
    rzResult result = Record::from<rzResult>(dic);
    result.isMustRZ = Value::boolValue(Value::member(dic, QStringLiteral("frz")));
    return result;
}
