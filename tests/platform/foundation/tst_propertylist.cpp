/*
 * Checks property-list reading on two paths: the bundle's own lists through Bundle, and raw XML
 * bytes through PropertyList::read. Both give a result that tests false on failure, so it is
 * verified before it is used.
 */
#include "PropertyList.h"
#include "TestRegistry.h"

#include <QTest>

class PropertyListTest : public QObject
{
    Q_OBJECT
private slots:
    void readsTheBundlesPropertyLists()
    {
        QCOMPARE(Bundle::identifier(), QString("com.h5host.demo"));
        QVERIFY(Bundle::infoValue("UISupportedInterfaceOrientations").toList().size() >= 1);
        const auto tj = Bundle::plistResource("TJ");
        QVERIFY(tj);
        QVERIFY(tj->contains("TARVOCMS_APPID"));
        // A list that does not exist tests false, which keeps it apart from a list that exists
        // without entries.
        QVERIFY(!Bundle::plistResource("NoSuchList"));
    }

    void readsEveryNodeKind()
    {
        const QByteArray xml = 
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<plist version=\"1.0\"><dict>\n"
            "<key>text</key><string>中文</string><key>number</key><integer>42</integer>\n"
            "<key>flag</key><true/><key>list</key><array><string>a</string><real>1.5</real></array>\n"
            "<key>nested</key><dict><key>k</key><string>v</string></dict>\n"
            "</dict></plist>\n";
        const auto value = PropertyList::read(xml);
        QVERIFY(value);
        const QVariantMap map = value->toMap();
        QCOMPARE(map.value("text").toString(), QString("中文"));
        QCOMPARE(map.value("number").toLongLong(), 42);
        QCOMPARE(map.value("flag").toBool(), true);
        // Arrays of mixed types keep their document order, so index 1 is the real after "a".
        QCOMPARE(map.value("list").toList().at(1).toDouble(), 1.5);
        QCOMPARE(map.value("nested").toMap().value("k").toString(), QString("v"));
    }

    void garbageIsNothing()
    {
        QVERIFY(!PropertyList::read("not a plist at all"));
        // Zero bytes are a failure too, not an empty dictionary.
        QVERIFY(!PropertyList::read(QByteArray()));
    }
};

H5HOST_TEST(PropertyListTest)

#include "tst_propertylist.moc"
