#pragma once

#include "PropsLedger.h"
#include "SandboxData.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <optional>

// What the props service shows a role: the seeded boot data, menus and gifts with the
// role's state of today, countdowns running on the sandbox's clock and picture addresses
// on the service's own base address.
class PropsCatalogue
{
public:
    struct Good {
        QString name;
        QString money;
    };
    // What a role holds that the menus show.
    struct Standing {
        const PropsLedger::RoleState &day;
        const PropsLedger::Holdings &held;
        QSet<QString> bought;     // PropsLedger::claimKey(menu_id, good_id) of its paid props orders
        double chargedToday = 0;  // yuan of its paid props orders
        double chargedTotal = 0;
        bool hasBought(const QString &menuId, const QString &goodId) const
        {
            return bought.contains(PropsLedger::claimKey(menuId, goodId));
        }
    };

    explicit PropsCatalogue(const SeedProps &seed);
    // The service's base address, which the picture addresses start with.
    void setBaseUrl(const QString &baseUrl) { m_baseUrl = baseUrl; }

    bool hasMenu(const QString &menuId) const { return m_seed.menus.contains(menuId); }
    // data of "/boot/index": menu_list, time and luck_get.
    QJsonObject boot(const PropsLedger::RoleState &state) const;
    // The red dot of every menu: on while the menu holds a reward the role can claim now (an
    // open row not yet claimed, a turntable draw left); its daily gift, which every menu
    // offers each day, does not count.
    QJsonArray redlist(const Standing &standing) const;
    // data of a menu's reply; ids holds the request's game_id, server_id and role_id, returned as they came.
    QJsonObject menu(const QString &menuId, const QJsonObject &ids, const Standing &standing) const;
    // The seeded menu_info of a menu, pictures on the base address.
    QJsonObject menuInfo(const QString &menuId) const;
    // Turntable draws left today on menu 12, 13 or 15.
    qint64 drawsLeft(const QString &menuId, const PropsLedger::RoleState &state) const;
    // Super turntable draws made toward its centre gift.
    qint64 centreProgress(const PropsLedger::RoleState &state) const;

    QJsonArray dayGift() const;
    QJsonArray luckyGift() const;
    // The level gift of the first range of level_list that holds level; empty when none does.
    QJsonObject levelGift(qint64 level) const;
    // The pack, tier or good of a menu that an order names.
    std::optional<Good> good(const QString &menuId, const QString &goodId) const;
    // Why an order of a time-limited or limit-buy pack is refused, empty when it is not: a
    // pack bought already, or a pack with optional props whose remarks do not name exactly its
    // number of them from its pool after its good_id ("g|m1|m2").
    QString packRefusal(const QString &menuId, const QString &goodId, const QString &remarks,
                        const Standing &standing) const;
    // Whether a resource-store, sponsor or sponsor-pack tier opened without payment: it has a
    // seeded free period (free_times, or refresh_time on menu 4, in seconds) and the role has
    // been online that long today.
    bool isFreelyOpen(const QString &menuId, const QString &tierId, const PropsLedger::RoleState &state) const;
    // Whether a VIP tier of menu 3 or 5 is open by the role's top-up: today's on menu 3, all of it on 5.
    bool isOpenByCharge(const QString &menuId, const QString &tierId, const Standing &standing) const;
    // The online-time turntable steps (their ids) reached after seconds online.
    QStringList reachedSteps(qint64 seconds) const;

    // Seeded rewards with pictures on the base address.
    QJsonValue rewards(const QJsonValue &seed) const { return localized(seed); }

private:
    QJsonObject withStanding(const QString &menuId, QJsonObject info, const Standing &standing) const;
    // An open row not yet claimed, or a turntable draw left, anywhere in a menu's body.
    static bool holdsReadyReward(const QJsonValue &value);
    QJsonValue localized(const QJsonValue &value, const QString &key = QString()) const;
    qint64 freePeriod(const QString &menuId, const QString &tierId) const;
    static double privilegeCharge(const QString &menuId, const Standing &standing);

    const SeedProps &m_seed;
    QString m_baseUrl;
};
