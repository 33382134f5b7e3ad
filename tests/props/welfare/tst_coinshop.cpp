/*
 * Drives the shop with taps against a fake service and a clock that the test moves by hand. The
 * shop tests set the packs of a DayPane, bind it and reach the cells through rows(). The exchange
 * tests go on through openExchange(), tap the confirm button, advance the clock until the delayed
 * request goes out, and then wait for a toast, an event or the pop-up's deletion. The rule pop-up
 * and the recommended-game cell are made directly, without the pane. Toasts are shared by the
 * tests, so they are cleared after each one.
 */
#include "DayWelfareFixture.h"

#include "AnimatedImageView.h"
#include "Button.h"
#include "CollectionView.h"
#include "Cover.h"
#include "EdgeFade.h"
#include "Label.h"
#include "NVDayWelfareContent.h"
#include "NVFloatTipView.h"
#include "NVJHExchangeGiftView.h"
#include "NVJHPropsButton.h"
#include "NVJHShopGiftCoinCell.h"
#include "NVJHTurnTableGiftCell.h"
#include "NVJHVoucherRuleView.h"
#include "NVPropsStyle.h"
#include "NVRightViewCell.h"
#include "NVScale.h"
#include "NVVoucherRecommendCell.h"
#include "Screen.h"
#include "ScrollView.h"
#include "StatusToast.h"
#include "TableView.h"
#include "TestRegistry.h"
#include "ViewTree.h"
#include "Window.h"

#include <QJsonDocument>
#include <QTest>
#include <cmath>

namespace {

// The same data goes with a success and a refusal, so the code is what tells the pop-up which of
// the two it got.
FakeReply answer(const QString &code, const QString &msg)
{
    return FakeReply::json(QJsonDocument(QJsonObject{{"code", code}, {"msg", msg}, {"data", QJsonObject{{"coins", "10"}}}}));
}

// Counts the covers that lie directly on the key window: one while a pop-up is open, none once it
// has gone.
QList<Cover *> covers()
{
    return Window::keyWindow()->findChildren<Cover *>(Qt::FindDirectChildrenOnly);
}

// A QPointer turns null when its pop-up is deleted. One that is dismissed but not deleted yet
// counts as closed too, so a test cannot mistake it for an open one.
template <typename PopUp>
bool isOpen(const QPointer<PopUp> &popUp)
{
    return popUp && popUp->isVisible() && !popUp->isDismissed();
}

} // namespace

// The coin shop of the daily welfare pane: its rows, the exchange pop-up and what an
// exchange does, the rule pop-up and the recommended-game cell.
class CoinShopTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and data row. Some tests compare the whole list
    // of shown toasts, so one left over from an earlier test would fail them.
    void cleanup() { StatusToast::props().clear(); }

    void aPacksStatusGivesItsExchangeButton_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<qint64>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("art");
        for (bool landscape : {true, false}) {
            const char *o = landscape ? "landscape " : "portrait ";
            QTest::addRow("%sopen", o) << landscape << qint64(0) << "兑 换" << "time_btn_normal";
            QTest::addRow("%sexchanged", o) << landscape << qint64(1) << "已兑换" << "time_btn_disabled";
            // Status 2 pins the rule that 1 alone means exchanged: another value keeps the open
            // title and art, and its button still opens the pop-up.
            QTest::addRow("%sother", o) << landscape << qint64(2) << "兑 换" << "time_btn_normal";
        }
    }
    void aPacksStatusGivesItsExchangeButton()
    {
        QFETCH(bool, landscape);
        QFETCH(qint64, status);
        QFETCH(QString, title);
        QFETCH(QString, art);
        DayPane p(landscape);
        p.packs = QJsonArray{pack("7", status, "20", 2)};
        p.bind();
        NVJHShopGiftCoinCell *row = p.rows().value(0);
        QVERIFY(row);
        QCOMPARE(row->titleLabel()->text(), QString("礼包7"));
        QCOMPARE(row->getBtn()->currentTitle(), title);
        QCOMPARE(row->getBtn()->currentBackgroundImage(), "NVFUNSDK.bundle/gifts/" + art);
        const TextAttributes a = row->getBtn()->currentAttributedTitle().attributesAt(0);
        // The exchanged state differs in text colour as well as in art. The colour is read from
        // the attributed title, at its first character.
        QCOMPARE(a.color, status == 1 ? QColor(60, 47, 12) : QColor(Qt::white));
        QCOMPARE(a.font->pixelSize(), qRound(NVPropsStyle::scale(landscape, landscape ? 14 : 13)));
        QCOMPARE(row->getBtn()->geometry(), landscape ? p.frame(350, 35, 65, 26) : p.frame(248, 35, 45, 26));
        QCOMPARE(row->height(), int(NVPropsStyle::scale(landscape, 94)));

        NVJHExchangeGiftView *popUp = p.openExchange(0);
        // An exchanged pack's button opens nothing, so openExchange() returns null for status 1
        // and a pop-up for 0 and 2.
        QCOMPARE(bool(popUp), status != 1);
        if (popUp) {
            QCOMPARE(popUp->sureBtn()->currentTitle(), QString("20Novu币兑换"));
            // The layout makes the tiles; before it there may be no cell to ask for. Item 1 is the
            // second of the pack's two props, hence 道具2.
            popUp->collectionView()->layoutIfNeeded();
            QCOMPARE(popUp->collectionView()->numberOfItemsInSection(0), 2);
            auto *tile = static_cast<NVJHTurnTableGiftCell *>(popUp->collectionView()->cellForItemAt(IndexPath{0, 1}));
            QCOMPARE(tile->cellBtn()->model().name, QString("道具2"));
        }
    }

    void aRowLaysItsPropsOutInAScrollingStrip()
    {
        DayPane p(true);
        p.packs = QJsonArray{pack("7", 0, "20", 7), pack("8", 0, "20", 0)};
        p.bind();
        const QList<NVJHShopGiftCoinCell *> rows = p.rows();
        QList<NVJHPropsButton *> tiles = rows.at(0)->tiles();
        QCOMPARE(tiles.size(), 7);
        for (int i = 0; i < 7; ++i) {
            // Tiles are 50 wide and start 56 apart, which leaves gaps of 6: the third one starts
            // at 112 design units.
            QCOMPARE(tiles.at(i)->frame(), QRectF(NVScaleLandscape(56 * i), 0, NVScaleLandscape(50), NVScaleLandscape(65)));
            QCOMPARE(tiles.at(i)->model().name, QString("道具%1").arg(i + 1));
        }
        // The strip ends on its fifth whole tile; the rest scroll in, with the strip's cue.
        QCOMPARE(rows.at(0)->scrollView()->contentSize().width(), NVScaleLandscape(392 - 6));
        // Seven tiles take 7 * 56 - 6 = 386 units and the strip shows 5 * 56 - 6 = 274, so 112 are
        // left to scroll. One pixel of difference is allowed for rounding to whole pixels.
        QVERIFY(qAbs(rows.at(0)->scrollView()->width() - NVScaleLandscape(5 * 56 - 6)) <= 1);
        QVERIFY(rows.at(0)->scrollView()->maximumContentOffset().x() > 0);
        QVERIFY(rows.at(0)->scrollView()->showsScrollIndicator());
        // A pack without props: an empty strip, still exchangeable.
        QVERIFY(rows.at(1)->tiles().isEmpty());
        QCOMPARE(rows.at(1)->scrollView()->contentSize().width(), 0.0);
        // Row 1 is the pack without props. Its pop-up must open although there is nothing to list.
        QVERIFY(p.openExchange(1));
        // A reused row shows only its new pack's tiles.
        p.packs = QJsonArray{pack("9", 0, "20", 2)};
        // The same pane is bound again with one pack of two props. Tiles left from the seven-prop
        // row would raise the count above 2.
        p.bind();
        QCOMPARE(p.rows().at(0)->tiles().size(), 2);
    }

    // One or two props stand centred under the pack's title, not at the strip's left edge
    // with the row's middle empty up to the button.
    void aShortStripStandsUnderThePacksTitle()
    {
        for (bool landscape : {true, false}) {
            for (int count : {1, 2}) {
                DayPane p(landscape);
                p.packs = QJsonArray{pack("7", 0, "20", count)};
                p.bind();
                NVJHShopGiftCoinCell *row = p.rows().value(0);
                QVERIFY(row);
                const QList<NVJHPropsButton *> tiles = row->tiles();
                QCOMPARE(tiles.size(), count);
                // First and last tile together span the strip; with one prop both are the same
                // tile and the span is its own width.
                const QRect strip = tiles.first()->geometry().united(tiles.last()->geometry());
                // Tile and title have different parents, so both are mapped into the row before
                // their middles are compared.
                const QPoint left = tiles.first()->mapTo(row, QPoint(0, 0));
                const double centre = left.x() + strip.width() / 2.0;
                const double title = row->titleLabel()->mapTo(row, row->titleLabel()->rect().center()).x();
                QVERIFY2(qAbs(centre - title) <= 2, qPrintable(QString("%1 vs %2").arg(centre).arg(title)));
                // With nothing to scroll, the tiles stay where they were centred, and the next
                // check keeps their right end clear of the exchange button.
                QVERIFY(row->scrollView()->maximumContentOffset().x() <= 0);
                QVERIFY(left.x() + strip.width() <= row->getBtn()->mapTo(row, QPoint(0, 0)).x());
            }
        }
    }

    // Where the list cuts an offer, that offer's head fades into the slab, ending where the
    // rows are clipped (above the chevron); nothing fades with all shown, nor on the games tab.
    void theOffersFadeWhereTheListCutsThem()
    {
        for (bool landscape : {true, false}) {
            DayPane p(landscape);
            p.packs = QJsonArray{pack("7", 0, "20", 1), pack("8", 0, "20", 2), pack("9", 0, "20", 3), pack("10", 0, "20", 4)};
            p.bind();
            // rows() also switches to the shop tab. Without it the games tab would be showing,
            // where the fade is hidden.
            QVERIFY(p.rows().size() >= 2);
            NVDayWelfareContent *c = p.content();
            TableView *list = c->tableView();
            // The fade is a sibling of the list, not a part of its content, so it stays at the cut
            // while the rows scroll under it.
            auto *fade = list->parentWidget()->findChild<EdgeFade *>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(fade);
            QVERIFY(fade->isVisibleTo(list->parentWidget()));
            // Rows are clipped above the list's lower edge by the bottom clip inset, so the fade
            // has to end there and not at the edge itself.
            const int cut = list->geometry().bottom() - qRound(list->contentClipInsets().bottom);
            QCOMPARE(fade->geometry().bottom(), cut);
            // The fade must start below the first row, 94 units high, so that an offer shown whole
            // is not dimmed. The 2 pixels allow for rounding.
            QVERIFY(fade->geometry().top() > list->geometry().top() + qRound(NVPropsStyle::scale(landscape, 94)) - 2);
            // At the greatest offset no offer is cut any more, so the fade goes; back at the top
            // it returns.
            list->setContentOffset(list->maximumContentOffset());
            QVERIFY(!fade->isVisibleTo(list->parentWidget()));
            list->setContentOffset(QPointF());
            QVERIFY(fade->isVisibleTo(list->parentWidget()));
            c->recordBtnClick(c->recordBtn());
            QVERIFY(!fade->isVisibleTo(list->parentWidget()));

            p.packs = QJsonArray{pack("7", 0, "20", 1)};
            p.bind();
            // Goes back to the shop tab, left above for the games. Otherwise the fade would be
            // hidden because of the tab, and the check would say nothing about a single pack that
            // fits.
            p.rows();
            QVERIFY(!fade->isVisibleTo(list->parentWidget()));
        }
    }

    void aTappedTileShowsItsTipInsideThePane()
    {
        DayPane p(true);
        QJsonObject longPack = pack("7", 0, "20", 3);
        // QJson values are copies: the changed item must be put back into the array and the array
        // back into the pack, or the long text is lost.
        QJsonArray items = longPack["items"].toArray();
        QJsonObject third = items.at(2).toObject();
        third["desc"] = QString("打开后随机获得一件紫色以上品质的装备。").repeated(6);
        items[2] = third;
        longPack["items"] = items;
        p.packs = QJsonArray{longPack};
        p.bind();
        NVJHPropsButton *tile = p.rows().at(0)->tiles().at(2);
        // Two taps on the same tile must leave one tip, not two on top of each other.
        tap(tile);
        tap(tile);
        const QList<NVFloatTipView *> tips = ViewTree::subviewsOfClass<NVFloatTipView>(p.pane());
        QCOMPARE(tips.size(), 1);
        QCOMPARE(tips.first()->titleLabel()->text(), QString("道具3 * 3"));
        // A tall tip beside a row low in the pane is held up to end above the panel's frame.
        const double foot = NVScaleLandscape(NVRightViewCell::InsideBottom);
        // Proves first that the tip would pass the foot if it began at the tile's top. Without
        // this a short tip would make the next check meaningless.
        QVERIFY(tile->mapTo(p.pane(), QPoint()).y() + tips.first()->height() > foot);
        QVERIFY(std::abs(tips.first()->frame().bottom() - foot) < 1);
        // The tip starts 55 units right of the tile's left edge, just past the tile's width of 50.
        QCOMPARE(tips.first()->frame().x(),
                 tile->mapTo(p.pane(), QPoint()).x() + NVScaleLandscape(55));
    }

    void aBurstOfConfirmsSendsOneExchange()
    {
        DayPane p(true);
        p.f.service.route("/shop/exchange", answer("200", "兑换成功"));
        p.bind();
        QPointer<NVJHExchangeGiftView> popUp = p.openExchange(0);
        QVERIFY(popUp);
        // Taps fall at 0, 400 and 800 ms and the clock stops at 1200. Nothing has been sent by
        // then, although the first tap is more than a second old, so a new tap starts the wait
        // afresh.
        for (int i = 0; i < 3; ++i) {
            tap(popUp->sureBtn());
            p.f.time.advance(400);
        }
        QCOMPARE(p.f.count("/shop/exchange"), 0);
        // Now at 1800 ms, one second after the last tap, the single request goes out.
        p.f.time.advance(600);
        QVERIFY(TestSupport::waitFor([&] { return !p.events.isEmpty(); }));
        QCOMPARE(p.f.count("/shop/exchange"), 1);
        const FakeRequest exchange = p.f.service.requestsTo("/shop/exchange").first();
        QCOMPARE(exchange.formValue("menu_id"), QString("97"));
        QCOMPARE(exchange.formValue("good_id"), QString("7"));
        QCOMPARE(exchange.formValue("remarks"), QString("1"));
        // Success: closed, told, and menu 9 reloaded.
        QCOMPARE(StatusToast::props().shown(), QStringList({"兑换成功"}));
        QCOMPARE(p.kinds(), QList<qint64>({1}));
        QCOMPARE(p.events.first().second.toString(), QString("9"));
        // The pop-up is deleted some time after the success, so the test waits for the pointer to
        // turn null before it looks for covers.
        QVERIFY(TestSupport::waitFor([&] { return !popUp; }));
        QVERIFY(covers().isEmpty());
    }

    void confirmsASecondApartWaitForTheUnansweredExchange()
    {
        DayPane p(false);
        // The refusal is held back by the service until releaseHeld(), which keeps the first
        // exchange unanswered while the second confirm is made.
        p.f.service.route("/shop/exchange", FakeReply::held(answer("400", "Novu币不足")));
        p.bind();
        QPointer<NVJHExchangeGiftView> popUp = p.openExchange(0);
        tap(popUp->sureBtn());
        p.f.time.advance(1000);
        QVERIFY(TestSupport::waitFor([&] { return p.f.service.heldCount() == 1; }));
        // This confirm gets its full second, so the delay does not stop it; the exchange still on
        // its way does.
        tap(popUp->sureBtn());
        p.f.time.advance(1000);
        TestSupport::drainEvents();
        QCOMPARE(p.f.count("/shop/exchange"), 1);
        // A refusal is told and leaves the pop-up open for another try.
        p.f.service.releaseHeld();
        QVERIFY(TestSupport::waitFor([&] { return StatusToast::props().shown().contains("Novu币不足"); }));
        TestSupport::drainEvents();
        QVERIFY(isOpen(popUp));
        QVERIFY(p.events.isEmpty());
        // Applies to the next request. The count of 2 at the end is the refused exchange and this
        // one, so a refusal has to free the button again.
        p.f.service.route("/shop/exchange", answer("200", "兑换成功"));
        tap(popUp->sureBtn());
        p.f.time.advance(1000);
        QVERIFY(TestSupport::waitFor([&] { return !p.events.isEmpty(); }));
        QCOMPARE(p.f.count("/shop/exchange"), 2);
    }

    void onlyTheCloseButtonClosesThePopUpAndItCallsOffTheExchange()
    {
        DayPane p(true);
        p.f.service.route("/shop/exchange", answer("200", "兑换成功"));
        p.bind();
        QPointer<NVJHExchangeGiftView> popUp = p.openExchange(0);
        QCOMPARE(covers().size(), 1);
        tap(covers().first());
        TestSupport::drainEvents();
        QVERIFY(isOpen(popUp));
        // The cover keeps the pane's buttons out of reach.
        tap(p.rows().at(0)->getBtn());
        // Still the one pop-up from before: the tap on the row's button did not reach it.
        QCOMPARE(Window::keyWindow()->findChildren<NVJHExchangeGiftView *>().size(), 1);

        // The close comes while the confirm is still waiting out its delay. Two seconds on, well
        // past that delay, no request may have gone out.
        tap(popUp->sureBtn());
        tap(popUp->closeBtn());
        p.f.time.advance(2000);
        QVERIFY(TestSupport::waitFor([&] { return !popUp; }));
        TestSupport::drainEvents();
        QCOMPARE(p.f.count("/shop/exchange"), 0);
        QVERIFY(covers().isEmpty());
        QVERIFY(p.events.isEmpty());
    }

    void theRulePopUpShowsThreeLinesAndClosesFromEitherButton()
    {
        // Runs once for each button, with a fresh window fixture so that nothing of the first
        // pop-up is left for the second.
        for (bool viaSure : {false, true}) {
            WindowFixture f;
            QPointer<NVJHVoucherRuleView> rules = new NVJHVoucherRuleView;
            rules->show();
            const QStringList lines = rules->content()->text().split('\n');
            QCOMPARE(lines.size(), 3);
            QVERIFY(lines.at(0).startsWith("1、每个账号都能兑换Novu币"));
            // The numbers line up at the margin.
            QVERIFY(lines.at(1).startsWith("2、"));
            QVERIFY(lines.at(2).startsWith("3、"));
            QCOMPARE(rules->sureBtn()->currentTitle(), QString("确 定"));
            QCOMPARE(rules->frame().size(), QSizeF(NVScaleLandscape(360), NVScaleLandscape(286)));
            QCOMPARE(rules->frame().center(), QRectF(Window::keyWindow()->rect()).center());
            QCOMPARE(covers().size(), 1);
            QCOMPARE(covers().first()->dimAlpha(), 0.3);
            // A tap beside the pop-up must not close it; the two buttons are the ways out that
            // this test allows.
            tap(covers().first());
            TestSupport::drainEvents();
            QVERIFY(isOpen(rules));
            tap(viaSure ? rules->sureBtn() : rules->closeBtn());
            QVERIFY(TestSupport::waitFor([&] { return !rules; }));
            QVERIFY(covers().isEmpty());
        }
    }

    void aRecommendedGameShowsItsIconAndName_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("animated");
        QTest::newRow("gif") << "http://127.0.0.1:1/g/a.gif" << true;
        QTest::newRow("png") << "http://127.0.0.1:1/g/a.png" << false;
        // The animated view is expected although the file is a png: the letters gif anywhere in
        // the address are enough, not just as its ending.
        QTest::newRow("gif in a folder name") << "http://127.0.0.1:1/gifs/a.png" << true;
    }
    void aRecommendedGameShowsItsIconAndName()
    {
        QFETCH(QString, icon);
        QFETCH(bool, animated);
        for (bool landscape : {true, false}) {
            Screen::main().setSize(landscape ? QSize(1334, 750) : QSize(750, 1334));
            NVVoucherRecommendCell cell(landscape);
            NVJHVoucherListModel game;
            game.game_name = "一个名字很长很长很长很长很长很长的游戏";
            game.game_bigico = icon;
            cell.binModel(game);
            // Exactly one of the two image views is shown, and that one must have been given the
            // address.
            QCOMPARE(cell.icon()->isHidden(), !animated);
            QCOMPARE(cell.iconImge()->isHidden(), animated);
            ImageView *shown = animated ? static_cast<ImageView *>(cell.icon()) : cell.iconImge();
            QCOMPARE(shown->imageURL(), QUrl(icon));
            // The name wraps within 80 units and the label grows to the wrapped height and 5 points.
            const auto s = [&](double x) { return NVPropsStyle::scale(landscape, x); };
            Label *name = cell.nameLabel();
            QCOMPARE(name->frame().topLeft(), QPointF(s(5), s(70)));
            QCOMPARE(name->width(), int(s(80)));
            // The height at the label's own width is compared with the height when no width is
            // given. The first being greater proves that the long name really wraps, which the
            // next check relies on.
            const int wrapped = name->sizeThatFits(QSize(name->width(), 0)).height();
            QVERIFY(wrapped > name->sizeThatFits(QSize(0, 0)).height());
            QCOMPARE(name->height(), wrapped + int(s(5)));
        }
    }
};

H5HOST_TEST(CoinShopTest)

#include "tst_coinshop.moc"
