#pragma once

#include "NVJHPropsGiftsViewModel.h"
#include "NVJHRightBaseController.h"
#include "NVPorContentViewController.h"
#include "NVPropsPaneCell.h"
#include "NVPropsPanes.h"
#include "NVScale.h"
#include "NVWelfarePanes.h"
#include "WindowFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <memory>

// A welfare pane made on a screen of its orientation by the gift window's content controller of one orientation, on the
// fake props service and the manual clock, with every event it raises.
struct WelfarePane {
    WindowFixture f;
    std::unique_ptr<NVPropsContentController> controller;
    QList<QPair<qint64, QVariant>> events;
    bool landscape;

    explicit WelfarePane(bool inLandscape)
        : landscape(inLandscape)
    {
        NVWelfarePanes::registerPanes();
        // The pack cells and tiles follow the screen's orientation, as they do in the windows.
        QWidget *root = TestSupport::showRootView(landscape ? QSize(1334, 750) : QSize(750, 1334));
        if (landscape)
            controller = std::make_unique<NVJHRightBaseController>();
        else
            controller = std::make_unique<NVPorContentViewController>();
        controller->setUserInfo(windowRole());
        controller->setEventHandlerBlock([this](qint64 kind, const QVariant &payload) { events << qMakePair(kind, payload); });
        controller->view()->setParent(root);
        controller->view()->setGeometry(landscape ? NVScaleFrame(true, 0, 0, 545, 367) : NVScaleFrame(false, 0, 0, 375, 525));
        controller->view()->show();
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
    NVPropsPaneCell *pane() const { return controller->currentCell(); }
    QRect frame(double x, double y, double w, double h) const { return NVScaleFrame(landscape, x, y, w, h); }
    double s(double x) const { return landscape ? NVScaleLandscape(x) : NVScalePortrait(x); }
    QList<qint64> kinds() const
    {
        QList<qint64> list;
        for (const auto &event : events)
            list << event.first;
        return list;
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
