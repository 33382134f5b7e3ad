#pragma once

#include "PaneHarness.h"

#include "EdgeCue.h"
#include "ImageView.h"
#include "IndexPath.h"
#include "NVGiftPanes.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVJHRightBaseController.h"
#include "NVPorContentViewController.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsPaneCell.h"
#include "NVPropsPanes.h"
#include "NVScale.h"
#include "Screen.h"
#include "TableView.h"

#include <QJsonArray>
#include <QTest>
#include <algorithm>
#include <memory>

// A gift-side pane made by its window's content controller in one orientation, the screen
// turned to match.
struct GiftPane : PaneHarness {
    explicit GiftPane(bool inLandscape)
        : PaneHarness(
              inLandscape,
              [inLandscape] {
                  NVGiftPanes::registerPanes();
                  return TestSupport::showRootView(inLandscape ? QSize(1334, 750) : QSize(750, 1334));
              },
              375)
    {
    }
    ~GiftPane()
    {
        controller.reset();
        TestSupport::resetRootView();
        NVPropsPanes::resetForTesting();
    }

    // Binds menu id with data (its menu_info replaced by info).
    void bind(const QString &id, const QJsonObject &info, qint64 dayGiftGet = 0)
    {
        QJsonObject data = menuData(id, dayGiftGet);
        data.insert("menu_info", info);
        NVJHPropsGiftsViewModel model;
        model.setEventDataModelWithID(id, data);
        controller->bindViewWithEvent(id, model.mDict());
        layout();
    }
    void layout()
    {
        if (TableView *table = pane()->findChild<TableView *>())
            table->layoutIfNeeded();
    }

    // The list's rows on screen, in order.
    template <typename Row>
    QList<Row *> rows() const
    {
        TableView *table = pane()->findChild<TableView *>();
        QList<TableViewCell *> cells = table ? table->visibleCells() : QList<TableViewCell *>();
        std::sort(cells.begin(), cells.end(), [](TableViewCell *a, TableViewCell *b) { return a->indexPath() < b->indexPath(); });
        QList<Row *> result;
        for (TableViewCell *cell : cells)
            result << static_cast<Row *>(cell);
        return result;
    }

};

// Whether a list at rest shows what a player needs to see that it scrolls: a chevron at its
// foot while its rows reach past it, none while they all fit, and no scroll bar.
inline bool cueMatchesRows(TableView *table)
{
    table->layoutIfNeeded();
    if (table->showsScrollIndicator())
        return false;
    bool foot = false;
    for (const EdgeCue *cue : table->findChildren<EdgeCue *>(Qt::FindDirectChildrenOnly))
        foot = foot || (!cue->isHidden() && cue->edge() == EdgeCue::Edge::Bottom);
    const bool more = table->contentSize().height() > table->height() + 1;
    return more == foot;
}

// A prop of a pack.
inline QJsonObject prop(const QString &mid, qint64 amount = 10)
{
    return QJsonObject{{"mid", mid}, {"name", "道具" + mid}, {"amount", amount}, {"desc", "说明" + mid}, {"icon", "/i.svg"}};
}

inline QJsonArray propList(const QStringList &mids)
{
    QJsonArray list;
    for (const QString &mid : mids)
        list.append(prop(mid));
    return list;
}

// The windows a gift-side pane is checked in: the gift window in both orientations and the
// super-discount window in one.
inline void windowCases(bool superDiscountInLandscape)
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("gift window, landscape") << "1" << true;
    QTest::newRow("gift window, portrait") << "1" << false;
    QTest::newRow(superDiscountInLandscape ? "super-discount window, landscape" : "super-discount window, portrait")
        << "3" << superDiscountInLandscape;
}

// Opens the window of group in the orientation asked on menuId (then the other gift menu of
// these panes), the menu's content being info.
inline NVPropsGiftWindow *openOn(WindowFixture &f, const QString &group, bool landscape, const QString &menuId,
                                 const QJsonObject &info)
{
    NVGiftPanes::registerPanes();
    if (!landscape)
        Screen::main().setSize(QSize(750, 1334));
    QJsonObject data = menuData(menuId);
    data.insert("menu_info", info);
    f.menus[menuId] = data;
    return f.openGroup(group, {menuId, menuId == QLatin1String("2") ? QStringLiteral("7") : QStringLiteral("2")}, 0);
}

// Whether the gold edge of a portrait tier browser's plate is drawn around what the browser
// shows: every view given lies inside the edge's inner side, a rim's width (3 units) in.
inline bool edgeRunsOutside(QWidget *pane, const QList<QWidget *> &shown)
{
    ImageView *edge = nullptr;
    for (ImageView *image : pane->findChildren<ImageView *>()) {
        if (image->imageName() == QLatin1String("NVFUNSDK.bundle/portrait/bg_privilegift_rim") && image->isVisible())
            edge = image;
    }
    if (!edge || shown.isEmpty())
        return false;
    const int rim = qRound(NVScalePortrait(3));
    const QRect inside = edge->geometry().adjusted(rim - 1, rim - 1, 1 - rim, 1 - rim);
    for (QWidget *view : shown) {
        if (!inside.contains(QRect(view->mapTo(pane, QPoint(0, 0)), view->size())))
            return false;
    }
    return true;
}

