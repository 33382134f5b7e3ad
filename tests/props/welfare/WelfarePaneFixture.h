#pragma once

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
