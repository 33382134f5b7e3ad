#pragma once

#include "WindowFixture.h"

#include "NVJHRightBaseController.h"
#include "NVPorContentViewController.h"
#include "NVPropsPaneCell.h"
#include "NVScale.h"

#include <QRect>
#include <functional>
#include <memory>

// A pane made by its window's content controller in one orientation, on the fake props
// service and the manual clock, with every event it raises. makeRoot gives the view the
// controller's table goes into, once the fixture stands; the landscape row is rowHeight
// design units high, as the window it stands for lays it out.
struct PaneHarness {
    WindowFixture f;
    std::unique_ptr<NVPropsContentController> controller;
    QList<QPair<qint64, QVariant>> events;
    bool landscape;

    PaneHarness(bool inLandscape, const std::function<QWidget *()> &makeRoot, double rowHeight)
        : landscape(inLandscape)
    {
        QWidget *root = makeRoot();
        if (landscape)
            controller = std::make_unique<NVJHRightBaseController>();
        else
            controller = std::make_unique<NVPorContentViewController>();
        controller->setUserInfo(windowRole());
        controller->setEventHandlerBlock([this](qint64 kind, const QVariant &payload) { events << qMakePair(kind, payload); });
        controller->view()->setParent(root);
        controller->view()->setGeometry(landscape ? NVScaleFrame(true, 0, 0, 545, rowHeight)
                                                  : NVScaleFrame(false, 0, 0, 375, 525));
        controller->view()->show();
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
