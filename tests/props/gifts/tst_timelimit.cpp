/*
 * Tests the limited-time packs from a single tile up to the gift windows that hold their pane.
 * Pane tests turn Pack values into menu data with info(), bind it for menu "2", then read or tap
 * the rows; window tests go on to the order the service receives. A tap on an open slot raises the
 * chooser, a tap there fills the slot and takes the prop from the row's pool, and the buy button
 * joins the picks into the remarks. Tips gather in one shared toast, which is cleared between
 * tests.
 */
#include "GiftPaneFixture.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVFloatTipView.h"
#include "NVJHCountdown.h"
#include "NVJHFixButton.h"
#include "NVJHOptionalGiftView.h"
#include "NVJHPropsButton.h"
#include "NVLimiltTimeGiftCell.h"
#include "NVPorLimiltTimeGiftCell.h"
#include "NVPrivilegeChildCell.h"
#include "NVPropsGiftWindow.h"
#include "NVTimeLimitChildCell.h"
#include "NVTimeLimitList.h"
#include "NVScale.h"
#include "ScrollView.h"
#include "Screen.h"
#include "StatusToast.h"
#include "TableView.h"
#include "TestRegistry.h"
#include "Window.h"

#include <QJsonDocument>
#include <QtMath>
#include <QPointer>
#include <QTest>
#include <memory>

namespace {

// Fields left off a brace initialiser stay zero or empty, so {"g8"} is a pack without props that
// has not been bought. With isAllFixed at 1 the optional props are a pool from which optionalNum
// are chosen; at 0 they are handed over along with the fixed ones.
struct Pack {
    QString id;
    qint64 isAllFixed = 0;
    qint64 optionalNum = 0;
    QStringList fixed;
    QStringList optional;
    qint64 isBuy = 0;
};

// The name is derived from the id and the price is fixed at "30", so a test can trace a payload or
// an order back to its pack: "g7" is named "礼包g7".
QJsonObject pack(const Pack &p)
{
    return QJsonObject{{"good_id", p.id},
                       {"gift_name", "礼包" + p.id},
                       {"gift_money", "30"},
                       {"is_buy", p.isBuy},
                       {"is_all_fixed", p.isAllFixed},
                       {"optional_num", p.optionalNum},
                       {"fixed_gift", propList(p.fixed)},
                       {"optional_gift", propList(p.optional)}};
}

// The refresh time counts seconds but travels as text. The default "0" starts no countdown, so a
// test that needs one has to pass a time.
QJsonObject info(const QList<Pack> &packs, const QString &refresh = "0")
{
    QJsonArray list;
    for (const Pack &p : packs)
        list.append(pack(p));
    return QJsonObject{{"refresh_time", refresh}, {"list", list}};
}

// Two given props and two slots over a pool of three: tiles 0 and 1 are given, tiles 2 and 3 are
// the slots. With one prop more than slots, the pool still holds a prop when both are filled, so a
// slot can be chosen anew.
const Pack kChoice{"g7", 1, 2, {"f1", "f2"}, {"m1", "m2", "m3"}};

// A dismissed chooser can stay a child of the key window until events are drained, so finding one
// is not enough. Null means that no chooser is open, which some tests expect.
NVJHOptionalGiftView *openChooser()
{
    const auto found = Window::keyWindow()->findChildren<NVJHOptionalGiftView *>();
    for (NVJHOptionalGiftView *chooser : found)
        if (!chooser->isDismissed())
            return chooser;
    return nullptr;
}

// Picks mid in the chooser that tapping slot opens.
void pick(NVJHFixButton *slot, const QString &mid)
{
    // A failed check leaves only this helper, not the test that called it; the test is marked as
    // failed but goes on with the slot unfilled. Callers lay the pane out afterwards and ask for
    // the row again before they read it.
    tap(slot);
    NVJHOptionalGiftView *chooser = openChooser();
    QVERIFY(chooser);
    for (NVJHFixButton *tile : chooser->tiles())
        if (tile->model()->mid == mid) {
            tap(tile);
            TestSupport::drainEvents();
            return;
        }
    QFAIL(qPrintable("no " + mid + " in the chooser"));
}

QStringList mids(const QList<Optional_Gift> &props)
{
    QStringList list;
    for (const auto &p : props)
        list << p.mid;
    return list;
}

} // namespace

class TimeLimitTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each of its data rows. The toast outlives the
    // panes, so without this last() could read a tip left by an earlier test.
    void cleanup() { StatusToast::props().clear(); }

    void aSlotShowsItsState_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("state"); // -1: no model
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("amount");
        QTest::addColumn<bool>("mask");
        // States 1, 2 and 4 draw the prop art with its amount, and 4 adds the mask. State 3, an
        // unknown number and a missing model share the add art, so an unexpected state looks like
        // an empty slot.
        for (bool landscape : {true, false}) {
            const char *o = landscape ? "landscape" : "portrait";
            const QString prop = "NVFUNSDK.bundle/gifts/time_ptopsbg";
            const QString add = "NVFUNSDK.bundle/gifts/time_gift_add";
            QTest::addRow("%s given", o) << landscape << 1 << prop << true << false;
            QTest::addRow("%s chosen", o) << landscape << 2 << prop << true << false;
            QTest::addRow("%s empty", o) << landscape << 3 << add << false << false;
            QTest::addRow("%s masked", o) << landscape << 4 << prop << true << true;
            QTest::addRow("%s unknown", o) << landscape << 7 << add << false << false;
            QTest::addRow("%s no model", o) << landscape << -1 << add << false << false;
        }
    }
    void aSlotShowsItsState()
    {
        QFETCH(bool, landscape);
        QFETCH(int, state);
        QFETCH(QString, art);
        QFETCH(bool, amount);
        QFETCH(bool, mask);
        TestSupport::showRootView(landscape ? QSize(1334, 750) : QSize(750, 1334));
        NVJHFixButton tile(nullptr, landscape);
        Fixed_Gift p;
        p.name = "元宝";
        p.amount = 123456789012345;
        p.state = state;
        tile.setModel(state < 0 ? std::nullopt : std::optional<Fixed_Gift>(p));
        QCOMPARE(tile.iconBg()->imageName(), art);
        QCOMPARE(!tile.num()->isHidden(), amount);
        QCOMPARE(!tile.maskingIcon()->isHidden(), mask);
        if (amount) {
            // A long amount is capped at the icon's width and stays against its right edge.
            const auto s = landscape ? NVScaleLandscape : NVScalePortrait;
            // In landscape the badge is 44 units wide and ends at 46, so it starts at 2. In
            // portrait 34 less 40 puts its start at -6, left of the origin: the right edge is the
            // fixed one and the width grows leftwards.
            QCOMPARE(tile.num()->frame().width(), s(landscape ? 44 : 40));
            QCOMPARE(tile.num()->frame().right(), s(landscape ? 46 : 34));
        }
        TestSupport::resetRootView();
    }

    // A portrait slot's count, given smaller than every other text, reads on a small window: it
    // takes the props windows' least pixel size, or on a very small window the size of their
    // ordinary small texts; on larger windows it scales as given.
    void aSlotCountReadsAtEverySize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("pixels");
        // From 750 to 1080 wide the size follows the width: 12 * 1080 / 750 is 17.28, expected as
        // 17. The same ratio would give 9.2 at 576 and 6 at 375; the table expects 11 and 8 there,
        // where the lower limits take over.
        QTest::newRow("phone-sized") << QSize(375, 667) << 8;
        QTest::newRow("1024x576") << QSize(576, 1024) << 11;
        QTest::newRow("1334x750") << QSize(750, 1334) << 12;
        QTest::newRow("1920x1080") << QSize(1080, 1920) << 17;
    }
    void aSlotCountReadsAtEverySize()
    {
        QFETCH(QSize, size);
        QFETCH(int, pixels);
        TestSupport::showRootView(size);
        NVJHFixButton tile(nullptr, false);
        Fixed_Gift p;
        p.name = "元宝";
        p.amount = 50000;
        tile.setModel(p);
        QCOMPARE(tile.num()->font().pixelSize(), pixels);
        // The amount shows whole in its badge.
        QVERIFY(tile.num()->sizeThatFits(QSize(0, 0)).width() <= tile.num()->width());
        TestSupport::resetRootView();
    }

    // Every tile that shows a prop on the slot art lays its count over the slot's lower band:
    // inside the slot's gold edge the art there is plain (no stud, ruled line or turn of one
    // under the count), for short and long counts, in both orientations, at the usual sizes.
    void aTileCountStandsOnThePlainSlot_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qint64>("amount");
        // Three sizes, two orientations, four tiles and two amounts make 48 rows. Sizes are
        // written in landscape and turned by the test for portrait, so 1024x576 also stands for
        // 576x1024.
        for (const QSize &size : {QSize(1024, 576), QSize(1334, 750), QSize(1920, 1080)})
            for (bool landscape : {true, false})
                for (const char *tile : {"prop", "slot", "chooser", "privilege"})
                    for (qint64 amount : {60, 99999999})
                        QTest::addRow("%s, %s %dx%d, %lld", tile, landscape ? "landscape" : "portrait", size.width(),
                                      size.height(), amount)
                            << QString(tile) << landscape << size << amount;
    }
    void aTileCountStandsOnThePlainSlot()
    {
        QFETCH(QString, tile);
        QFETCH(bool, landscape);
        QFETCH(QSize, size);
        QFETCH(qint64, amount);
        QWidget *root = TestSupport::showRootView(landscape ? size : size.transposed());
        Items item;
        item.name = "元宝";
        item.amount = amount;
        ImageView *slot = nullptr;
        Label *count = nullptr;
        if (tile == "prop") {
            auto *button = new NVJHPropsButton(root, landscape);
            button->setModel(item);
            slot = button->iconBg();
            count = button->num();
        } else if (tile == "privilege") {
            // This cell is not told its orientation when it is built: binType(1) is called for
            // portrait alone, and before binData.
            auto *cell = new NVPrivilegeChildCell(root);
            if (!landscape)
                cell->binType(1);
            cell->binData(item);
            slot = cell->iconBg();
            count = cell->num();
        } else {
            auto *button = new NVJHFixButton(root, landscape);
            Fixed_Gift gift;
            gift.name = item.name;
            gift.amount = amount;
            gift.state = 1;
            button->setModel(gift);
            if (tile == "chooser")
                button->bindModel(gift);
            slot = button->iconBg();
            count = button->num();
        }
        QCOMPARE(slot->imageName(), QString("NVFUNSDK.bundle/gifts/time_ptopsbg"));
        QVERIFY(!count->isHidden());
        // The slot's gold edge is 2 units of its 40, its corners' turn half a unit more; a pixel
        // more for its smoothed rim.
        const int edge = qCeil(slot->width() * 2.5 / 40) + 1;
        // For a slot 96 pixels wide the edge is 96 * 2.5 / 40 = 6, plus 1, so 7 pixels come off
        // each side. A count that overlaps the edge is judged only on the part inside it.
        const QRect inside = slot->rect().adjusted(edge, edge, -edge, -edge);
        const QString marked = unevenRow(artOf(slot), count->geometry().intersected(inside));
        QVERIFY2(marked.isEmpty(), qPrintable(marked));
        TestSupport::resetRootView();
    }

    // A prop's name stays inside the part of its tile that shows: in a pack's strip (which cuts
    // the foot of its tiles) and in the chooser, at the usual sizes and at a window grown half
    // as large again, where the name's rounded font needs a little more than the tile's width.
    // A name that fits one line shows whole, a longer one ends on an ellipsis.
    void aLongNameStaysInsideItsTile_data()
    {
        QTest::addColumn<bool>("chooser");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whole");
        for (const QSize &size : {QSize(1024, 576), QSize(1334, 750), QSize(1920, 1080), QSize(2880, 1620)})
            for (bool landscape : {true, false})
                for (bool chooser : {false, true})
                    for (const auto &[name, whole] : {std::pair{"坐骑进阶丹", true}, std::pair{"坐骑进阶丹·传说级别", false}})
                        QTest::addRow("%s, %s %dx%d, %s", chooser ? "chooser" : "pack", landscape ? "landscape" : "portrait",
                                      size.width(), size.height(), whole ? "short" : "long")
                            << chooser << landscape << size << QString::fromUtf8(name) << whole;
    }
    void aLongNameStaysInsideItsTile()
    {
        QFETCH(bool, chooser);
        QFETCH(bool, landscape);
        QFETCH(QSize, size);
        QFETCH(QString, name);
        QFETCH(bool, whole);
        TestSupport::showRootView(landscape ? size : size.transposed());
        Fixed_Gift prop;
        prop.mid = "m1";
        prop.name = name;
        prop.amount = 10;
        // The tile is only borrowed: row or view owns it, and a run makes just one of the two.
        // Both owners are declared out here so that the tile lives until the end of the test.
        NVJHFixButton *tile = nullptr;
        std::unique_ptr<NVTimeLimitChildCell> row;
        std::unique_ptr<NVJHOptionalGiftView> view;
        if (chooser) {
            view = std::make_unique<NVJHOptionalGiftView>();
            view->setGiftArray({prop});
            tile = view->tiles().first();
        } else {
            row = std::make_unique<NVTimeLimitChildCell>(landscape);
            TLList pack;
            pack.gift_name = "礼包";
            pack.fixed_gift = {prop};
            row->binData(pack);
            tile = row->tiles().first();
        }
        // The parent's area is moved into the tile's coordinates by the negated position. A tile
        // at (60, 0) that is 65 high, in a strip 60 high, keeps its rows 0 to 59, and the name has
        // to lie within those.
        QRect shown = tile->rect();
        if (QWidget *strip = tile->parentWidget())
            shown &= QRect(-tile->pos(), strip->size());
        const QRect label = tile->name()->geometry();
        QVERIFY2(shown.contains(label), qPrintable(QString("name at %1..%2, tile shows to %3")
                                                       .arg(label.top()).arg(label.bottom()).arg(shown.bottom())));
        QCOMPARE(tile->name()->sizeThatFits(QSize(label.width(), 0)).height() <= label.height(), true);
        QCOMPARE(!tile->name()->isTruncated(), whole);
        TestSupport::resetRootView();
    }

    void theChooserLaysOutThreeAProw_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("count");
        QTest::newRow("landscape, seven") << true << 7;
        QTest::newRow("landscape, four") << true << 4;
        QTest::newRow("landscape, one") << true << 1;
        QTest::newRow("portrait, two") << false << 2;
        QTest::newRow("portrait, seven") << false << 7;
        QTest::newRow("landscape, none") << true << 0;
        QTest::newRow("portrait, none") << false << 0;
    }
    void theChooserLaysOutThreeAProw()
    {
        QFETCH(bool, landscape);
        QFETCH(int, count);
        TestSupport::showRootView(landscape ? QSize(1334, 750) : QSize(750, 1334));
        const auto s = landscape ? NVScaleLandscape : NVScalePortrait;
        auto *chooser = new NVJHOptionalGiftView;
        QList<Optional_Gift> props;
        for (int i = 0; i < count; ++i) {
            Optional_Gift p;
            p.mid = QString::number(i);
            // The props go in with state 3 and their tiles are expected at 2 below: the chooser
            // sets the state of what it shows.
            p.state = 3;
            props << p;
        }
        chooser->setGiftArray(props);
        int chosen = 0;
        chooser->chooseBlock = [&](const Optional_Gift &) { ++chosen; };
        chooser->show();
        const QList<NVJHFixButton *> tiles = chooser->tiles();
        QCOMPARE(tiles.size(), count);
        for (int i = 0; i < count; ++i) {
            // Tile 4 stands in column 1 of row 1, at (93, 75) units; tile 6 starts the third row
            // at (0, 150).
            QCOMPARE(tiles[i]->frame().topLeft(), QPointF(s(93 * (i % 3)), s(75 * (i / 3))));
            QCOMPARE(tiles[i]->model()->state, qint64(2));
        }
        // As high as the tiles reach; rows past the third are told by the scroll cue.
        const int rows = (count + 2) / 3;
        // The row count is rounded up: 7 tiles make 3 rows and a height of 75 * 2 + 65 = 215
        // units, as the space between rows is not added after the last one. With no tiles the
        // height is 0, not 65 - 75.
        QCOMPARE(chooser->scrollView()->contentSize().height(), rows > 0 ? s(75 * (rows - 1) + 65) : 0.0);
        QVERIFY(chooser->scrollView()->showsScrollIndicator());
        // A grid the box holds stands in the middle of the card, each way.
        if (count > 0 && chooser->scrollView()->contentSize().height() <= chooser->scrollView()->height()) {
            // An empty rectangle adds nothing to a union, so shown ends as the box round the
            // tiles, in the card's coordinates. The margin of 1.5 units leaves room for rounding.
            QRectF shown;
            for (NVJHFixButton *tile : tiles)
                shown |= QRectF(tile->mapTo(chooser->giftView(), QPoint()), tile->frame().size());
            const QPointF middle = QRectF(chooser->giftView()->rect()).center();
            QVERIFY2(std::abs(shown.center().x() - middle.x()) <= s(1.5) &&
                         std::abs(shown.center().y() - middle.y()) <= s(1.5),
                     qPrintable(QStringLiteral("%1,%2 against %3,%4")
                                    .arg(shown.center().x()).arg(shown.center().y()).arg(middle.x()).arg(middle.y())));
        }
        // Centred on the key window, the close button over its top right corner.
        QCOMPARE(chooser->giftView()->mapTo(Window::keyWindow(), chooser->giftView()->rect().center()),
                 Window::keyWindow()->rect().center());
        QCOMPARE(chooser->coverView()->dimAlpha(), 0.5);
        QCOMPARE(chooser->coverView()->blurStyle(), Cover::BlurStyle::Dark);
        QCOMPARE(chooser->coverView()->blurAlpha(), 0.5);
        // The cover's corner: a lone tile stands at its centre.
        TestSupport::tapAt(chooser->coverView()->mapTo(Screen::main().widget(), QPoint(4, 4)));
        tap(chooser->closeBtn());
        // The chooser and its cover are looked for only after events have run, as a dismissed view
        // may still be a child of the window until then.
        TestSupport::drainEvents();
        QCOMPARE(chosen, 0);
        QVERIFY(Window::keyWindow()->findChildren<NVJHOptionalGiftView *>().isEmpty());
        QVERIFY(Window::keyWindow()->findChildren<Cover *>().isEmpty());
        TestSupport::resetRootView();
    }

    void aPropIsChosenOnceHoweverOftenTapped()
    {
        TestSupport::showRootView(QSize(1334, 750));
        auto *chooser = new NVJHOptionalGiftView;
        Optional_Gift p;
        p.mid = "m1";
        chooser->setGiftArray({p});
        QStringList chosen;
        chooser->chooseBlock = [&](const Optional_Gift &prop) { chosen << prop.mid; };
        chooser->show();
        NVJHFixButton *tile = chooser->tiles().first();
        // Both calls come before events are drained, while the chooser is still there to take
        // them, as with a quick double tap. The second must change nothing: the first call has
        // already settled the choice.
        chooser->ClickFixView(tile);
        chooser->ClickFixView(tile);
        QCOMPARE(chosen, QStringList({"m1"}));
        TestSupport::drainEvents();
        QVERIFY(Window::keyWindow()->findChildren<NVJHOptionalGiftView *>().isEmpty());
        TestSupport::resetRootView();
    }

    void theCountdownReadsDaysToSecondsAndReloadsAtItsEnd()
    {
        QCOMPARE(NVTimeLimitList::countText(3661), QString("倒计时：1时1分1秒"));
        QCOMPARE(NVTimeLimitList::countText(86400), QString("倒计时：1天"));
        for (bool landscape : {true, false}) {
            GiftPane p(landscape);
            // 90061 is 86400 + 3600 + 60 + 1, so each part of the text reads 1. After one second
            // 90060 is left, and the seconds drop out because parts that are zero are not written.
            p.bind("2", info({kChoice}, "90061"));
            p.f.time.advance(0);
            auto *label = landscape ? static_cast<NVLimiltTimeGiftCell *>(p.pane())->countLabel()
                                    : static_cast<NVPorLimiltTimeGiftCell *>(p.pane())->countLabel();
            QCOMPARE(label->text(), QString("倒计时：1天1时1分1秒"));
            p.f.time.advance(1000);
            QCOMPARE(label->text(), QString("倒计时：1天1时1分"));
            QVERIFY(liveCountdowns().contains("2-timeLimit"));
            // The 90060 seconds left run out in one step. The pane then raises event 1 with its
            // menu id, and just once: kinds holds no second entry.
            p.f.time.advance(90060 * 1000);
            QCOMPARE(p.kinds(), QList<qint64>({1}));
            QCOMPARE(p.events.first().second.toString(), QString("2"));

            // A refresh time of one second or none starts nothing.
            p.bind("2", info({kChoice}, "1"));
            QVERIFY(!liveCountdowns().contains("2-timeLimit"));
        }
    }

    void theTextsAndTheEndedLineFollowTheList()
    {
        for (bool landscape : {true, false}) {
            GiftPane p(landscape);
            p.bind("2", info({}));
            QVERIFY(!p.pane()->nosetLabel()->isHidden());
            TableView *table = p.pane()->findChild<TableView *>();
            QVERIFY(table->isHidden());
            p.bind("2", info({kChoice, {"g8"}}));
            QVERIFY(p.pane()->nosetLabel()->isHidden());
            QVERIFY(!table->isHidden());
            QCOMPARE(p.rows<NVTimeLimitChildCell>().size(), 2);
            QCOMPARE(p.rows<NVTimeLimitChildCell>().at(0)->giftNameLabel()->text(), QString("礼包g7"));
            if (landscape) {
                auto *pane = static_cast<NVLimiltTimeGiftCell *>(p.pane());
                // The first rule text stands at the top in landscape and at the foot in portrait,
                // where the second rule text has a label of its own.
                QCOMPARE(pane->topTipLabel()->text(), QString("规则一2"));
                QCOMPARE(pane->titleLabel()->geometry().topLeft(), QPoint(qRound(p.s(30)), qRound(p.s(62))));
            } else {
                auto *pane = static_cast<NVPorLimiltTimeGiftCell *>(p.pane());
                QCOMPARE(pane->bottomTipLabel()->text(), QString("规则一2"));
                QCOMPARE(pane->ruleLabel()->text(), QString("规则二2"));
            }
            // Another menu's binding leaves the pane as it was.
            p.pane()->binDataWithEvent("7", NVMenuTable(), 0);
            // The pane goes by the menu id, so an empty table for "7" must neither clear its rows
            // nor bring up the ended line. Layout runs first, so that a reload still waiting would
            // show in the checks that follow.
            p.layout();
            QCOMPARE(p.rows<NVTimeLimitChildCell>().size(), 2);
            QVERIFY(p.pane()->nosetLabel()->isHidden());
        }
    }

    // Packs past the list's foot, where the panel's frame cuts the last one, show the cue.
    void packsPastTheFootShowThatTheListScrolls()
    {
        for (bool landscape : {true, false}) {
            for (int count : {1, 3, 6}) {
                GiftPane p(landscape);
                QList<Pack> packs;
                for (int i = 0; i < count; ++i)
                    packs << Pack{QString("g%1").arg(i), 1, 0, {"f1"}, {}};
                p.bind("2", info(packs));
                QVERIFY2(cueMatchesRows(p.pane()->findChild<TableView *>()),
                         qPrintable(QString("%1 packs, %2").arg(count).arg(landscape)));
            }
        }
    }

    // At the list's top the foot of its clip passes between packs, not through a pack's name:
    // each name shows whole or not at all.
    void aPackNameIsNotSlicedAtTheListsFoot()
    {
        GiftPane p(true);
        QList<Pack> packs;
        for (int i = 0; i < 6; ++i)
            packs << Pack{QString("g%1").arg(i), 1, 0, {"f1"}, {}};
        p.bind("2", info(packs));
        auto *list = p.pane()->findChild<TableView *>();
        list->layoutIfNeeded();
        const QRect clip = list->contentClipRect();
        int whole = 0;
        for (TableViewCell *cell : list->visibleCells()) {
            Label *name = static_cast<NVTimeLimitChildCell *>(cell)->giftNameLabel();
            const QRect shown(name->mapTo(list, QPoint(0, 0)), name->size());
            QVERIFY2(clip.contains(shown) || !clip.intersects(shown),
                     qPrintable(QString("name %1..%2, clip to %3").arg(shown.top()).arg(shown.bottom()).arg(clip.bottom())));
            whole += clip.contains(shown) ? 1 : 0;
        }
        // The count keeps the check above from passing on a list that shows no names at all: of
        // the six packs, two names have to be whole.
        QCOMPARE(whole, 2);
    }

    void aPackLaysOutItsSlots_data()
    {
        QTest::addColumn<bool>("landscape");
        // which is an index into the packs listed at the top of the test itself, so the rows here
        // and that list have to be changed together.
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("tiles");
        QTest::addColumn<QList<qint64>>("states");
        QTest::addColumn<bool>("plus");
        for (bool landscape : {true, false}) {
            const char *o = landscape ? "landscape" : "portrait";
            QTest::addRow("%s, two fixed and two to choose", o)
                << landscape << 0 << 4 << QList<qint64>{1, 1, 3, 3} << true;
            QTest::addRow("%s, all given", o) << landscape << 1 << 3 << QList<qint64>{1, 1, 1} << true;
            QTest::addRow("%s, no fixed prop", o) << landscape << 2 << 2 << QList<qint64>{3, 3} << false;
            // The plus sign follows the last fixed prop whatever comes after it.
            QTest::addRow("%s, fixed props alone", o) << landscape << 3 << 2 << QList<qint64>{1, 1} << true;
            // No more slots than the pool can fill, however many the service asks for.
            QTest::addRow("%s, a thousand to choose from two", o)
                << landscape << 4 << 3 << QList<qint64>{1, 3, 3} << true;
        }
    }
    void aPackLaysOutItsSlots()
    {
        QFETCH(bool, landscape);
        QFETCH(int, which);
        QFETCH(int, tiles);
        QFETCH(QList<qint64>, states);
        QFETCH(bool, plus);
        // In order: two given and two to choose; flag 0, where the optional props are given too;
        // no given prop; given props alone; and 1000 asked for from a pool of two, which is cut to
        // 2 slots and so makes 1 + 2 = 3 tiles.
        const QList<Pack> packs{kChoice, {"g8", 0, 0, {"f1"}, {"m1", "m2"}}, {"g9", 1, 2, {}, {"m1", "m2"}},
                                {"g6", 0, 0, {"f1", "f2"}, {}}, {"g5", 1, 1000, {"f1"}, {"m1", "m2"}}};
        GiftPane p(landscape);
        p.bind("2", info({packs.at(which)}));
        NVTimeLimitChildCell *row = p.rows<NVTimeLimitChildCell>().first();
        const QList<NVJHFixButton *> slotTiles = row->tiles();
        QCOMPARE(slotTiles.size(), tiles);
        QList<qint64> shown;
        for (NVJHFixButton *slot : slotTiles)
            shown << slot->model()->state;
        QCOMPARE(shown, states);
        QCOMPARE(row->addImage() != nullptr, plus);
        // This counts the fixed list alone. The pack at index 1 shows three given tiles but has
        // one fixed prop, so the plus sign still stands after tile 0, 21 units past its right edge
        // in landscape and 5 in portrait.
        const int fixed = int(packs.at(which).fixed.size());
        if (plus)
            QCOMPARE(row->addImage()->frame().left(), slotTiles[fixed - 1]->frame().right() + p.s(landscape ? 21 : 5));
        // The place of the first tile after the plus sign follows from the number of fixed props:
        // two of them put it at 55 + 56 * 2 = 167 units in landscape and at 20 + 45 * 2 = 110 in
        // portrait. Without a fixed prop there is no sign, and the slots start at the left edge.
        if (fixed == 0)
            QCOMPARE(slotTiles[0]->frame().left(), 0.0);
        else if (fixed < tiles)
            QCOMPARE(slotTiles[fixed]->frame().left(), p.s(landscape ? 55 + 56 * fixed : 20 + 45 * fixed));
        // The tag counts slots from 100 and leaves the fixed tiles out. The three packs picked
        // here have two slots, so the last tag is 101: for the first pack, 100 + 4 - 2 - 1.
        if (which == 0 || which == 2 || which == 4)
            QCOMPARE(slotTiles.last()->tag(), qint64(100 + tiles - fixed - 1));
    }

    // A pack is drawn on its own art in both forms: the portrait row's card, the landscape
    // row's band as wide as the list; either lies under the row's title, tiles and buy button
    // and holds the tiles and the button.
    void aPackIsACardInBothForms()
    {
        for (bool landscape : {true, false}) {
            GiftPane p(landscape);
            p.bind("2", info({kChoice}));
            NVTimeLimitChildCell *row = p.rows<NVTimeLimitChildCell>().first();
            ImageView *card = landscape ? row->bgLandView() : row->bgPorView();
            QVERIFY(card->isVisible());
            QVERIFY(!(landscape ? row->bgPorView() : row->bgLandView())->isVisible());
            // Qt paints sibling widgets in the order of the child list, so the card's lower index
            // puts it underneath the title's art.
            QVERIFY(row->children().indexOf(card) < row->children().indexOf(row->titleBgImage()));
            QCOMPARE(card->frame().top(), p.s(20));
            QVERIFY(card->frame().right() <= row->width() + 1);
            QVERIFY(card->frame().contains(row->buyBtn()->frame()));
            // Tile frames are in the coordinates of fixView, so they are moved by its corner
            // before they are held against the card.
            for (NVJHFixButton *tile : row->tiles())
                QVERIFY(card->frame().contains(tile->frame().translated(row->fixView()->frame().topLeft())));
        }
    }

    void picksFillTheSlotsAndGoIntoTheRemarks()
    {
        for (bool landscape : {true, false}) {
            GiftPane p(landscape);
            p.bind("2", info({kChoice}));
            // The row is looked up anew at each use: a pick or a binding may lay the table out
            // again, and a pointer kept from before could then be stale.
            auto row = [&] { return p.rows<NVTimeLimitChildCell>().first(); };

            // Not all slotTiles chosen: nothing is sent.
            tap(row()->buyBtn());
            QCOMPARE(StatusToast::props().last(), QString("请先选择自选道具"));
            QVERIFY(p.events.isEmpty());

            pick(row()->tiles()[2], "m1");
            p.layout();
            QCOMPARE(row()->tiles()[2]->model()->mid, QString("m1"));
            QCOMPARE(row()->tiles()[2]->model()->state, qint64(2));
            QCOMPARE(mids(row()->optionalArray()), QStringList({"m2", "m3"}));
            // Choosing the slot again puts its prop back in the pool (in the pack's order) and
            // only the new one counts.
            pick(row()->tiles()[2], "m3");
            p.layout();
            QCOMPARE(mids(row()->optionalArray()), QStringList({"m1", "m2"}));
            pick(row()->tiles()[3], "m2");
            p.layout();
            // The picks stand in slot order, not in the pack's: m3 sits in the first slot although
            // m2 comes before it in the pool. The remarks below depend on this order.
            QCOMPARE(mids(row()->chooseModelArray()), QStringList({"m3", "m2"}));

            tap(row()->buyBtn());
            QCOMPARE(p.kinds(), QList<qint64>({0}));
            const QVariantMap payload = p.events.first().second.toMap();
            // The good id comes first, then the picks, joined by bars; the fixed props f1 and f2
            // are not named.
            QCOMPARE(payload.value("remarks").toString(), QString("g7|m3|m2"));
            QCOMPARE(payload.value("good_id").toString(), QString("g7"));
            QCOMPARE(payload.value("money").toString(), QString("30"));
            QCOMPARE(payload.value("title").toString(), QString("礼包g7"));
            // The slotTiles keep their picks, so a second buy sends the same.
            tap(row()->buyBtn());
            QCOMPARE(p.events.last().second.toMap().value("remarks").toString(), QString("g7|m3|m2"));

            // A fresh menu reply starts with empty slotTiles.
            p.bind("2", info({kChoice}));
            // The same pack bound again under the same id still loses its picks. The turned
            // window, tested further down, is the case that has to keep them.
            QCOMPARE(row()->tiles()[2]->model()->state, qint64(3));
            QVERIFY(row()->chooseModelArray().isEmpty());
        }
    }

    void anEmptyPoolStopsEveryTileOfItsRow()
    {
        GiftPane p(true);
        p.bind("2", info({{"g9", 1, 2, {"f1"}, {"m1", "m2"}}}));
        auto row = [&] { return p.rows<NVTimeLimitChildCell>().first(); };
        pick(row()->tiles()[1], "m1");
        p.layout();
        pick(row()->tiles()[2], "m2");
        p.layout();
        // Tile 1 is filled, and its own prop does not count as spare. So once the pool is empty a
        // pick can no longer be exchanged, unlike in kChoice, whose pool keeps one prop when both
        // slots are filled.
        tap(row()->tiles()[1]);
        QCOMPARE(StatusToast::props().last(), QString("暂无多余的自选道具可选"));
        QVERIFY(!openChooser());
        // A given prop too: no tip.
        StatusToast::props().clear();
        // Tile 0 is a given prop, whose tap would otherwise show its float tip. The empty pool
        // comes first, so the toast appears here as well.
        tap(row()->tiles()[0]);
        QCOMPARE(StatusToast::props().last(), QString("暂无多余的自选道具可选"));
        QVERIFY(p.pane()->findChildren<NVFloatTipView *>().isEmpty());

        // Both slots filled: the pack is bought.
        tap(row()->buyBtn());
        QCOMPARE(p.kinds(), QList<qint64>({0}));
        QCOMPARE(p.events.first().second.toMap().value("remarks").toString(), QString("g9|m1|m2"));
    }

    void aPackAskingForMoreSlotsThanItsPoolCanBeBought()
    {
        GiftPane p(false);
        p.bind("2", info({{"g5", 1, 1000, {}, {"m1", "m2"}}}));
        auto row = [&] { return p.rows<NVTimeLimitChildCell>().first(); };
        // The 1000 asked for is cut to the pool's two, and the buy check has to count the cut
        // slots: held to 1000, the pack could never be bought.
        QCOMPARE(row()->tiles().size(), 2);
        pick(row()->tiles()[0], "m1");
        p.layout();
        pick(row()->tiles()[1], "m2");
        p.layout();
        tap(row()->buyBtn());
        QCOMPARE(p.kinds(), QList<qint64>({0}));
        QCOMPARE(p.events.first().second.toMap().value("remarks").toString(), QString("g5|m1|m2"));
    }

    void aBoughtPackTakesNoTaps()
    {
        GiftPane p(false);
        Pack bought = kChoice;
        // The slots of this pack are still open, so a live buy button would at least bring up the
        // tip to choose first. Neither an event nor a toast comes, which shows that the tap is
        // dropped before the slots are looked at.
        bought.isBuy = 1;
        p.bind("2", info({bought}));
        Button *buy = p.rows<NVTimeLimitChildCell>().first()->buyBtn();
        QCOMPARE(buy->currentTitle(), QString("已购买"));
        QCOMPARE(buy->currentBackgroundImage(), QString("NVFUNSDK.bundle/gifts/time_btn_disabled"));
        tap(buy);
        QVERIFY(p.events.isEmpty());
        QVERIFY(StatusToast::props().shown().isEmpty());
    }

    void theGiftWindowsShowThePaneAndOrderItsPacks_data() { windowCases(false); }
    void theGiftWindowsShowThePaneAndOrderItsPacks()
    {
        QFETCH(QString, group);
        QFETCH(bool, landscape);
        WindowFixture f;
        // 600 seconds give the pane a countdown that has to stop when the window closes. The pack
        // has its flag at 0, so nothing needs choosing and it can be ordered at once.
        NVPropsGiftWindow *window = openOn(f, group, landscape, "2", info({{"g8", 0, 0, {"f1"}, {"m1"}}}, "600"));
        QVERIFY(window);
        NVPropsPaneCell *pane = window->content()->currentCell();
        QVERIFY(landscape ? bool(dynamic_cast<NVLimiltTimeGiftCell *>(pane)) : bool(dynamic_cast<NVPorLimiltTimeGiftCell *>(pane)));
        const QString run = countdownIn(window, "2-timeLimit");
        QVERIFY(liveCountdowns().contains(run));
        TableView *table = pane->findChild<TableView *>();
        table->layoutIfNeeded();
        auto *row = static_cast<NVTimeLimitChildCell *>(table->visibleCells().first());

        // A prop's tip shows in the window the pane is in.
        tap(row->tiles().first());
        QCOMPARE(window->findChildren<NVFloatTipView *>().size(), 1);

        tap(row->buyBtn());
        // The order passes through the service before it reaches the core, so the test waits for
        // the core's list to fill. By then the request is there to be read as well.
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 1; }));
        const FakeRequest order = f.service.requestsTo("/neworder/index").first();
        QCOMPARE(order.formValue("menu_id"), QString("2"));
        QCOMPARE(order.formValue("good_id"), QString("g8"));
        QCOMPARE(order.formValue("remarks"), QString("g8"));
        const QJsonObject json = QJsonDocument::fromJson(f.core.orders.first().toUtf8()).object();
        QCOMPARE(json.value("good_name").toString(), QString("礼包g8"));
        QCOMPARE(json.value("money").toString(), QString("30"));

        window->dissmiss();
        // Closing is not immediate: the countdown is checked only once the list of open windows is
        // empty. The window pointer must not be used after this, and the panes are reset last,
        // when nothing shows them any more.
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows().isEmpty(); }));
        QVERIFY(!liveCountdowns().contains(run));
        NVPropsPanes::resetForTesting();
    }

    // More packs than the panel holds: the list stays inside the panel's art and scrolls there.
    void thePackListScrollsInsideThePanel_data() { windowCases(true); }
    void thePackListScrollsInsideThePanel()
    {
        QFETCH(QString, group);
        QFETCH(bool, landscape);
        WindowFixture f;
        QList<Pack> packs;
        for (const char *id : {"g1", "g2", "g3", "g4", "g5", "g6"})
            packs.append({id, 0, 0, {"f1"}, {}});
        NVPropsGiftWindow *window = openOn(f, group, landscape, "2", info(packs));
        QVERIFY(window);
        TableView *list = window->content()->currentCell()->findChild<TableView *>();
        list->layoutIfNeeded();
        // The list has to be longer than its view; otherwise nothing could scroll out of the panel
        // and the check below would prove nothing.
        QVERIFY(list->maximumContentOffset().y() > 0);
        const QString outside = scrollsOutside(list, panelInside(window), landscape ? qRound(NVScaleLandscape(8)) : 0);
        QVERIFY2(outside.isEmpty(), qPrintable(outside));
        window->dissmiss();
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows().isEmpty(); }));
        NVPropsPanes::resetForTesting();
    }

    // Where the packs scroll the panel's art is its plain plate: its corner ornaments stand clear
    // of the list's column, so no pack's name ribbon or tile runs over one, at every size.
    void thePacksScrollOverThePlainPlate_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QSize>("size");
        for (const QSize &size : {QSize(1024, 576), QSize(1334, 750), QSize(1920, 1080)}) {
            QTest::addRow("gift window, %dx%d", size.width(), size.height()) << "1" << size;
            QTest::addRow("super-discount window, %dx%d", size.width(), size.height()) << "3" << size;
        }
        QTest::addRow("gift window, portrait") << "1" << QSize(750, 1334);
        QTest::addRow("super-discount window, portrait") << "3" << QSize(750, 1334);
    }
    void thePacksScrollOverThePlainPlate()
    {
        QFETCH(QString, group);
        QFETCH(QSize, size);
        WindowFixture f;
        // The size is set before the window opens, and the form asked for is derived from it:
        // 750x1334 is not wider than it is high, so it opens in portrait.
        Screen::main().setSize(size);
        QList<Pack> packs;
        for (const char *id : {"g1", "g2", "g3", "g4"})
            packs.append({id, 0, 0, {"f1"}, {}});
        NVPropsGiftWindow *window = openOn(f, group, size.width() > size.height(), "2", info(packs));
        QVERIFY(window);
        TableView *list = window->content()->currentCell()->findChild<TableView *>();
        QVERIFY(list && list->isVisible());
        // The whole rectangle of the list is checked, not just the places where rows stand now, as
        // packs pass over the rest of it while scrolling.
        const QRect column(list->mapTo(window->window(), QPoint(0, 0)), list->size());
        const QString marked = artMarkedUnder(window, column);
        QVERIFY2(marked.isEmpty(), qPrintable(marked));
        window->dissmiss();
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows().isEmpty(); }));
        NVPropsPanes::resetForTesting();
    }

    // The desktop window turned (taller than wide, or back) with a pane open: the window turns
    // with it, its opener hearing no close, and its panes are drawn in the new form at the new
    // scale; the picks made so far stay, and a chooser opened before the turn (which keeps its
    // own form) still fills its slot.
    void aTurnedWindowTurnsItsPanesAndKeepsThePicks_data() { windowCases(true); }
    void aTurnedWindowTurnsItsPanesAndKeepsThePicks()
    {
        QFETCH(QString, group);
        QFETCH(bool, landscape);
        WindowFixture f;
        NVPropsGiftWindow *window = openOn(f, group, landscape, "2", info({kChoice, {"g8", 0, 0, {"f1", "f2"}, {"m4"}}}, "600"));
        QVERIFY(window);
        // window is captured by reference, so once it is set to the turned window the same lookup
        // searches there. Rows are found by good id, as the turn may replace the row objects. Null
        // means not there yet: the wait below calls this while the pane or its table may still be
        // missing.
        const auto rowOf = [&](const QString &goodId) -> NVTimeLimitChildCell * {
            NVPropsPaneCell *pane = window->content()->currentCell();
            TableView *table = pane ? pane->findChild<TableView *>() : nullptr;
            if (!table)
                return nullptr;
            table->layoutIfNeeded();
            for (TableViewCell *cell : table->visibleCells()) {
                auto *row = static_cast<NVTimeLimitChildCell *>(cell);
                if (row->listModel().good_id == goodId)
                    return row;
            }
            return nullptr;
        };
        QVERIFY(rowOf("g7"));
        pick(rowOf("g7")->tiles().at(2), "m1");
        QCOMPARE(mids(rowOf("g7")->chooseModelArray()), QStringList({"m1"}));
        // The second slot's chooser, left open over the window.
        tap(rowOf("g7")->tiles().at(3));
        // QPointer turns null when the chooser is deleted, so the check after the turn can tell a
        // chooser that lived on from one that was destroyed.
        QPointer<NVJHOptionalGiftView> chooser = openChooser();
        QVERIFY(chooser);
        // The count before the turn is the baseline: the turned window asks for its menu again,
        // and a higher count shows that the rows seen later come after that request.
        const int menus = f.count("/newmenu/index");

        const QSize turned = Screen::main().bounds().size().transposed();
        Screen::main().setSize(turned);
        f.time.advance(200);
        QVERIFY(TestSupport::waitFor([&] {
            const QList<NVPropsGiftWindow *> open = NVPropsGiftWindow::openWindows();
            if (f.count("/newmenu/index") <= menus || open.size() != 1 || open.first()->isLandscape() == landscape)
                return false;
            // The variable has to follow to the window that is open now, since the one held from
            // before the turn may have been replaced. The rows are looked up only after this.
            window = open.first();
            return rowOf("g7") && rowOf("g8");
        }));
        TestSupport::drainEvents();
        QVERIFY(f.closes.isEmpty());
        // landscape still names the form before the turn, so s uses its opposite. The chooser
        // keeps the form it was opened in and needs a scale of its own; both are worked out on the
        // turned screen.
        const auto s = [&](double x) { return !landscape ? NVScaleLandscape(x) : NVScalePortrait(x); };
        const auto chooserScale = [&](double x) { return landscape ? NVScaleLandscape(x) : NVScalePortrait(x); };
        QVERIFY(qAbs(window->width() - s(!landscape ? 667 : 375)) <= 1);

        const QRect panel = panelInside(window);
        QWidget *screen = window->window();
        const auto onScreen = [&](QWidget *view) { return QRect(view->mapTo(screen, QPoint(0, 0)), view->size()); };
        for (const QString goodId : {"g7", "g8"}) {
            NVTimeLimitChildCell *row = rowOf(goodId);
            QVERIFY2(row, qPrintable(goodId));
            QCOMPARE(row->isLandscape(), !landscape);
            // Whole tiles inside their row, in the window's form and scale.
            for (NVJHFixButton *tile : row->tiles()) {
                QVERIFY2(onScreen(row).contains(onScreen(tile)), qPrintable(goodId));
                QVERIFY(qAbs(tile->height() - s(65)) <= 1);
                QVERIFY(qAbs(tile->iconBg()->width() - s(!landscape ? 48 : 36)) <= 1);
            }
            QVERIFY2(panel.contains(onScreen(row->buyBtn())), qPrintable(goodId));
        }
        const auto labels = window->content()->currentCell()->findChildren<Label *>();
        for (Label *label : labels) {
            if (label->text().startsWith("倒计时"))
                QVERIFY2(panel.contains(onScreen(label)), qPrintable(label->text()));
        }

        // The pick made before the turn stays; the chooser, drawn at the new scale, fills its slot.
        QCOMPARE(mids(rowOf("g7")->chooseModelArray()), QStringList({"m1"}));
        QVERIFY(chooser && !chooser->isDismissed());
        QVERIFY(qAbs(chooser->width() - chooserScale(320)) <= 1);
        QVERIFY(chooser->tiles().size() == 2 && qAbs(chooser->tiles().first()->height() - chooserScale(65)) <= 1);
        for (NVJHFixButton *tile : chooser->tiles())
            if (tile->model()->mid == "m2")
                tap(tile);
        TestSupport::drainEvents();
        // The chooser was opened from a tile of the row before the turn, yet its pick lands in the
        // row that stands for the pack now, behind the pick made earlier.
        QCOMPARE(mids(rowOf("g7")->chooseModelArray()), QStringList({"m1", "m2"}));
        tap(rowOf("g7")->buyBtn());
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 1; }));
        QCOMPARE(f.service.requestsTo("/neworder/index").first().formValue("remarks"), QString("g7|m1|m2"));

        window->dissmiss();
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows().isEmpty(); }));
        // Screen::main() is shared by the tests of this program, so the size is put back to the
        // landscape one for those that do not set their own.
        Screen::main().setSize(QSize(1334, 750));
        NVPropsPanes::resetForTesting();
    }
};

H5HOST_TEST(TimeLimitTest)

#include "tst_timelimit.moc"
