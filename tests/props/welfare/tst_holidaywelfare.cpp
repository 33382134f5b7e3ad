#include "WelfarePaneFixture.h"

#include "Button.h"
#include "CollectionView.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "TextBlock.h"
#include "NVFloatTipView.h"
#include "NVHolidayChildCell.h"
#include "NVHolidayWelfareCell.h"
#include "NVJHPorPropsGiftsView.h"
#include "NVJHPropsButton.h"
#include "NVPorHolidayWelfareCell.h"
#include "NVPropsGiftWindow.h"
#include "NVRightViewCell.h"
#include "NVScale.h"
#include "Screen.h"
#include "ScrollView.h"
#include "StatusToast.h"
#include "TestRegistry.h"
#include "Window.h"

#include <QFontMetricsF>
#include <QPointer>
#include <QtMath>
#include <QTest>
#include <algorithm>

namespace {

QJsonObject pack(const QString &id, qint64 open, qint64 get, int items = 2, const QString &title = "充值30元")
{
    QJsonArray props;
    for (int i = 0; i < items; ++i)
        props.append(propItem(QString("道具%1").arg(i + 1), i + 1));
    return QJsonObject{{"id", id},       {"title", title}, {"total_money", "30"},
                       {"is_open", open}, {"is_get", get},  {"items", props}};
}

QJsonObject holidayMenu(const QJsonArray &packs)
{
    QJsonObject data = menuData("10");
    data.insert("title", "节日福利");
    data.insert("menu_info", QJsonObject{{"list", QJsonObject{{"id", "1001"},
                                                               {"title", "冬至狂欢"},
                                                               {"contents", "充值即送限定好礼"},
                                                               {"start_time", "2026-12-13"},
                                                               {"end_time", "2026-12-20"},
                                                               {"prop_list", packs}}}});
    return data;
}

// The pack cells on screen, in order.
QList<NVHolidayChildCell *> packs(NVPropsPaneCell *pane)
{
    CollectionView *grid = pane->findChild<NVHolidayWelfare *>()->collectionView();
    grid->layoutIfNeeded();
    QList<CollectionViewCell *> cells = grid->visibleCells();
    std::sort(cells.begin(), cells.end(), [](CollectionViewCell *a, CollectionViewCell *b) { return a->indexPath() < b->indexPath(); });
    QList<NVHolidayChildCell *> result;
    for (CollectionViewCell *cell : cells)
        result << static_cast<NVHolidayChildCell *>(cell);
    return result;
}

} // namespace

class HolidayWelfareTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { StatusToast::props().clear(); }

    void theActivityAndItsPacksFollowTheRecord()
    {
        for (bool landscape : {true, false}) {
            WelfarePane p(landscape);
            p.bind("10", holidayMenu({pack("11", 1, 0), pack("12", 0, 0), pack("13", 1, 1)}));
            NVHolidayWelfare *w = p.pane()->findChild<NVHolidayWelfare *>();
            QVERIFY(w);
            QCOMPARE(bool(qobject_cast<NVHolidayWelfareCell *>(p.pane())), landscape);
            QVERIFY(p.pane()->nosetLabel()->isHidden());
            QCOMPARE(w->themeLabel()->text(), QString("冬至狂欢"));
            QCOMPARE(w->subtitleLabel()->text(), QString("充值即送限定好礼"));
            QCOMPARE(w->timeLabel()->text().remove(QChar(0x200B)), QString("活动时间 2026-12-13-2026-12-20"));
            // The period wraps in portrait between its start and its end, not inside a date,
            // and the dash stays with the start: a line led by a dash reads as a negative date.
            const TextBlock period(w->timeLabel()->attributedText(), w->timeLabel()->font(), w->timeLabel()->width(),
                                   w->timeLabel()->numberOfLines());
            QCOMPARE(period.lineTexts().size(), landscape ? 1 : 2);
            if (!landscape) {
                QCOMPARE(period.lineTexts().first().remove(QChar(0x200B)).trimmed(), QString("活动时间 2026-12-13-"));
                QCOMPARE(period.lineTexts().last().remove(QChar(0x200B)), QString("2026-12-20"));
            }
            // The lead rule before the subtitle shows only where the indent gives it room
            // (the landscape pane); in portrait's narrow indent it would read as an arrow.
            QCOMPARE(!w->subtitleMark()->isHidden(), landscape);
            QCOMPARE(w->themeLabel()->font().pixelSize(), qRound(p.s(landscape ? 20 : 18)));
            // One size for both lines; the theme leads by its heavier cut.
            QCOMPARE(w->subtitleLabel()->font().pixelSize(), w->themeLabel()->font().pixelSize());
            QVERIFY(w->themeLabel()->font().weight() > w->subtitleLabel()->font().weight());
            // Landscape: the period's line stands on the banner's axis, under its title, though
            // its box starts at the pane's edge and the banner 10 units in.
            if (auto *l = qobject_cast<NVHolidayWelfareCell *>(p.pane())) {
                QImage drawn(w->timeLabel()->size(), QImage::Format_ARGB32_Premultiplied);
                drawn.fill(Qt::transparent);
                w->timeLabel()->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
                int left = drawn.width(), right = -1;
                for (int y = 0; y < drawn.height(); ++y)
                    for (int x = 0; x < drawn.width(); ++x)
                        if (qAlpha(drawn.pixel(x, y)) > 0) {
                            left = std::min(left, x);
                            right = std::max(right, x);
                        }
                QVERIFY(right > left);
                const double ink = w->timeLabel()->x() + (left + right + 1) / 2.0;
                const double axis = l->topBg()->geometry().left() + l->topBg()->width() / 2.0;
                QVERIFY2(std::abs(ink - axis) <= p.s(1), qPrintable(QString("%1 against %2").arg(ink).arg(axis)));
            }
            // Landscape: the period's line keeps clear air above the plate's border.
            if (landscape) {
                const int periodFoot = w->timeLabel()->y() + QFontMetrics(w->timeLabel()->font()).height();
                QVERIFY2(w->contentBg()->y() - periodFoot >= p.s(4), qPrintable(QString::number(w->contentBg()->y() - periodFoot)));
            }
            // Landscape: the plate ends a margin above the panel's frame, its cards inside it
            // and the right decoration above it.
            QCOMPARE(w->contentBg()->geometry(), landscape ? p.frame(15, 140, 474, NVRightViewCell::InsideBottom - 140 - 5) : p.frame(25, 160, 320, 305));
            if (landscape) {
                QVERIFY(w->rightBg()->geometry().bottom() < w->contentBg()->geometry().top());
                QVERIFY(NVHolidayChildCell::designHeight(true) < NVRightViewCell::InsideBottom - 140 - 5);
            }
            // The grid keeps inside the border its plate's art draws (3 of the art's 474 by 227
            // in from its edge). Its foot cuts no text of a pack: in landscape a row stands
            // whole in it, in portrait it passes the second row below its threshold line (to 86)
            // and above its tiles (from 99).
            const QRect grid = w->collectionView()->geometry(), plate = w->contentBg()->rect();
            QVERIFY(grid.left() >= plate.width() * 3 / 474 && grid.right() <= plate.width() - plate.width() * 3 / 474);
            QVERIFY(grid.top() >= plate.height() * 3 / 227 && grid.bottom() <= plate.height() - plate.height() * 3 / 227);
            const double row = p.s(NVHolidayChildCell::designHeight(landscape));
            if (landscape)
                QVERIFY(grid.height() >= row);
            else
                QVERIFY(grid.height() - row >= p.s(86) && grid.height() - row <= p.s(99));
            // Three packs a row in landscape, two in portrait.
            const QList<NVHolidayChildCell *> shown = packs(p.pane());
            QCOMPARE(shown.size(), 3);
            QCOMPARE(shown[1]->y(), shown[0]->y());
            QCOMPARE(shown[2]->y() > shown[0]->y(), !landscape);
            QCOMPARE(shown[0]->ruleLabel()->text(), QString("累计充值30元"));
            QCOMPARE(shown[0]->titleLabel()->text(), QString("充\n值\n3\n0\n元"));
            if (auto *l = qobject_cast<NVHolidayWelfareCell *>(p.pane())) {
                QCOMPARE(l->holidayLabel()->attributedText().string(), QString("节日福利"));
                QCOMPARE(l->topTipLabel()->text(), QString("规则一10"));
                QVERIFY(l->titleLeftLine()->isHidden());
                QVERIFY(!l->topBg()->isHidden());
            } else {
                auto *pane = qobject_cast<NVPorHolidayWelfareCell *>(p.pane());
                QCOMPARE(pane->titleLabel()->text(), QString("节日福利"));
                QCOMPARE(pane->bottomTipLabel()->attributedText().string(), QString("规则一10"));
            }
        }
    }

    // The banner's title is sized in points, which keep their proportion to the ribbon at every
    // window size, and stands on the ribbon's band.
    void theBannerTitleIsPatternedOutlinedAndShadowed()
    {
        for (const QSize &screen : {QSize(1334, 750), QSize(1024, 576)}) {
            WelfarePane p(true, screen);
            p.bind("10", holidayMenu({pack("11", 1, 0)}));
            const AttributedText title = qobject_cast<NVHolidayWelfareCell *>(p.pane())->holidayLabel()->attributedText();
            QCOMPARE(title.ranges().size(), 1);
            QCOMPARE(title.ranges()[0].length, title.string().size());
            const TextAttributes a = title.attributesAt(0);
            QVERIFY(a.font);
            QCOMPARE(a.font->pixelSize(), qRound(NVScaleLandscape(20)));
            QCOMPARE(a.font->families(), Font::named("YouSheBiaoTiHei", 20).families());
            QCOMPARE(a.patternImage, std::optional<QString>("NVFUNSDK.bundle/gifts/fontchange"));
            QCOMPARE(a.shadow, std::optional<TextShadow>(TextShadow{QColor(147, 104, 51),
                                                                    QPointF(0, NVScaleLandscape(2)), NVScaleLandscape(2)}));
            // The glyphs with their shadow stand in the ribbon's band (9.5 to 32.5 of its art's 35),
            // clear of both its edges, with no more than a unit's difference between the room above and below them.
            Label *label = qobject_cast<NVHolidayWelfareCell *>(p.pane())->holidayLabel();
            QVERIFY(label->height() >= a.font->pixelSize());
            // The label's box beside the title is plain: whatever differs from its corner is ink.
            const QImage ink = label->grab().toImage();
            const QColor plain = ink.pixelColor(0, 0);
            int top = -1, bottom = -1;
            for (int y = 0; y < ink.height(); ++y) {
                for (int x = 0; x < ink.width(); ++x) {
                    const QColor c = ink.pixelColor(x, y);
                    if (std::abs(c.red() - plain.red()) + std::abs(c.green() - plain.green()) + std::abs(c.blue() - plain.blue()) > 60) {
                        top = top < 0 ? y : top;
                        bottom = y;
                        break;
                    }
                }
            }
            QVERIFY(top >= 0);
            const double above = label->y() + top - NVScaleLandscape(9.5);
            const double below = NVScaleLandscape(32.5) - (label->y() + bottom + 1);
            QVERIFY2(above > 0 && below > 0 && std::abs(above - below) <= NVScaleLandscape(1.5),
                     qPrintable(QString("%1 px above the glyphs, %2 below (%3 %4 of %5)").arg(above).arg(below).arg(top).arg(bottom).arg(ink.height())));
            QCOMPARE(a.strokeWidth, std::optional<double>(-2));
            QCOMPARE(a.strokeColor, std::optional<QColor>(QColor(191, 94, 29)));
        }
    }

    // At every window size: landscape packs stand whole in the grid, which ends at the panel's
    // frame; portrait packs two a row, as the grid was drawn for.
    void packsStandWholeInTheGridAtEverySize_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSize>("screen");
        for (const QSize &size : {QSize(1334, 750), QSize(1024, 576), QSize(1920, 1080)}) {
            QTest::addRow("landscape %dx%d", size.width(), size.height()) << true << size;
            QTest::addRow("portrait %dx%d", size.width(), size.height()) << false << size.transposed();
        }
    }
    void packsStandWholeInTheGridAtEverySize()
    {
        QFETCH(bool, landscape);
        QFETCH(QSize, screen);
        WelfarePane p(landscape, screen);
        p.bind("10", holidayMenu({pack("11", 1, 0), pack("12", 0, 0), pack("13", 1, 1), pack("14", 0, 0)}));
        NVHolidayWelfare *w = p.pane()->findChild<NVHolidayWelfare *>();
        const QList<NVHolidayChildCell *> shown = packs(p.pane());
        // In landscape the fourth pack's row starts below the grid's foot: not a pixel of it shows.
        QCOMPARE(shown.size(), landscape ? 3 : 4);
        QCOMPARE(shown[1]->y(), shown[0]->y());
        if (landscape) {
            QVERIFY(w->contentBg()->geometry().bottom() <= p.frame(0, 0, 0, NVRightViewCell::InsideBottom).bottom());
            for (NVHolidayChildCell *cell : shown) {
                QVERIFY(cell->height() <= w->collectionView()->height());
                QVERIFY(cell->getBtn()->geometry().bottom() < cell->contentBg()->height());
            }
        } else {
            QVERIFY(shown[2]->y() > shown[0]->y());
        }
    }

    // The headline lines (theme and subtitle) run across the corner art on either side: no shape
    // of that art lies under their glyphs, with the activity's usual texts, at every size.
    void theHeadlineGlyphsStandClearOfTheCornerArt_data() { packsStandWholeInTheGridAtEverySize_data(); }
    void theHeadlineGlyphsStandClearOfTheCornerArt()
    {
        QFETCH(bool, landscape);
        QFETCH(QSize, screen);
        WelfarePane p(landscape, screen);
        QJsonObject menu = holidayMenu({pack("11", 1, 0)});
        QJsonObject info = menu.value("menu_info").toObject();
        QJsonObject list = info.value("list").toObject();
        list.insert("contents", "冬至佳节，充值即送限定好礼！");
        info.insert("list", list);
        menu.insert("menu_info", info);
        p.bind("10", menu);
        NVHolidayWelfare *w = p.pane()->findChild<NVHolidayWelfare *>();
        for (Label *line : {w->themeLabel(), w->subtitleLabel()}) {
            QVERIFY(line->isVisible());
            const int inked = qCeil(QFontMetricsF(line->font()).horizontalAdvance(line->text()));
            const QRect glyphs(line->geometry().topLeft(), QSize(std::min(inked, line->width()), line->height()));
            for (ImageView *corner : {w->leftBg(), w->rightBg(), w->festoon()}) {
                if (!corner)
                    continue;
                const QRect under = glyphs.intersected(corner->geometry()).translated(-corner->geometry().topLeft());
                const QImage art = artOf(corner);
                for (int y = under.top(); y <= under.bottom(); ++y)
                    for (int x = under.left(); x <= under.right(); ++x)
                        QVERIFY2(qAlpha(art.pixel(x, y)) == 0,
                                 qPrintable(QString("%1 has ink at (%2, %3) under \"%4\"")
                                                .arg(corner->imageName(), QString::number(x), QString::number(y),
                                                     line->text())));
            }
        }
    }

    void aPackShowsItsStateTilesAndTitle_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<qint64>("open");
        QTest::addColumn<qint64>("get");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("enabled");
        for (bool landscape : {true, false}) {
            const char *o = landscape ? "landscape " : "portrait ";
            QTest::addRow("%sunlocked", o) << landscape << qint64(1) << qint64(0) << "领 取" << true;
            QTest::addRow("%sclaimed", o) << landscape << qint64(1) << qint64(1) << "已领取" << false;
            QTest::addRow("%slocked", o) << landscape << qint64(0) << qint64(0) << "领 取" << false;
        }
    }
    void aPackShowsItsStateTilesAndTitle()
    {
        QFETCH(bool, landscape);
        QFETCH(qint64, open);
        QFETCH(qint64, get);
        QFETCH(QString, title);
        QFETCH(bool, enabled);
        WelfarePane p(landscape);
        p.bind("10", holidayMenu({pack("11", open, get)}));
        NVHolidayChildCell *cell = packs(p.pane()).value(0);
        QVERIFY(cell);
        Button *button = cell->getBtn();
        QCOMPARE(button->currentTitle(), title);
        QCOMPARE(button->isUserInteractionEnabled(), enabled);
        QCOMPARE(button->currentBackgroundImage(), enabled ? QString("NVFUNSDK.bundle/gifts/time_btn_normal")
                                                           : QString("NVFUNSDK.bundle/gifts/time_btn_disabled"));
        const TextAttributes a = button->currentAttributedTitle().attributesAt(0);
        QCOMPARE(a.color, enabled ? QColor(Qt::white) : QColor(60, 47, 12));
        QCOMPARE(a.strokeColor.has_value(), enabled);
        QCOMPARE(a.font->pixelSize(), qRound(p.s(landscape ? 14 : 13)));
        QCOMPARE(button->geometry(), p.frame(42, NVHolidayChildCell::designHeight(landscape) - 35, 70, 25));
        // A locked pack's grey button carries a padlock before its title, which a claimed one's
        // does not: the two read apart. Padlock and title stand inside the capsule's ends.
        const bool locked = open != 1;
        QCOMPARE(button->currentImage(), locked ? QString("NVFUNSDK.bundle/gifts/holiday_lock") : QString());
        if (locked) {
            const QRectF lock = button->imageRect();
            const QRectF text = button->titleRect();
            QVERIFY(lock.right() <= text.left());
            QVERIFY(lock.left() >= button->height() / 2.0 - 1 && text.right() <= button->width() - button->height() / 2.0 + 1);
        }
        tap(button);
        if (enabled)
            QVERIFY(p.f.service.waitForRequests(1));
        TestSupport::drainEvents();
        QCOMPARE(p.f.count("/getprop/holiday"), enabled ? 1 : 0);
    }

    void itemTilesStandTwoARow_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("contentHeight"); // design units
        QTest::newRow("two") << 2 << 65;
        QTest::newRow("three") << 3 << 135;
        QTest::newRow("four") << 4 << 135;
        QTest::newRow("five") << 5 << 205;
    }
    void itemTilesStandTwoARow()
    {
        QFETCH(int, items);
        QFETCH(int, contentHeight);
        WelfarePane p(true);
        // Bound with more first: the reused cell keeps none of the earlier tiles.
        p.bind("10", holidayMenu({pack("11", 1, 0, 7)}));
        NVHolidayChildCell *cell = packs(p.pane()).value(0);
        QCOMPARE(cell->tiles().size(), 7);
        p.bind("10", holidayMenu({pack("12", 1, 0, items)}));
        QCOMPARE(packs(p.pane()).value(0), cell);
        const QList<NVJHPropsButton *> tiles = cell->tiles();
        QCOMPARE(tiles.size(), items);
        for (int i = 0; i < items; ++i) {
            QCOMPARE(tiles[i]->geometry(), p.frame(20 + 56 * (i % 2), 70 * (i / 2), 50, 65));
            QCOMPARE(tiles[i]->model().name, QString("道具%1").arg(i + 1));
        }
        QCOMPARE(cell->scrollView()->contentSize().height(), p.s(contentHeight));
        // One row stands whole in the box and does not scroll; a second one does.
        QCOMPARE(cell->scrollView()->contentSize().height() > cell->scrollView()->height() + 1, items > 2);
        // As many rows as the tiles fill, no empty one to scroll to; tiles below the box's
        // foot are told by its scroll cue.
        QVERIFY(cell->scrollView()->showsScrollIndicator());
    }

    // A row of tiles shorter than its box stands in its middle (the icon and name, 50 of the
    // tile's 65) without making the box scroll: in portrait's taller box; landscape's box is
    // one tile high and holds it from its top.
    void aRowOfTilesStandsInTheMiddleOfItsBox()
    {
        for (bool landscape : {true, false}) {
            WelfarePane p(landscape);
            p.bind("10", holidayMenu({pack("11", 1, 0, 2)}));
            NVHolidayChildCell *cell = packs(p.pane()).value(0);
            ScrollView *box = cell->scrollView();
            const int above = cell->tiles().value(0)->mapTo(box, QPoint(0, 0)).y();
            const int below = box->height() - above - qRound(p.s(50));
            QVERIFY(box->contentSize().height() + box->contentInset().top <= box->height() + 1);
            if (landscape) {
                // The box holds the row whole and no more.
                QCOMPARE(above, 0);
                continue;
            }
            // Portrait: the icons and names (50 of a tile's 65) stand as far under the threshold
            // line (to 86) as above the dashed line (at 181.5 of the card art's 230).
            const double top = cell->tiles().value(0)->mapTo(cell, QPoint(0, 0)).y();
            const double line = p.s(181.5 * NVHolidayChildCell::designHeight(false) / 230);
            const double underRule = top - p.s(86), overLine = line - top - p.s(50);
            QVERIFY2(underRule > 0 && below >= 0 && qAbs(underRule - overLine) <= p.s(1.5),
                     qPrintable(QString("%1 under the rule, %2 over the line").arg(underRule).arg(overLine)));
        }
    }

    void aTitleStandsOneCharacterALine_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one character") << "礼" << "礼";
        QTest::newRow("four characters") << "冬至礼包" << "冬\n至\n礼\n包";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("a character beyond the basic plane") << "福😀" << "福\n😀";
    }
    void aTitleStandsOneCharacterALine()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        WelfarePane p(false);
        p.bind("10", holidayMenu({pack("11", 1, 0, 1, title)}));
        QCOMPARE(packs(p.pane()).value(0)->titleLabel()->text(), shown);
    }

    void aLongTitleStaysInsideItsRibbon_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("title");
        for (bool landscape : {true, false}) {
            const char *o = landscape ? "landscape " : "portrait ";
            QTest::addRow("%sfive characters", o) << landscape << "充值30元";
            QTest::addRow("%ssix characters", o) << landscape << "充值328元";
            QTest::addRow("%sten characters", o) << landscape << "累计充值1280元礼";
        }
    }
    void aLongTitleStaysInsideItsRibbon()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, title);
        WelfarePane p(landscape);
        p.bind("10", holidayMenu({pack("11", 1, 0, 1, title)}));
        NVHolidayChildCell *cell = packs(p.pane()).value(0);
        QVERIFY(cell);
        // The ribbon keeps its band above the threshold's, and holds every character.
        QCOMPARE(cell->titleBg()->geometry(), p.frame(25, 10, 15, 55));
        QVERIFY(cell->titleBg()->geometry().bottom() < cell->ruleBg()->geometry().top());
        Label *label = cell->titleLabel();
        QCOMPARE(label->text(), NVHolidayChildCell::setVerticalText(title));
        QVERIFY(!label->isTruncated());
        QCOMPARE(label->geometry(), QRect(QPoint(0, 0), cell->titleBg()->size()));
        QVERIFY2(label->sizeThatFits(QSize(label->width(), 0)).height() <= label->height(),
                 qPrintable(QString::number(label->sizeThatFits(QSize(label->width(), 0)).height())));
    }

    // What a pack card shows, at every size: the bag whole above the threshold's plate, and a
    // row of tiles that fits without a scroll.
    void aPackReadsAsDrawn_data() { packsStandWholeInTheGridAtEverySize_data(); }
    void aPackReadsAsDrawn()
    {
        QFETCH(bool, landscape);
        QFETCH(QSize, screen);
        WelfarePane p(landscape, screen);
        p.bind("10", holidayMenu({pack("11", 1, 0, 2, "充值128元")}));
        NVHolidayChildCell *cell = packs(p.pane()).value(0);
        QVERIFY(cell);

        // The lowest row of the bag's art that is more than a faint glow.
        const QImage bag = artOf(cell->iconBg());
        int bagFoot = -1;
        for (int y = 0; y < bag.height(); ++y)
            for (int x = 0; x < bag.width(); ++x)
                if (qAlpha(bag.pixel(x, y)) >= 128)
                    bagFoot = y;
        QVERIFY(bagFoot >= 0);
        QVERIFY2(cell->iconBg()->y() + bagFoot < cell->ruleBg()->y(),
                 qPrintable(QString("bag down to %1, plate from %2").arg(cell->iconBg()->y() + bagFoot).arg(cell->ruleBg()->y())));

        // A row that fits does not scroll.
        QCOMPARE(cell->tiles().size(), 2);
        QVERIFY(cell->scrollView()->contentSize().height() <= cell->scrollView()->height() + 0.5);
    }

    void aPackIsClaimedOnceAndTheMenuReloaded_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("code");
        QTest::newRow("landscape") << true << "200";
        QTest::newRow("portrait") << false << "200";
        QTest::newRow("refused") << false << "400";
    }
    void aPackIsClaimedOnceAndTheMenuReloaded()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, code);
        WelfarePane p(landscape);
        p.f.service.route("/getprop/holiday", FakeReply::held(propsReply(code, "累计充值未达到领取条件")));
        p.bind("10", holidayMenu({pack("11", 1, 1), pack("12", 1, 0)}));
        NVHolidayChildCell *cell = packs(p.pane()).value(1);
        tap(cell->getBtn());
        QVERIFY(p.f.service.waitForRequests(1));
        tap(cell->getBtn());
        TestSupport::drainEvents();
        QCOMPARE(p.f.count("/getprop/holiday"), 1);
        const FakeRequest claim = p.f.service.requestsTo("/getprop/holiday").first();
        QCOMPARE(claim.formValue("menu_id"), QString("10"));
        QCOMPARE(claim.formValue("good_id"), QString("1001"));
        QCOMPARE(claim.formValue("remarks"), QString("12"));
        p.f.service.releaseHeld();
        if (code == "200") {
            QVERIFY(TestSupport::waitFor([&] { return !p.events.isEmpty(); }));
            QCOMPARE(p.kinds(), QList<qint64>({1}));
            QCOMPARE(p.events.first().second.toString(), QString("10"));
            QCOMPARE(StatusToast::props().shown(), QStringList({"领取成功"}));
        } else {
            QVERIFY(TestSupport::waitFor([] { return StatusToast::props().last() == "累计充值未达到领取条件"; }));
            TestSupport::drainEvents();
            QVERIFY(p.events.isEmpty());
            tap(cell->getBtn());
            QVERIFY(p.f.service.waitForRequests(2));
            p.f.service.releaseHeld();
        }
    }

    void anEmptyPackListShowsTheEndedLineBothWays()
    {
        for (bool landscape : {true, false}) {
            WelfarePane p(landscape);
            p.bind("10", holidayMenu({pack("11", 1, 0)}));
            NVHolidayWelfare *w = p.pane()->findChild<NVHolidayWelfare *>();
            QCOMPARE(packs(p.pane()).size(), 1);
            p.bind("10", holidayMenu({}));
            QVERIFY(!p.pane()->nosetLabel()->isHidden());
            QVERIFY(w->subtitleMark()->isHidden());
            QCOMPARE(w->festoon() != nullptr, !landscape);
            if (w->festoon())
                QVERIFY(w->festoon()->isHidden());
            for (QWidget *view : {static_cast<QWidget *>(w->themeLabel()), static_cast<QWidget *>(w->subtitleLabel()),
                                  static_cast<QWidget *>(w->timeLabel()), static_cast<QWidget *>(w->contentBg()),
                                  static_cast<QWidget *>(w->leftBg())})
                QVERIFY(view->isHidden());
            QVERIFY(!w->rightBg()->isHidden());
            if (auto *l = qobject_cast<NVHolidayWelfareCell *>(p.pane()))
                QVERIFY(l->topBg()->isHidden());
            QCOMPARE(packs(p.pane()).size(), 0);

            p.bind("10", holidayMenu({pack("11", 1, 0)}));
            QVERIFY(p.pane()->nosetLabel()->isHidden());
            QVERIFY(!w->contentBg()->isHidden());

            // Another menu leaves the pane as it was.
            NVJHPropsGiftsViewModel other;
            other.setEventDataModelWithID("8", menuData("8"));
            p.pane()->binDataWithEvent("8", other.mDict(), 0);
            QCOMPARE(w->hgmodel()->menu_id, QString("10"));
            QCOMPARE(packs(p.pane()).size(), 1);
        }
    }

    void aTappedRewardShowsItsTip()
    {
        {
            // Landscape: in the pane, s(55) right of the tile.
            WelfarePane p(true);
            p.bind("10", holidayMenu({pack("11", 1, 0)}));
            NVJHPropsButton *tile = packs(p.pane()).value(0)->tiles().value(1);
            tap(tile);
            const QList<NVFloatTipView *> tips = p.pane()->findChildren<NVFloatTipView *>(Qt::FindDirectChildrenOnly);
            QCOMPARE(tips.size(), 1);
            QCOMPARE(tips[0]->model().name, QString("道具2"));
            const QPoint at = tile->mapTo(p.pane(), QPoint(0, 0));
            QCOMPARE(tips[0]->x(), qRound(at.x() + NVScaleLandscape(55)));
            p.f.time.advance(3000);
            TestSupport::drainEvents();
            QVERIFY(p.pane()->findChildren<NVFloatTipView *>().isEmpty());
        }
        {
            // Portrait without the portrait gift window: no tip.
            WelfarePane p(false);
            p.bind("10", holidayMenu({pack("11", 1, 0)}));
            tap(packs(p.pane()).value(0)->tiles().value(0));
            TestSupport::drainEvents();
            QVERIFY(Window::applicationWindow()->findChildren<NVFloatTipView *>().isEmpty());
        }
        // Portrait in the gift window: over or under the tile, inside its pack's card, its tail
        // pointing at the tile.
        WindowFixture f;
        NVWelfarePanes::registerPanes();
        Screen::main().setSize(QSize(750, 1334));
        f.menus["10"] = holidayMenu({pack("11", 1, 0)});
        NVPropsGiftWindow *window = f.open({"10"});
        QVERIFY(qobject_cast<NVJHPorPropsGiftsView *>(window));
        // The tile is taken once every load of the menu is answered and bound: a later answer
        // binds the pane anew, with new tiles.
        QVERIFY(TestSupport::waitForRequestsToEnd());
        TestSupport::drainEvents();
        NVHolidayChildCell *card = packs(window->content()->currentCell()).value(0);
        QPointer<NVJHPropsButton> tile = card->tiles().value(1);
        QVERIFY(tile);
        tap(tile);
        QVERIFY(tile);
        const QList<NVFloatTipView *> tips = window->findChildren<NVFloatTipView *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(tips.size(), 1);
        const QRect cardBox(card->contentBg()->mapTo(window, QPoint(0, 0)), card->contentBg()->size());
        const QRect bubble = visibleBubble(tips[0]);
        QVERIFY(bubble.left() >= cardBox.left() && bubble.right() <= cardBox.right());
        QVERIFY(tailPointsAt(tips[0], QRect(tile->mapTo(window, QPoint(0, 0)), tile->size())));
        Screen::main().setSize(QSize(1334, 750));
        NVPropsPanes::resetForTesting();
    }

    void theGiftWindowShowsThisPaneForItsMenuAndReloadsAfterAClaim()
    {
        for (const QSize &screen : {QSize(1334, 750), QSize(750, 1334)}) {
            WindowFixture f;
            NVWelfarePanes::registerPanes();
            Screen::main().setSize(screen);
            f.service.route("/getprop/holiday", propsReply("200"));
            f.menus["10"] = holidayMenu({pack("11", 1, 0)});
            NVPropsGiftWindow *window = f.open({"10"});
            QVERIFY(window);
            NVPropsPaneCell *pane = window->content()->currentCell();
            QVERIFY(pane->findChild<NVHolidayWelfare *>());
            QCOMPARE(bool(qobject_cast<NVHolidayWelfareCell *>(pane)), screen.width() > screen.height());
            const int loads = int(f.menuRequests().count("10"));
            tap(packs(pane).value(0)->getBtn());
            QVERIFY(TestSupport::waitFor([&] { return f.menuRequests().count("10") == loads + 1; }));
            QCOMPARE(StatusToast::props().last(), QString("领取成功"));
            Screen::main().setSize(QSize(1334, 750));
            NVPropsPanes::resetForTesting();
        }
    }
};

H5HOST_TEST(HolidayWelfareTest)

#include "tst_holidaywelfare.moc"
