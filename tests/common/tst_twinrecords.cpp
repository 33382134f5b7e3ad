/*
 * Reads the same JSON into a spare record type and its twin and compares what each writes back, so
 * a field added to or renamed in one of them alone shows up as a difference if the sample holds
 * it.
 */
#include "NVJHFunRoleModel.h"
#include "NVJSuperPayModel.h"
#include "TestRegistry.h"

#include <QJsonObject>
#include <QTest>

// The spare order and role records read and write exactly what their twins do.
class TwinRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void theyReadAndWriteTheirTwinsFields()
    {
        // The "ignored" key belongs to neither record and must not come back out.
        const QJsonObject order{{"good_id", "g1"},     {"good_name", "元宝"},    {"role_id", "r9"},
                                {"game_order_sn", "A1"}, {"money", "6.00"},     {"superOrderID", "S7"},
                                {"service_id", "s1"},  {"remark", "备注"},      {"ignored", "x"}};
        const auto spareOrder = Record::from<NVJSuperPayModel>(order);
        const auto twinOrder = Record::from<NVJFunPayModel>(order);
        QCOMPARE(Record::toJson(spareOrder), Record::toJson(twinOrder));
        // Checked by value as well, because two records that both read nothing would also compare
        // equal.
        QCOMPARE(spareOrder.superOrderID, QString("S7"));
        QVERIFY(!Record::toJson(spareOrder).contains("ignored"));

        const QJsonObject role{{"role_id", "r9"}, {"role_name", "剑心"}, {"role_level", "25"},
                               {"service_name", "一区"}, {"power_value", "1200"}};
        const auto spareRole = Record::from<NVJHFunRoleModel>(role);
        QCOMPARE(Record::toJson(spareRole), Record::toJson(Record::from<NVJSuperRoleModel>(role)));
        QCOMPARE(spareRole.role_level, QString("25"));
    }
};

H5HOST_TEST(TwinRecordsTest)
#include "tst_twinrecords.moc"
