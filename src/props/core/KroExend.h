#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <type_traits>

class QObject;

// The validity test and the text form that the safe getters build on.
namespace KroExend {

// True when the value is NOT usable: missing, null, or a text that is empty after
// trimming (the name reads the other way; every getter relies on this sense).
bool kro_isValidObject(const QJsonValue &value);
bool kro_isValidObject(const QString &text);

// A text unchanged; a number as its decimal text (booleans "1"/"0"); else "".
QString kro_safeString(const QJsonValue &value);

// Calls the public slot or invokable method of object named selector with the elements of
// objects as its arguments, in order, as many as it takes (among methods of one name, the
// one taking the most that were given). Answers its result, or nothing (an invalid value)
// for a method without one. A missing object, an unknown name, fewer arguments than the
// method takes, or one that does not convert to its parameter's type call nothing, answer
// nothing and log a line. A missing (invalid) argument is its parameter type's empty value.
QVariant performSelectorWithObjects(QObject *object, const char *selector, const QVariantList &objects);
template <typename T>
QVariant asVariant(const T &value)
{
    if constexpr (std::is_constructible_v<QVariant, const T &>)
        return QVariant(value);
    else
        return QVariant::fromValue(value);
}

// The same with the first argument and the further ones given one by one.
template <typename... Further>
QVariant performSelectorWithParameters(QObject *object, const char *selector, const QVariant &first,
                                       const Further &...further)
{
    return performSelectorWithObjects(object, selector, QVariantList{first, asVariant(further)...});
}

} // namespace KroExend
