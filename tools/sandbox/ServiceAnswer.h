#pragma once

#include "SandboxFields.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <initializer_list>

// The reply envelope of the aggregation and props services: {code, msg, data}; success is
// code "200", a refusal code "400" with its reason in msg.
namespace ServiceAnswer {

QJsonObject answer(const QString &code, const QString &msg, const QJsonValue &data = QJsonObject());
QJsonObject refuse(const QString &msg);
QJsonObject accept(const QString &msg, const QJsonValue &data = QJsonObject());
// The refusal for the first of keys that is blank; empty when none is.
QJsonObject missing(const SandboxFields &fields, std::initializer_list<const char *> keys);

} // namespace ServiceAnswer
