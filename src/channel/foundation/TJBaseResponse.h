#pragma once

#include "Record.h"

#include <QJsonValue>
#include <QString>

// The base of the channel reply records. Fields keep the reply's value in its text form;
// a key missing from the reply leaves its field empty (a null text).
struct TJBaseResponse {
    QString code;
    QString mesage;

    // The base record ignores the reply.
    static TJBaseResponse responseWithDic(const QJsonValue &) { return {}; }

protected:
    // The text of object[key], or a null text when it is missing or null.
    static QString textOf(const QJsonValue &object, const QString &key);
    // The "%@" text of object[key]: "(null)" when it is missing.
    static QString describedTextOf(const QJsonValue &object, const QString &key);
};
