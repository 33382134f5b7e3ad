#pragma once

#include "Record.h"

#include <QMap>
#include <QString>
#include <memory>

// The fields every menu record shares (the menu reply root). The view model's menu
// table holds its records by this base; a pane casts to the record of its menu.
struct NVMenuReplyModel {
    virtual ~NVMenuReplyModel() = default;

    // The record class of a menu id (its leading integer) built from a menu reply's data:
    // 2 time-limited gifts; 3, 4, 5, 7, 9 props; 6 total charge; 8 online time; 10 holiday;
    // 11, 14 resources; 12 turntable; 13 super turntable; 15 online-time turntable.
    // nullptr for any other id.
    static std::shared_ptr<NVMenuReplyModel> recordForMenu(const QString &menuId, const QJsonObject &data);

    QString rule_1; // the pane's rule or tip text
    QString rule_2;
    QString rule_3;
    QString ID;     // key "id"
    QString game_id;
    QString title;
    QString role_id;
    qint64 day_gift_get = 0; // non-zero when today's daily gift of the menu is claimed
    QString menu_id;         // sent back as the menu id of the pane's claims
    QString server_id;
};

// A menu record: the shared root with the body of its menu.
template <typename MenuInfo>
struct NVMenuReply : NVMenuReplyModel {
    MenuInfo menu_info;
    H5HOST_RECORD(rule_1, rule_2, rule_3, ID, game_id, title, role_id, day_gift_get, menu_id, server_id, menu_info)
    H5HOST_RECORD_KEYS({"ID", "id"})
};

// Menu id text -> the record of that menu.
using NVMenuTable = QMap<QString, std::shared_ptr<NVMenuReplyModel>>;

// The record of a menu as its class, or nullptr when the table holds none of that class.
template <typename Record>
std::shared_ptr<Record> menuRecord(const NVMenuTable &table, const QString &menuId)
{
    return std::dynamic_pointer_cast<Record>(table.value(menuId));
}
