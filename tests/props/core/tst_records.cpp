/*
 * Checks how JSON replies turn into typed records. The tests parse literals, build records through
 * NVMenuReplyModel::recordForMenu() or the Record templates, and compare the fields. The literals
 * mix numbers, strings, nulls and wrong shapes on purpose, so the tests fix the conversion rules
 * as well as the field names. One test goes further and carries a user's picks from an old record
 * to a reloaded one with keepPicks(). No state is shared, so the tests can run in any order.
 */
#include "Json.h"
#include "NVBugTurnTableModel.h"
#include "NVHolidayGiftModel.h"
#include "NVJHPropsModel.h"
#include "NVJHShopGiftModel.h"
#include "NVOnlineTimeModel.h"
#include "NVRedlistData.h"
#include "NVResourcesPropsModel.h"
#include "NVSuperTurnTableModel.h"
#include "NVTimeLimitGiftModel.h"
#include "NVTotalChargeModel.h"
#include "NVTurnTablePropsModel.h"
#include "TestRegistry.h"

#include <QTest>

namespace {
// Text that does not parse, or is not an object, gives an empty object. A slip in a literal
// therefore shows up as empty fields in the checks, not as a parse error.
QJsonObject data(const char *json)
{
    const auto value = Json::parse(QByteArray(json));
    return value ? value->toObject() : QJsonObject();
}

// The cast gives null both when the id has no record and when the record is of another class, so a
// non-null result proves the id and the class together.
template <typename Model>
std::shared_ptr<Model> menu(const QString &menuId, const char *json)
{
    const auto record = NVMenuReplyModel::recordForMenu(menuId, data(json));
    return std::dynamic_pointer_cast<Model>(record);
}
} // namespace

class PropsRecordsTest : public QObject
{
    Q_OBJECT
private slots:
    void menuIdsSelectTheirRecordClass()
    {
        const char *empty = "{}";
        QVERIFY(menu<NVTimeLimitGiftModel>("2", empty));
        // Ids are compared as numbers: " 9" counts as 9 and "03" as 3.
        for (const char *id : {"3", "4", "5", "7", "9", " 9", "03"})
            QVERIFY2(menu<NVJHPropsModel>(id, empty), id);
        QVERIFY(menu<NVTotalChargeModel>("6", empty));
        QVERIFY(menu<NVOnlineTimeModel>("8", empty));
        QVERIFY(menu<NVHolidayGiftModel>("10", empty));
        QVERIFY(menu<NVResourcesPropsModel>("11", empty));
        // Menus 11 and 14 share one class.
        QVERIFY(menu<NVResourcesPropsModel>("14", empty));
        QVERIFY(menu<NVTurnTablePropsModel>("12", empty));
        QVERIFY(menu<NVSuperTurnTableModel>("13", empty));
        QVERIFY(menu<NVBugTurnTableModel>("15", empty));
        // Neighbours of the range 2 to 15, text that is no number, and numbers well outside it
        // give no record at all.
        for (const char *id : {"", "1", "16", "abc", "-2", "96"})
            QVERIFY2(!NVMenuReplyModel::recordForMenu(id, data(empty)), id);
    }

    void timeLimitedGiftsMapTheRootAndPacks()
    {
        // The same kind of value comes as a number in one place and as a string in another; the
        // field's own type decides what it becomes. Unknown keys such as "unknown" are passed
        // over.
        const auto model = menu<NVTimeLimitGiftModel>("2", R"({
            "id": 17, "menu_id": 2, "title": "限时礼包", "rule_1": "每日刷新", "day_gift_get": "1", "unknown": [1],
            "menu_info": {"refresh_time": 3600, "gift_no": null, "list": [
                {"good_id": 501, "gift_name": "超值礼包", "is_buy": "0", "gift_money": 6, "optional_num": "2",
                 "is_all_fixed": true, "state": 4,
                 "fixed_gift": [{"amount": "10", "name": "金币", "mid": 88, "icon": "a.png", "state": 2}],
                 "optional_gift": [{"amount": 1, "name": "剑"}, "junk", {"amount": 2, "name": "盾"}]},
                7,
                {"good_id": "502", "fixed_gift": {"amount": 1}}
            ]}
        })");
        QVERIFY(model);
        // Number 17 becomes text, while day_gift_get below goes the other way, from "1" to 1.
        QCOMPARE(model->ID, QString("17"));
        QCOMPARE(model->menu_id, QString("2"));
        QCOMPARE(model->day_gift_get, 1);
        QCOMPARE(model->rule_1, QString("每日刷新"));
        QCOMPARE(model->menu_info.refresh_time, QString("3600"));
        // A null reads as empty, the same as a missing value.
        QVERIFY(model->menu_info.gift_no.isEmpty());
        // Three entries came in; the bare 7 is no object and is skipped, not turned into an empty
        // pack.
        QCOMPARE(model->menu_info.list.size(), 2);
        const TLList &pack = model->menu_info.list[0];
        QCOMPARE(pack.good_id, QString("501"));
        QCOMPARE(pack.gift_money, QString("6"));
        QCOMPARE(pack.optional_num, 2);
        // A JSON true counts as 1 in a number field.
        QCOMPARE(pack.is_all_fixed, 1);
        // Picks are made on the client, so a freshly loaded pack has none: the optional is unset.
        QVERIFY(!pack.temporaryDic.has_value());
        QCOMPARE(pack.fixed_gift.size(), 1);
        QCOMPARE(pack.fixed_gift[0].amount, 10);
        QCOMPARE(pack.fixed_gift[0].mid, QString("88"));
        QCOMPARE(pack.fixed_gift[0].state, 0); // client-side, never from a reply
        QCOMPARE(pack.optional_gift.size(), 2);
        // "junk" is dropped and the rest move up, so the third entry sits at index 1.
        QCOMPARE(pack.optional_gift[1].name, QString("盾"));
        // One object where a list is expected gives an empty list; the pack around it stays.
        QVERIFY(model->menu_info.list[1].fixed_gift.isEmpty());
    }

    // A time-limited menu loaded again keeps a pack's picks only where they still fit it.
    void picksGoOverToTheSamePackLoadedAgain_data()
    {
        QTest::addColumn<QString>("pack");         // the pack as loaded again
        QTest::addColumn<QStringList>("kept");     // slot:mid, in the order picked
        // The placeholders are the number of slots, whether the pack was bought, and the pool of
        // props to pick from.
        const QString base = R"("good_id":"g7","is_all_fixed":1,"optional_num":%1,"is_buy":%2,"optional_gift":[%3])";
        const QString pool = R"({"mid":"m1","name":"一"},{"mid":"m2","name":"二"},{"mid":"m3","name":"三"})";
        // Slot 101 was picked first, so it leads although 100 is the lower key.
        QTest::newRow("the same pack") << base.arg(2).arg(0).arg(pool) << QStringList{"101:m3", "100:m1"};
        QTest::newRow("bought meanwhile") << base.arg(2).arg(1).arg(pool) << QStringList{};
        QTest::newRow("a picked prop left the pool")
            << base.arg(2).arg(0).arg(R"({"mid":"m1","name":"一"},{"mid":"m2","name":"二"})") << QStringList{"100:m1"};
        // With one slot left, 100 still fits and 101 falls away along with its pick, even though
        // m3 is still in the pool.
        QTest::newRow("fewer slots") << base.arg(1).arg(0).arg(pool) << QStringList{"100:m1"};
        // The picks belong to a good_id, so the same contents under g8 inherit nothing.
        QTest::newRow("another pack") << QString(base.arg(2).arg(0).arg(pool)).replace("g7", "g8") << QStringList{};
    }
    void picksGoOverToTheSamePackLoadedAgain()
    {
        QFETCH(QString, pack);
        QFETCH(QStringList, kept);
        auto before = menu<NVTimeLimitGiftModel>("2", R"({"menu_info":{"list":[{"good_id":"g7","is_all_fixed":1,
            "optional_num":2,"optional_gift":[{"mid":"m1"},{"mid":"m2"},{"mid":"m3"}]}]}})");
        // The old picks carry a mid and nothing else. The name and the state checked in the loop
        // must therefore come from the newly loaded pool.
        Fixed_Gift m1, m3;
        m1.mid = "m1";
        m3.mid = "m3";
        before->menu_info.list[0].temporaryDic = QMap<QString, Fixed_Gift>{{"100", m1}, {"101", m3}};
        // QMap sorts by key and would give 100 first, so the order of picking has to be kept in
        // this separate list.
        before->menu_info.list[0].chooseOrder = {"101", "100"};
        auto after = menu<NVTimeLimitGiftModel>("2", qPrintable(QString(R"({"menu_info":{"list":[{%1}]}})").arg(pack)));
        // The reloaded record comes first and receives the picks; the old one is where they come
        // from.
        keepPicks(*after, *before);
        const TLList &loaded = after->menu_info.list.at(0);
        QStringList shown;
        for (const QString &slot : loaded.chooseOrder) {
            const Fixed_Gift picked = loaded.temporaryDic->value(slot);
            shown << slot + ":" + picked.mid;
            // As the pool offers it now, shown as picked.
            QCOMPARE(picked.state, 2);
            QVERIFY(!picked.name.isEmpty());
        }
        QCOMPARE(shown, kept);
        // When no pick survives, the optional must be unset rather than hold an empty map, which
        // would read as a selection having been made.
        QCOMPARE(loaded.temporaryDic.has_value(), !kept.isEmpty());
    }

    void privilegeChargeOnlineAndHolidayBodies()
    {
        const auto props = menu<NVJHPropsModel>("3", R"({"menu_info": {"total_money": 128.5, "list": [
            {"id": 9, "is_open": "1", "lost_time": "7200", "refresh_time": 60.7, "items": [{"amount": 3, "name": "宝石"}]},
            {"id": "10", "is_open": 1}, {"id": "11"}]}})");
        // Money stays text, so the fraction in 128.5 survives.
        QCOMPARE(props->menu_info.total_money, QString("128.5"));
        const QList<List> &rows = props->menu_info.list;
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].ID, QString("9"));
        QCOMPARE(rows[0].lost_time, 7200);
        // In a number field the fraction is cut off, not rounded: 60.7 gives 60, not 61.
        QCOMPARE(rows[0].refresh_time, 60);
        QCOMPARE(rows[0].items.at(0).name, QString("宝石"));
        // The text "1", the number 1 and a missing key give 1, 1 and 0.
        QCOMPARE((QList<qint64>{rows[0].is_open, rows[1].is_open, rows[2].is_open}), (QList<qint64>{1, 1, 0}));

        const auto charge = menu<NVTotalChargeModel>("6", R"({"menu_info": {"list": [
            {"id": 4, "title": "累充", "list": [{"full_id": 41, "is_get": "yes", "items": [{"amount": 1}]}]}]}})");
        const TCSBList &row = charge->menu_info.list.at(0).list.at(0);
        QCOMPARE(charge->menu_info.list.at(0).ID, QString("4"));
        QCOMPARE(row.full_id, QString("41"));
        // The word "yes" counts as 1 too.
        QCOMPARE(row.is_get, 1);
        QVERIFY(row.sendertitle.isEmpty());
        QCOMPARE(row.items.at(0).amount, 1);

        const auto online = menu<NVOnlineTimeModel>("8", R"({"menu_info": {"online_times": 5400,
            "horizontal_title": [{"id": 1, "title": "30分钟"}],
            "list": [{"tid": 3, "online_times": "30", "pay_rules": [{"is_open": 1, "items": {"amount": 5, "name": "券"}},
                                                                   {"items": [{"amount": 9}]}]}]}})");
        QCOMPARE(online->menu_info.online_times, QString("5400"));
        QCOMPARE(online->menu_info.horizontal_title.at(0).ID, QString("1"));
        const OTMenu_InfoList &tier = online->menu_info.list.at(0);
        QCOMPARE(tier.tid, QString("3"));
        // In pay_rules, items is one record and not a list, unlike items in the menus above.
        QCOMPARE(tier.pay_rules.at(0).items.amount, 5);
        QCOMPARE(tier.pay_rules.at(1).items.amount, 0); // a list where one record is expected

        const auto holiday = menu<NVHolidayGiftModel>("10", R"({"menu_info": {"list": {"id": 20, "start_time": "2026-01-01",
            "prop_list": [{"id": 21, "total_money": 100, "is_get": "false", "items": [{"name": "灯笼"}]}]}}})");
        // The holiday menu's list is a single record despite its name, and the rows sit in its
        // prop_list.
        QCOMPARE(holiday->menu_info.list.ID, QString("20"));
        QCOMPARE(holiday->menu_info.list.prop_list.at(0).ID, QString("21"));
        QCOMPARE(holiday->menu_info.list.prop_list.at(0).total_money, QString("100"));
        QCOMPARE(holiday->menu_info.list.prop_list.at(0).items.at(0).name, QString("灯笼"));
    }

    void mallSideAndShopRecords()
    {
        const auto store = menu<NVResourcesPropsModel>("14", R"({"menu_id": "14", "menu_info": {"list": [
            {"id": 31, "money": 30, "free_times": "120", "prop_get": null,
             "free_items": [{"name": "金币", "amount": 100}], "items": [{"name": "体力", "amount": 5}]},
            {"id": 32}]}})");
        QCOMPARE(store->menu_info.list.size(), 2);
        const RPList &tier = store->menu_info.list[0];
        QCOMPARE(tier.ID, QString("31"));
        QCOMPARE(tier.money, QString("30"));
        // The text "120" becomes a number here, while money, sent as a number, becomes text.
        QCOMPARE(tier.free_times, 120);
        QCOMPARE(tier.free_items.at(0).amount, 100);
        QCOMPARE(tier.items.at(0).name, QString("体力"));
        // The second tier has no free_items key; the result is an empty list, so callers can loop
        // over it without a check.
        QVERIFY(store->menu_info.list[1].free_items.isEmpty());

        const auto wheel = menu<NVTurnTablePropsModel>("12", R"({"menu_info": {"welfare_nums": "3",
            "items": [{"name": "a"}, {"name": "b"}], "rare_items": {"name": "稀有", "mid": 7}}})");
        QCOMPARE(wheel->menu_info.welfare_nums, 3);
        QCOMPARE(wheel->menu_info.items.size(), 2);
        // The wheel keeps its items as a list but rare_items as one record.
        QCOMPARE(wheel->menu_info.rare_items.mid, QString("7"));

        const auto super = menu<NVSuperTurnTableModel>("13", R"({"menu_info": {"extra_items_nums": 10,
            "super_welfare_nums_use": "4", "select_extra_items": {"mid": 1301, "name": "中心大奖"}}})");
        QCOMPARE(super->menu_info.select_extra_items.mid, QString("1301"));
        QCOMPARE(super->menu_info.super_welfare_nums_use, 4);

        const auto bug = menu<NVBugTurnTableModel>("15", R"({"menu_info": {"list": {"id": 5, "bugs_nums": 2,
            "rules": [{"id": 51, "online_times": 30, "get_nums": "1", "is_open": 1, "is_get": 0}], "rare_items": {"name": "r"}}}})");
        // Here too list is one record; its rules hold the rows.
        QCOMPARE(bug->menu_info.list.bugs_nums, 2);
        QCOMPARE(bug->menu_info.list.rules.at(0).ID, QString("51"));
        QCOMPARE(bug->menu_info.list.rules.at(0).online_times, QString("30"));
        QCOMPARE(bug->menu_info.list.rare_items.name, QString("r"));

        const QList<NVJHShopGiftModel> rows = Record::listFrom<NVJHShopGiftModel>(
            Json::parse(QByteArray(R"([{"id": 7, "coins": 50, "status": "1", "items": [{"amount": 2}]}, 3])")).value());
        // listFrom() takes a bare array instead of a menu reply and drops the 3, which is no
        // object.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].ID, QString("7"));
        QCOMPARE(rows[0].coins, QString("50"));
        QCOMPARE(rows[0].status, 1);

        // This record is built from the whole reply, code and data included, so its fields are
        // reached through data.
        const auto red = Record::from<NVRedlistData>(data(R"({"code": 200, "data": {"list": [{"menu_id": 2, "red_status": "1"}]}})"));
        QCOMPARE(red.data.list.at(0).menu_id, QString("2"));
        QCOMPARE(red.data.list.at(0).red_status, 1);
    }

    void hostileMenuBodiesGiveEmptyRecords()
    {
        // Wrong shapes at two depths: menu_info as an array, text or null, then list as text or as
        // an array inside an array.
        for (const char *json : {R"({"menu_info": [1, 2]})", R"({"menu_info": "text"})", R"({"menu_info": null})",
                                 R"({"menu_info": {"list": "x"}})", R"({"menu_info": {"list": [[{"id": 1}]]}})"}) {
            // One id for each of the nine record classes.
            for (const char *id : {"2", "3", "6", "8", "10", "11", "12", "13", "15"}) {
                const auto record = NVMenuReplyModel::recordForMenu(id, data(json));
                // Bad contents must not cost the caller the record: it exists for a known id, with
                // its fields left empty.
                QVERIFY2(record && record->ID.isEmpty(), id);
            }
            // The doubly nested array is not unwrapped, so the id 1 inside it never becomes a row.
            QVERIFY(menu<NVJHPropsModel>("3", json)->menu_info.list.isEmpty());
            QVERIFY(menu<NVHolidayGiftModel>("10", json)->menu_info.list.ID.isEmpty());
        }
    }
};

H5HOST_TEST(PropsRecordsTest)
#include "tst_records.moc"
