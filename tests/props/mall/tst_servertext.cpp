/*
 * Puts names that hold Qt place markers such as %1 and %2 through five texts that join them with
 * other values, and expects the markers to come out unchanged. One data table feeds one test: the
 * view column picks the class that gets the name, and the shown column gives the whole expected
 * text.
 */
#include "TurnTableFixture.h"

#include "Label.h"
#include "NVBugDescView.h"
#include "NVFloatTipView.h"
#include "NVTierState.h"
#include "TJSuOrderCell.h"
#include "TestRegistry.h"

#include <QTest>

// Names and numbers that come from the services, shown in the texts that put them together:
// a "%1" or "%2" in a name is shown as written, never filled with the next value.
class ServerTextTest : public QObject
{
    Q_OBJECT
private slots:
    void percentSignsInNamesShowAsWritten_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // Filling "%1 * %2" by chained arg() calls would turn this name into "3折券 * 3", because
        // the second call also replaces the %2 that the first one put in.
        QTest::newRow("prop tip") << "tip" << "%2折券" << "%2折券 * 3";
        QTest::newRow("prop tip, both") << "tip" << "%1%2" << "%1%2 * 3";
        QTest::newRow("tier prizes") << "tier" << "%1礼包" << "%1礼包 * 3";
        QTest::newRow("online-time rule") << "rule" << "%1" << "在线%1分钟：抽奖3次";
        // Two of the three joined values hold markers here: the welfare text is %2 and the game
        // size set below is %1.
        QTest::newRow("reservation game") << "game" << "%2" << "%2 %1 8000人在玩";
        QTest::newRow("wheel piece") << "wheel" << "%2 " << "%2 0 * 1";
    }
    void percentSignsInNamesShowAsWritten()
    {
        QFETCH(QString, view);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        Items item;
        item.name = name;
        item.amount = 3;
        if (view == "tip") {
            NVFloatTipView tip(true);
            tip.setModel(item);
            QCOMPARE(tip.titleLabel()->text(), shown);
        } else if (view == "tier") {
            QCOMPARE(NVTierState::itemsText({item}), shown);
        } else if (view == "rule") {
            NVBugDescView row(true);
            BTRules rule;
            rule.online_times = name;
            rule.get_nums = 3;
            row.setRule(rule);
            QCOMPARE(row.desc()->text(), shown);
        } else if (view == "game") {
            TJSuOrderCell cell;
            TJSuOrderModel model;
            model.welfare = name;
            model.gamesize = "%1";
            model.downloadnum = 8000;
            cell.setModel(model);
            QCOMPARE(cell.showL()->text(), shown);
        } else {
            TurnTableFixture t(true);
            // The name ends in a space, which parts it from the 0 in the text expected of the
            // first piece.
            t.bind("12", turnTableMenu("12", wheelPrizes(8, name)));
            NVTurnTablePane *pane = t.pane<NVTurnTablePane>();
            QVERIFY(pane);
            QCOMPARE(pane->welfarecellArray().value(0)->name()->text(), shown);
        }
    }
};

H5HOST_TEST(ServerTextTest)

#include "tst_servertext.moc"
