#pragma once

#include "ImageView.h"
#include "NVFloatTipView.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVJHRightBaseController.h"
#include "NVPorContentViewController.h"
#include "NVPropsPaneCell.h"
#include "NVPropsPanes.h"
#include "NVScale.h"
#include "NVWelfarePanes.h"
#include "PaneHarness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <memory>

// A welfare pane made on a screen of its orientation (1334 by 750 points unless given) by the
// gift window's content controller of that orientation. The pack cells and tiles follow the
// screen's orientation, as they do in the windows.
struct WelfarePane : PaneHarness {
    explicit WelfarePane(bool inLandscape, const QSize &screen = QSize())
        : PaneHarness(
              inLandscape,
              [inLandscape, screen] {
                  NVWelfarePanes::registerPanes();
                  return TestSupport::showRootView(screen.isValid() ? screen
                                                   : inLandscape    ? QSize(1334, 750)
                                                                    : QSize(750, 1334));
              },
              367)
    {
    }
    ~WelfarePane()
    {
        controller.reset();
        TestSupport::resetRootView();
        NVPropsPanes::resetForTesting();
    }

    void bind(const QString &menuId, const QJsonObject &data)
    {
        NVJHPropsGiftsViewModel model;
        model.setEventDataModelWithID(menuId, data);
        controller->bindViewWithEvent(menuId, model.mDict());
    }
};

inline QJsonObject propItem(const QString &name, int amount = 1)
{
    return QJsonObject{{"name", name}, {"amount", amount}, {"mid", "1001"}, {"desc", name + "的说明"}, {"icon", "/i.svg"}};
}

inline FakeReply propsReply(const QString &code, const QString &msg = "ok")
{
    return FakeReply::json(QJsonDocument(QJsonObject{{"code", code}, {"msg", msg}, {"data", QJsonObject()}}));
}

// The bubble a portrait tip shows, in its host: its art draws its border 1.5 in on either side
// (the side tail stands outside the art).
inline QRect visibleBubble(const NVFloatTipView *tip)
{
    return tip->floatBg()->geometry().translated(tip->pos()).adjusted(qRound(NVScalePortrait(1.5)), 0,
                                                                      -qRound(NVScalePortrait(1.5)), 0);
}

// A portrait tip stands over or under its tile, clear of it, with its tail at the tile's
// middle on the side that faces the tile (tile in the tip's host).
inline bool tailPointsAt(const NVFloatTipView *tip, const QRect &tile)
{
    const QRect tail = tip->tail()->geometry().translated(tip->pos());
    const QRect bubble = tip->floatBg()->geometry().translated(tip->pos());
    const bool above = tip->geometry().center().y() < tile.center().y();
    return tip->tail()->isVisibleTo(tip) && !tip->geometry().intersects(tile.adjusted(1, 1, -1, -1)) &&
           (above ? tail.top() < bubble.bottom() && tail.bottom() > bubble.bottom() && tail.bottom() <= tile.top() + 1
                  : tail.bottom() > bubble.top() && tail.top() < bubble.top() && tail.top() >= tile.bottom() - 1) &&
           std::abs(tail.center().x() - tile.center().x()) <= 2;
}
