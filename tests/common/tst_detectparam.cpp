/*
 * Tests the role and order checks that run on a record before it is used, and the defaults filled
 * into optional fields. Each check stops at the first blank field in a fixed order, reports true
 * and shows one message: SNVDetectParam in the core toast, NVDetectParam in the props toast. The
 * tests start from complete records, blank chosen fields by name through recordFields, then
 * compare the result and the toast list. Those toast lists are shared between tests, so a test
 * that provokes messages clears them before it ends.
 */
#include "NVDetectParam.h"
#include "SNVDetectParam.h"
#include "StatusToast.h"
#include "TestRegistry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

NVJSuperRoleModel completeRole()
{
    // Fills just the fields the role check looks at. power_value, experience, money and describe
    // stay unset, which the defaults test relies on. The level "0" is a valid value, not a blank
    // one.
    NVJSuperRoleModel role;
    role.super_user_id = "u1";
    role.service_id = "s1";
    role.service_name = "一区";
    role.role_name = "角色";
    role.role_level = "0";
    role.game_id = "1001";
    role.role_id = "r1";
    role.platform_id = "p1";
    return role;
}

NVJFunPayModel completeOrder()
{
    // remark is left unset: the order check must pass without it.
    NVJFunPayModel order;
    order.role_id = "r1";
    order.superrole_id = "sr1";
    order.super_user_id = "u1";
    order.good_id = "g1";
    order.good_name = "礼包";
    order.platform_id = "p1";
    order.game_order_sn = "o1";
    order.money = "6";
    order.service_id = "s1";
    order.service_name = "一区";
    order.role_name = "角色";
    return order;
}

} // namespace

class DetectParamTest : public QObject
{
    Q_OBJECT
private slots:
    void roleCheckNamesTheFirstBlankField_data()
    {
        QTest::addColumn<QStringList>("blanked");
        QTest::addColumn<QString>("message");
        // With everything blank, the login message must win, which puts super_user_id first in the
        // order. The next row does the same for game_id ahead of platform_id.
        QTest::newRow("all blank") << QStringList{"super_user_id", "service_id", "service_name", "role_name",
                                                  "role_level", "game_id", "role_id", "platform_id"}
                                   << "未检测到您的登录信息";
        QTest::newRow("game and platform") << QStringList{"game_id", "platform_id"} << "填入的游戏ID有误";
        QTest::newRow("service_id") << QStringList{"service_id"} << "区服ID为空";
        QTest::newRow("service_name") << QStringList{"service_name"} << "区服名称为空";
        QTest::newRow("role_name") << QStringList{"role_name"} << "角色名为空";
        QTest::newRow("role_level") << QStringList{"role_level"} << "角色等级为空";
        QTest::newRow("role_id") << QStringList{"role_id"} << "角色ID为空";
        QTest::newRow("platform_id") << QStringList{"platform_id"} << "未检测到您的初始化信息";
        // The null message marks the row where no field is blank; the test derives its expected
        // result from it.
        QTest::newRow("complete") << QStringList{} << QString();
    }

    void roleCheckNamesTheFirstBlankField()
    {
        QFETCH(QStringList, blanked);
        QFETCH(QString, message);
        NVJSuperRoleModel role = completeRole();
        // Five spellings of blank, handed out in turn. The row with eight blanked fields wraps
        // around and uses them all, while a row with one field gets the null string.
        const QStringList blanks{QString(), "", "(null)", "NULL", " \n"};
        int i = 0;
        // The callback receives a reference to the field, so assigning to it changes role itself.
        NVJSuperRoleModel::recordFields(role, [&](QLatin1StringView name, QString &field) {
            if (blanked.contains(QString(name)))
                field = blanks[i++ % blanks.size()];
        });

        const bool expectBlank = !message.isNull();
        // The same record goes through both classes, which must agree on the result and the
        // message but report it to different toasts.
        QCOMPARE(SNVDetectParam().nv_detectContainsEmptyString(role), expectBlank);
        QCOMPARE(StatusToast::core().shown(), expectBlank ? QStringList{message} : QStringList{});
        QCOMPARE(NVDetectParam().nv_detectContainsEmptyString(role), expectBlank);
        QCOMPARE(StatusToast::props().shown(), expectBlank ? QStringList{message} : QStringList{});
        // Without clearing, the next row would find this row's message still in the shared lists.
        StatusToast::core().clear();
        StatusToast::props().clear();
    }

    void orderCheckNamesTheFirstBlankField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        // The rows follow the order in which the fields are checked, as checkOrder in the test
        // spells it out.
        const QList<QPair<QString, QString>> rows{
            {"role_id", "role_id为空"},          {"superrole_id", "未检测到您的角色信息"},
            {"super_user_id", "未检测到您的登录信息"}, {"good_id", "商品ID为空"},
            {"good_name", "商品名称为空"},       {"platform_id", "未检测到您的初始化信息"},
            {"game_order_sn", "订单号为空"},     {"money", "支付金额为空"},
            {"service_id", "区服id为空"},        {"service_name", "区服名称为空"},
            {"role_name", "角色名为空"},
        };
        for (const auto &[field, message] : rows)
            QTest::newRow(qPrintable(field)) << field << message;
    }

    void orderCheckNamesTheFirstBlankField()
    {
        QFETCH(QString, field);
        QFETCH(QString, message);
        NVJFunPayModel order = completeOrder();
        // The untouched order has to pass silently first, so the message seen later can only come
        // from the blanked fields.
        QVERIFY(!SNVDetectParam().nv_detectPayContainsEmptyString(order));
        QVERIFY(StatusToast::core().shown().isEmpty());
        // This field and every one checked after it blank: only this field is named.
        const QStringList checkOrder{"role_id", "superrole_id", "super_user_id", "good_id", "good_name", "platform_id",
                                     "game_order_sn", "money", "service_id", "service_name", "role_name"};
        // For "money" this gives money, service_id, service_name and role_name. A check that
        // tested any of the later ones first would show the wrong message.
        const QStringList blanked = checkOrder.mid(checkOrder.indexOf(field));
        NVJFunPayModel::recordFields(order, [&](QLatin1StringView name, QString &value) {
            if (blanked.contains(QString(name)))
                value = "(null)";
        });
        QVERIFY(SNVDetectParam().nv_detectPayContainsEmptyString(order));
        QCOMPARE(StatusToast::core().shown(), QStringList{message});
        StatusToast::core().clear();
    }

    void roleDefaults()
    {
        NVJSuperRoleModel role = completeRole();
        // Three ways to end up with the default "1": power_value never set, experience zero, and
        // money without a leading number. A blank describe becomes an empty string instead.
        role.experience = "0";
        role.money = "金币";
        role.describe = "(null)";
        NVJSuperRoleModel &answered = SNVDetectParam().nv_handleRoleParam(role);
        // Comparing addresses shows that the record is changed in place and returned by reference,
        // not copied.
        QCOMPARE(&answered, &role);
        QCOMPARE(role.power_value, QString("1"));
        QCOMPARE(role.experience, QString("1"));
        QCOMPARE(role.money, QString("1"));
        QCOMPARE(role.describe, QString(""));
        QVERIFY(!role.describe.isNull());

        NVJSuperRoleModel kept = completeRole();
        kept.power_value = "88";
        kept.experience = "15";
        kept.money = "30";
        kept.describe = "勇者";
        NVDetectParam().nv_handleRoleParam(kept);
        QCOMPARE(kept.power_value, QString("88"));
        QCOMPARE(kept.experience, QString("15"));
        QCOMPARE(kept.money, QString("30"));
        QCOMPARE(kept.describe, QString("勇者"));

        // Both texts start with a number other than zero, 12 and -3, and so stay exactly as they
        // are. A strict conversion of the whole text would fail on " 12abc" and wrongly replace
        // it.
        NVJSuperRoleModel leading = completeRole();
        leading.experience = " 12abc";
        leading.money = "-3";
        NVDetectParam().nv_handleRoleParam(leading);
        QCOMPARE(leading.experience, QString(" 12abc"));
        QCOMPARE(leading.money, QString("-3"));
    }

    void orderDefaultAndMapping()
    {
        NVJFunPayModel order = completeOrder();
        order.remark = "   ";
        QCOMPARE(&SNVDetectParam().nv_handlePayParam(order, completeRole()), &order);
        QCOMPARE(order.remark, QString(""));
        order.remark = "备注";
        // A role record without any values is accepted here, and a remark that has content is
        // kept.
        NVDetectParam().nv_handlePayParam(order, NVJSuperRoleModel());
        QCOMPARE(order.remark, QString("备注"));

        // Records are filled by field name from the page's JSON.
        NVJSuperRoleModel role;
        // The JSON number 1234 arrives as text, the unknown key x is passed over, and a field the
        // JSON does not mention stays null.
        Record::fill(role, QJsonDocument::fromJson(R"({"role_id":1234,"role_name":"勇者","x":"y"})").object());
        QCOMPARE(role.role_id, QString("1234"));
        QCOMPARE(role.role_name, QString("勇者"));
        QVERIFY(role.service_id.isNull());
    }
};

H5HOST_TEST(DetectParamTest)

#include "tst_detectparam.moc"
