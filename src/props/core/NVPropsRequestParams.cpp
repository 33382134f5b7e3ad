/*
 * Builds the JSON parameter sets of the props requests from a role record, the game id and the
 * sign key. A signed set draws one random, signs the Value::text() forms of its fields, then puts
 * that same random and the signature into the form beside the raw fields. The random source sits
 * behind a lock and a test can replace it.
 */
#include "NVPropsRequestParams.h"

#include "NVJHDataFormat.h"
#include "NVJHNetworkManager.h"
#include "PropsSignature.h"
#include "Settings.h"
#include "TestHooks.h"
#include "Value.h"

#include <QMutex>

namespace {
QMutex randomLock;
std::function<QString()> randomSource;

QString drawRandom()
{
    // The lock is held while the source runs, so a source must not call drawRandom() or the setter
    // itself: QMutex is not recursive and the thread would deadlock.
    QMutexLocker locker(&randomLock);
    return randomSource ? randomSource() : NVJHDataFormat::NVJHMD5GetRandomStr();
}

// A missing role field signs as "(null)" and stays out of the form.
void put(QJsonObject &form, const char *key, const QString &value)
{
    // Only a null string is left out; an empty one that is not null is still sent as "".
    if (!value.isNull())
        form.insert(QLatin1String(key), value);
}

QJsonObject roleFields(const NVJSuperRoleModel &role, const QString &gameId)
{
    QJsonObject form;
    put(form, "game_id", gameId);
    // The names cross over here: the form's role_id carries superrole_id, while the record's own
    // role_id goes out as player_id.
    put(form, "role_id", role.superrole_id);
    put(form, "role_name", role.role_name);
    put(form, "server_id", role.service_id);
    put(form, "platform_id", role.platform_id);
    put(form, "super_user_id", role.super_user_id);
    put(form, "player_id", role.role_id);
    return form;
}

// A missing field signs as "(null)".
PropsSignature::Role signedRole(const NVJSuperRoleModel &role, const QString &gameId)
{
    // Filled by position, so the order must follow the members of Role; two values swapped would
    // still compile but change the signature.
    return {Value::text(role.platform_id), Value::text(role.super_user_id), Value::text(role.superrole_id),
            Value::text(role.role_id),     Value::text(role.service_id),    Value::text(gameId)};
}
} // namespace

QString NVPropsRequestParams::url(const QString &path)
{
    return NVJHNetworkManager::propsBaseURL() + path;
}

QString NVPropsRequestParams::signKey()
{
    return Settings::value(QStringLiteral("props"), QStringLiteral("sign_key"));
}

QJsonObject NVPropsRequestParams::signedSet(const NVJSuperRoleModel &role, const QString &menuId,
                                            const QString &goodId, const QString &remarks)
{
    // Drawn once into a local, because the random that is signed and the random that is sent must
    // be the same.
    const QString random = drawRandom();
    const QString gameId = NVJHDataFormat::NVJHGetGameID();
    const QString sign = PropsSignature::claimSign(Value::text(menuId), Value::text(goodId), signedRole(role, gameId),
                                                   Value::text(remarks), random, signKey());

    QJsonObject form = roleFields(role, gameId);
    put(form, "menu_id", menuId);
    put(form, "good_id", goodId);
    put(form, "remarks", remarks);
    form.insert(QStringLiteral("random"), random);
    form.insert(QStringLiteral("sign"), sign);
    return form;
}

QJsonObject NVPropsRequestParams::shopSet(const NVJSuperRoleModel &role)
{
    const QString random = drawRandom();
    const QString gameId = NVJHDataFormat::NVJHGetGameID();
    const QString remarks = QStringLiteral("1");
    const QString sign = PropsSignature::shopSign(signedRole(role, gameId), remarks, random, signKey());

    QJsonObject form = roleFields(role, gameId);
    form.insert(QStringLiteral("remarks"), remarks);
    form.insert(QStringLiteral("random"), random);
    form.insert(QStringLiteral("sign"), sign);
    return form;
}

QString NVPropsRequestParams::random()
{
    return drawRandom();
}

QJsonObject NVPropsRequestParams::roleQuery(const NVJSuperRoleModel &role)
{
    QJsonObject query;
    put(query, "game_id", NVJHDataFormat::NVJHGetGameID());
    put(query, "role_id", role.superrole_id);
    put(query, "server_id", role.service_id);
    put(query, "player_id", role.role_id);
    return query;
}

void NVPropsRequestParams::setRandomSourceForTesting(std::function<QString()> source)
{
    // A static initialiser runs once, so the reset callback is registered a single time however
    // often a source is set.
    static const bool hooked = [] {
        TestHooks::onReset([] { NVPropsRequestParams::setRandomSourceForTesting(nullptr); });
        return true;
    }();
    Q_UNUSED(hooked);
    QMutexLocker locker(&randomLock);
    randomSource = std::move(source);
}
