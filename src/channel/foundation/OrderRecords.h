#pragma once

#include "TJBaseResponse.h"
#include "Value.h"

#include <QList>

// A page of the account's payment records: the reply gives the list (one record per entry of
// its "data" array), each entry one order.
struct OrderRecords : TJBaseResponse {
    QList<OrderRecords> dataArray; // empty when "data" is not an array
    QString orderID;
    QString amount;
    QString Paytype;
    QString creatSinceTime; // seconds since 1970
    QString creatTime;      // the same time as the server writes it

    H5HOST_RECORD(orderID, amount, Paytype, creatSinceTime, creatTime)
    H5HOST_RECORD_KEYS({"orderID", "z"}, {"amount", "b"}, {"Paytype", "paytype"}, {"creatSinceTime", "create_time"},
                       {"creatTime", "d"})

    static OrderRecords responseWithDic(const QJsonValue &dic)
    {
        OrderRecords records;
        records.dataArray = Record::listFrom<OrderRecords>(Value::member(dic, QStringLiteral("data")));
        return records;
    }
};
