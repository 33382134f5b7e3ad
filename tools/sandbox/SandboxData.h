#pragma once

#include "Record.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The seed of the sandbox's state, read from the JSON files of its data folder.

struct SeedSubAccount {
    QString username; // generated when empty
    QString nickname;
    bool frozen = false;
    // The role last reported for it; empty until the game reports one.
    QString rolename;
    QString zonename;
    QString rolelevel;
    H5HOST_RECORD(username, nickname, frozen, rolename, zonename, rolelevel)
};

struct SeedAccount {
    QString name;
    QString password;
    QString phone;
    bool real_name_verified = false;
    bool real_name_required = false; // the real-name form cannot be closed
    bool minor = false;              // play time is limited
    QString nickname;                // shown in the user centre; empty shows a placeholder
    qint64 vip_level = 0;            // 0: no VIP badge
    qint64 unread_messages = 0;
    QList<SeedSubAccount> sub_accounts;
    H5HOST_RECORD(name, password, phone, real_name_verified, real_name_required, minor, nickname, vip_level,
                  unread_messages, sub_accounts)
};

// games.json: the identifiers the services accept.
struct SeedGames {
    QString aggregation_game_id;
    QString platform_id;
    QString channel_app_id;
    QString channel_game_id;
    bool new_accounts_must_verify = false;
    qint64 minor_minutes_per_day = 90;
    qint64 heartbeat_minutes = 2;
    H5HOST_RECORD(aggregation_game_id, platform_id, channel_app_id, channel_game_id, new_accounts_must_verify,
                  minor_minutes_per_day, heartbeat_minutes)
};

// codes.json: the code every request gets (a random one when empty) and how long it holds.
struct SeedCodes {
    QString fixed_code;
    qint64 valid_seconds = 300;
    H5HOST_RECORD(fixed_code, valid_seconds)
};

// notices.json: the start-up notice of the aggregation service, the age notice of the
// props service and the sign-in notice of the channel server; an empty object for none.
struct SeedStartupNotice {
    QString notice_type;
    QString notice_title;
    QString notice_content;
    QString notice_url;
    H5HOST_RECORD(notice_type, notice_title, notice_content, notice_url)
};

struct SeedAgeNotice {
    QString title;
    QString content;
    H5HOST_RECORD(title, content)
};

struct SeedSignInNotice {
    QString id;
    QString status;
    QString content;
    H5HOST_RECORD(id, status, content)
};

struct SeedNotices {
    SeedStartupNotice startup;
    SeedAgeNotice age;
    SeedSignInNotice sign_in;
    H5HOST_RECORD(startup, age, sign_in)
};

// props/: the props service's boot data (boot.json: menu_list and time), its gifts
// (gifts.json: day_gift, lucky_gift, level_gifts by level range, and draw_seed, the seed of
// the turntable prizes), its coin shop (shop.json: starting coins, sign-in steps and what
// they give, recommended games, exchange rows) and one menu_<id>.json a menu of menu_list,
// each the data object of that menu's reply.
struct SeedProps {
    QJsonObject boot;
    QJsonObject gifts;
    QJsonObject shop;
    QHash<QString, QJsonObject> menus; // by menu id
};

// cashier.json: the channel's pay ways and discount, the wallets of the seeded accounts and
// the coupons on offer (some already owned).
struct SeedPayWay {
    qint64 z = 0; // the way code the cashier reads
    QString b;    // its name
    H5HOST_RECORD(z, b)
};

struct SeedWallet {
    QString account;
    qint64 platform_coins = 0;
    double vouchers = 0;   // yuan
    double star_coins = 0; // yuan
    H5HOST_RECORD(account, platform_coins, vouchers, star_coins)
};

struct SeedCoupon {
    qint64 cid = 0;
    QString coupon_name;
    QString pay_money;    // the order amount from which it applies
    QString coupon_money; // what it takes off
    QString gid;          // "0": every game
    H5HOST_RECORD(cid, coupon_name, pay_money, coupon_money, gid)
};

struct SeedOwnedCoupon {
    QString account;
    qint64 cid = 0;
    H5HOST_RECORD(account, cid)
};

// The customer service the channel names.
struct SeedService {
    QString qq;
    QString tel;
    QString message;
    QString ttb_rate;   // platform coins a yuan
    QString libao_show; // "1": gift packs show
    H5HOST_RECORD(qq, tel, message, ttb_rate, libao_show)
};

// A payment of an account's history.
struct SeedPayRecord {
    QString account;
    QString order;
    QString amount; // yuan
    QString paytype;
    qint64 create_time = 0;
    qint64 status = 0; // 1 paid, 2 unpaid
    H5HOST_RECORD(account, order, amount, paytype, create_time, status)
};

struct SeedCashier {
    double discount = 1;
    QList<SeedPayWay> pay_ways;
    QList<SeedWallet> wallets;
    QList<SeedCoupon> coupons;
    QList<SeedOwnedCoupon> owned_coupons;
    SeedService service;
    QList<SeedPayRecord> pay_records;
    qint64 coupon_valid_days = 30;
    H5HOST_RECORD(discount, pay_ways, wallets, coupons, owned_coupons, service, pay_records, coupon_valid_days)
};

class SandboxData
{
public:
    // The data folder of the source tree.
    static QString defaultFolder();
    // Reads accounts.json, games.json, codes.json, notices.json, cashier.json and centre.json of folder; nothing, with
    // the file and the fault in error, when one is missing, not JSON or inconsistent.
    static std::optional<SandboxData> load(const QString &folder, QString *error);

    QString folder;
    QList<SeedAccount> accounts;
    SeedGames games;
    SeedCodes codes;
    SeedNotices notices;
    SeedCashier cashier;
    SeedProps props;
    // centre.json: the user centre's messages, games for reservation, activities, gift packs
    // and server openings, with what the seeded accounts read, reserved and received.
    QJsonObject centre;

    // A page of the data folder's pages/ (an agreement), or nothing.
    std::optional<QByteArray> page(const QString &name) const;
    // The PNG picture of an SVG of props/images/ by its file name ("coin.png" for coin.svg), or
    // nothing. The pictures are made from the source tree's art at build time.
    std::optional<QByteArray> propsImage(const QString &name) const;
    // A picture of the channel server's images/ folder (avatars and badges), as propsImage.
    std::optional<QByteArray> channelImage(const QString &name) const;
    // A picture of the user centre's folder centre/ (games, activities, guides), as propsImage.
    std::optional<QByteArray> centreImage(const QString &name) const;
};
