/*
 * Judges whether a text or JSON value is blank, turns scalars into text, and calls a QObject
 * method by name through Qt's meta-object system. The blank test rests on KroGeneral's trimming,
 * so both share one idea of white space. A call by name picks an overload, converts the arguments
 * one by one, and only then invokes the method with raw pointers into local storage.
 */
#include "KroExend.h"
#include "KroGeneral.h"

#include "Log.h"
#include "Value.h"

#include <QMetaMethod>
#include <QObject>
#include <QVarLengthArray>
#include <optional>

namespace KroExend {

bool kro_isValidObject(const QString &text)
{
    return text.isNull() || KroGeneral::kro_trim(text).isEmpty();
}

bool kro_isValidObject(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return true;
    // Numbers, booleans, objects and arrays give false here, so 0, false and an empty object all
    // count as usable.
    return value.isString() && kro_isValidObject(value.toString());
}

QString kro_safeString(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
    case QJsonValue::Bool:
        return Value::text(value);
    default:
        return QStringLiteral("");
    }
}

namespace {
// The argument as a value of the parameter's type, or nothing when it does not convert.
std::optional<QVariant> argumentOfType(const QVariant &argument, QMetaType type)
{
    // A QVariant parameter needs a variant held inside a variant, because the call reads a
    // QVariant at data(). This comes before the validity test so that an invalid argument still
    // arrives as an invalid QVariant.
    if (type == QMetaType::fromType<QVariant>())
        return QVariant(type, &argument);
    if (!argument.isValid())
        return QVariant(type);
    QVariant converted = argument;
    // For an int parameter the text "12" becomes 12, while "abc" fails here and stops the whole
    // call.
    if (!converted.convert(type))
        return std::nullopt;
    return converted;
}
} // namespace

QVariant performSelectorWithObjects(QObject *object, const char *selector, const QVariantList &objects)
{
    if (!object) {
        qCWarning(lcProps) << "performSelector" << selector << "on nothing";
        return {};
    }
    const QMetaObject *meta = object->metaObject();
    std::optional<QMetaMethod> chosen;
    bool named = false;
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // The bare name is compared, so a selector written with parentheses or parameter types
        // matches nothing. Signals and non-public methods are passed over.
        if (method.access() != QMetaMethod::Public
            || (method.methodType() != QMetaMethod::Slot && method.methodType() != QMetaMethod::Method)
            || method.name() != selector)
            continue;
        named = true;
        // With two objects and overloads taking 1, 2 and 3 arguments, the one taking 2 wins. The
        // strict comparison keeps the lowest method index among equal counts; parameter types play
        // no part.
        if (method.parameterCount() <= objects.size()
            && (!chosen || method.parameterCount() > chosen->parameterCount()))
            chosen = method;
    }
    if (!chosen) {
        if (named)
            qCWarning(lcProps).noquote() << meta->className() << selector << "takes more than" << objects.size()
                                         << "arguments";
        else
            qCWarning(lcProps).noquote() << meta->className() << "has no method" << selector;
        return {};
    }

    // Storage for the arguments and the result; the call writes the result in place.
    QList<QVariant> arguments;
    for (int i = 0; i < chosen->parameterCount(); ++i) {
        const std::optional<QVariant> argument = argumentOfType(objects.at(i), chosen->parameterMetaType(i));
        if (!argument) {
            qCWarning(lcProps).noquote() << meta->className() << selector << "argument" << i + 1 << "is not a"
                                         << chosen->parameterMetaType(i).name();
            return {};
        }
        arguments.append(*argument);
    }
    const QMetaType returnType = chosen->returnMetaType();
    const bool returns = returnType.isValid() && returnType.id() != QMetaType::Void;
    QVariant result = returns ? QVariant(returnType) : QVariant();
    QVarLengthArray<void *, 8> argv;
    // Slot 0 of a metacall is the place for the result, null when there is none; the arguments
    // follow from slot 1.
    argv.append(returns ? result.data() : nullptr);
    // Pointers are taken only once the list is complete, since appending can move its elements.
    for (QVariant &argument : arguments)
        argv.append(argument.data());
    // Runs at once in the calling thread, so the local storage outlives the call.
    QMetaObject::metacall(object, QMetaObject::InvokeMetaMethod, chosen->methodIndex(), argv.data());
    // Such a result sits as a variant inside result; it is unwrapped so that the caller gets the
    // inner value.
    if (returnType == QMetaType::fromType<QVariant>())
        return result.value<QVariant>();
    return result;
}

} // namespace KroExend
