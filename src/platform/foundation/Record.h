#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <concepts>
#include <cstring>
#include <optional>
#include <type_traits>

// Reply records: plain structs with public fields that list their fields once, and
// one lenient mapper that fills any of them from JSON and writes them back.
//
//   struct TLList {
//       QString good_id;
//       qint64 is_buy = 0;
//       QList<Fixed_Gift> fixed_gift;      // element class from the list's type
//       H5HOST_RECORD(good_id, is_buy, fixed_gift)
//       H5HOST_RECORD_KEYS({"good_id", "goodId"})  // optional: field -> wire key
//   };
//
// Field types: QString, integers, floating point, bool, nested records, std::optional of
// any of them (left empty when the key is missing or unusable), QList of records or of
// scalars (QStringList, QList<qint64>...), and QJsonValue / QJsonObject / QJsonArray for
// members kept as they came.
//
// Rules: a missing or null member, or one of a shape the field cannot take (a list where
// an object is expected, an object where a text is expected...), leaves the field as it
// is; keys without a field are ignored. A number for a text field becomes its decimal
// text; a text for a number field becomes its leading number, with "true"/"yes" as 1 and
// "false"/"no"/"null"/"nil" as 0. List elements of another shape than the element
// type (not an object for a record, null or a container for a scalar) are skipped.

#define H5HOST_RECORD_PARENS ()
#define H5HOST_RECORD_EXPAND(...) \
    H5HOST_RECORD_EXPAND3(H5HOST_RECORD_EXPAND3(H5HOST_RECORD_EXPAND3(H5HOST_RECORD_EXPAND3(__VA_ARGS__))))
#define H5HOST_RECORD_EXPAND3(...) \
    H5HOST_RECORD_EXPAND2(H5HOST_RECORD_EXPAND2(H5HOST_RECORD_EXPAND2(H5HOST_RECORD_EXPAND2(__VA_ARGS__))))
#define H5HOST_RECORD_EXPAND2(...) \
    H5HOST_RECORD_EXPAND1(H5HOST_RECORD_EXPAND1(H5HOST_RECORD_EXPAND1(H5HOST_RECORD_EXPAND1(__VA_ARGS__))))
#define H5HOST_RECORD_EXPAND1(...) __VA_ARGS__
#define H5HOST_RECORD_FOR_EACH(macro, ...) \
    __VA_OPT__(H5HOST_RECORD_EXPAND(H5HOST_RECORD_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define H5HOST_RECORD_FOR_EACH_HELPER(macro, first, ...) \
    macro(first) __VA_OPT__(H5HOST_RECORD_FOR_EACH_AGAIN H5HOST_RECORD_PARENS(macro, __VA_ARGS__))
#define H5HOST_RECORD_FOR_EACH_AGAIN() H5HOST_RECORD_FOR_EACH_HELPER
#define H5HOST_RECORD_VISIT(field) visit(QLatin1StringView(#field), self.field);

// Lists the record's fields, in order (up to 64).
#define H5HOST_RECORD(...) \
    template <typename Self, typename Visitor> \
    static void recordFields(Self &self, Visitor &&visit) \
    { \
        H5HOST_RECORD_FOR_EACH(H5HOST_RECORD_VISIT, __VA_ARGS__) \
    }

// The record's key map: {"field", "wire key"} pairs; other fields use their own names.
#define H5HOST_RECORD_KEYS(...) static constexpr Record::KeyPair recordKeys[] = {__VA_ARGS__};

namespace Record {

struct KeyPair {
    const char *field;
    const char *key;
};

template <typename T>
concept IsRecord = requires(T &record) { T::recordFields(record, [](QLatin1StringView, auto &) {}); };

// The wire key of a field of T.
template <typename T>
QLatin1StringView keyOf(QLatin1StringView field)
{
    if constexpr (requires { T::recordKeys; }) {
        for (const KeyPair &pair : T::recordKeys) {
            if (field == QLatin1StringView(pair.field))
                return QLatin1StringView(pair.key);
        }
    }
    return field;
}

// Scalar readings behind the rules above; false / nullopt when the value is unusable.
bool readText(const QJsonValue &value, QString &out);
std::optional<double> readDouble(const QJsonValue &value);
std::optional<qint64> readInteger(const QJsonValue &value);
QStringList readTexts(const QJsonArray &array);

template <typename T>
void fill(T &record, const QJsonObject &object);

template <typename F>
void assign(F &field, const QJsonValue &value)
{
    if constexpr (std::is_same_v<F, QString>) {
        readText(value, field);
    } else if constexpr (std::is_same_v<F, bool>) {
        if (const auto n = readDouble(value))
            field = *n != 0;
    } else if constexpr (std::is_integral_v<F>) {
        if (const auto n = readInteger(value))
            field = F(*n);
    } else if constexpr (std::is_floating_point_v<F>) {
        if (const auto n = readDouble(value))
            field = F(*n);
    } else if constexpr (std::is_same_v<F, QStringList>) {
        if (value.isArray())
            field = readTexts(value.toArray());
    } else if constexpr (std::is_same_v<F, QJsonValue>) {
        if (!value.isUndefined() && !value.isNull())
            field = value;
    } else if constexpr (std::is_same_v<F, QJsonObject>) {
        if (value.isObject())
            field = value.toObject();
    } else if constexpr (std::is_same_v<F, QJsonArray>) {
        if (value.isArray())
            field = value.toArray();
    } else if constexpr (IsRecord<F>) {
        if (value.isObject())
            fill(field, value.toObject());
    } else if constexpr (requires { typename F::value_type; requires std::is_same_v<F, std::optional<typename F::value_type>>; }) {
        using Inner = typename F::value_type;
        typename F::value_type inner{};
        bool usable = false;
        if constexpr (IsRecord<Inner> || std::is_same_v<Inner, QJsonObject>) {
            usable = value.isObject();
        } else if constexpr (std::is_same_v<Inner, QJsonArray>
                             || requires { requires std::is_same_v<Inner, QList<typename Inner::value_type>>; }) {
            usable = value.isArray();
        } else if constexpr (std::is_same_v<Inner, QJsonValue>) {
            usable = !value.isUndefined() && !value.isNull();
        } else {
            usable = !value.isUndefined() && !value.isNull() && !value.isObject() && !value.isArray();
        }
        if (usable) {
            if (field)
                inner = *field;
            assign(inner, value);
            field = std::move(inner);
        }
    } else if constexpr (requires { typename F::value_type; requires std::is_same_v<F, QList<typename F::value_type>>; }) {
        using Element = typename F::value_type;
        if (value.isArray()) {
            const QJsonArray array = value.toArray();
            F list;
            list.reserve(array.size());
            for (const QJsonValue &element : array) {
                if constexpr (IsRecord<Element>) {
                    if (element.isObject()) {
                        list.emplace_back();
                        fill(list.back(), element.toObject());
                    }
                } else if (!element.isNull() && !element.isUndefined() && !element.isObject() && !element.isArray()) {
                    list.emplace_back();
                    assign(list.back(), element);
                }
            }
            field = std::move(list);
        }
    } else {
        static_assert(sizeof(F) == 0, "this field type has no JSON mapping");
    }
}

template <typename T>
void fill(T &record, const QJsonObject &object)
{
    static_assert(IsRecord<T>, "records list their fields with H5HOST_RECORD");
    T::recordFields(record, [&object](QLatin1StringView name, auto &field) {
        const auto it = object.constFind(keyOf<T>(name));
        if (it == object.constEnd())
            return;
        // The common shapes read straight from the reply, without a value copy.
        using F = std::remove_cvref_t<decltype(field)>;
        const QJsonValueConstRef member = *it;
        const QJsonValue::Type type = member.type();
        if constexpr (std::is_same_v<F, QString>) {
            if (type == QJsonValue::String)
                return void(field = member.toString());
        } else if constexpr (IsRecord<F>) {
            if (type == QJsonValue::Object)
                return fill(field, member.toObject());
        } else if constexpr (requires { requires std::is_same_v<F, QList<typename F::value_type>>; }) {
            if (type == QJsonValue::Array)
                return assign(field, QJsonValue(member.toArray()));
        }
        assign(field, QJsonValue(member));
    });
}

// A record from an object; an empty record from anything else.
template <typename T>
T from(const QJsonValue &value)
{
    T record{};
    if (value.isObject())
        fill(record, value.toObject());
    return record;
}

// One record per object element of a list, in order; other elements are skipped, and
// anything but a list gives an empty list.
template <typename T>
QList<T> listFrom(const QJsonValue &value)
{
    QList<T> list;
    assign(list, value);
    return list;
}

template <typename T>
QJsonObject toJson(const T &record);

template <typename F>
QJsonValue toValue(const F &field)
{
    if constexpr (std::is_same_v<F, QString>) {
        return field.isNull() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(field);
    } else if constexpr (std::is_same_v<F, bool>) {
        return QJsonValue(field);
    } else if constexpr (std::is_integral_v<F>) {
        return QJsonValue(qint64(field));
    } else if constexpr (std::is_floating_point_v<F>) {
        return QJsonValue(double(field));
    } else if constexpr (std::is_same_v<F, QStringList>) {
        return QJsonArray::fromStringList(field);
    } else if constexpr (std::is_same_v<F, QJsonValue> || std::is_same_v<F, QJsonObject> || std::is_same_v<F, QJsonArray>) {
        return QJsonValue(field);
    } else if constexpr (IsRecord<F>) {
        return toJson(field);
    } else if constexpr (requires { typename F::value_type; requires std::is_same_v<F, std::optional<typename F::value_type>>; }) {
        return field ? toValue(*field) : QJsonValue(QJsonValue::Undefined);
    } else {
        QJsonArray array;
        for (const auto &element : field)
            array.append(toValue(element));
        return array;
    }
}

// The record as an object under its wire keys; texts never set are left out.
template <typename T>
QJsonObject toJson(const T &record)
{
    QJsonObject object;
    T::recordFields(record, [&object](QLatin1StringView name, const auto &field) {
        const QJsonValue value = toValue(field);
        if (!value.isUndefined())
            object.insert(keyOf<T>(name), value);
    });
    return object;
}

template <typename T>
QJsonArray toJson(const QList<T> &records)
{
    QJsonArray array;
    for (const T &record : records)
        array.append(toJson(record));
    return array;
}

} // namespace Record
