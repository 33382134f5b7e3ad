#pragma once

#include "WindowFixture.h"

#include "Button.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVMallPanes.h"
#include "NVPieceTurnView.h"
#include "NVPorMallContentController.h"
#include "NVPropsMallRightBaseController.h"
#include "NVPropsPaneCell.h"
#include "NVPropsPanes.h"
#include "NVPropsPopUp.h"
#include "NVScale.h"
#include "NVTurnTableGiftView.h"
#include "NVTurnTablePane.h"
#include "NVTurnTableWheel.h"
#include "Screen.h"
#include "Window.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <memory>

// A turntable pane made by the mall's content controller, shown on the screen in its
// orientation and bound with menu data; the fake props service answers its draws and claims;
// every event the pane raises is kept as "kind:payload".
struct TurnTableFixture {
    WindowFixture f;
    bool landscape;
    std::unique_ptr<NVPropsContentController> controller;
    QStringList events;

    // size is the landscape screen's; portrait turns it on its side.
    explicit TurnTableFixture(bool isLandscape, QSize size = QSize(1334, 750))
        : landscape(isLandscape)
    {
        NVMallPanes::registerPanes();
        QWidget *root = TestSupport::showRootView(landscape ? size : size.transposed());
        if (landscape)
            controller = std::make_unique<NVPropsMallRightBaseController>();
        else
            controller = std::make_unique<NVPorMallContentController>();
        controller->setUserInfo(windowRole());
        controller->setEventHandlerBlock([this](qint64 kind, const QVariant &payload) {
            events << QStringLiteral("%1:%2").arg(kind).arg(payload.toString());
        });
        QWidget *view = controller->view();
        view->setParent(root);
        view->setGeometry(landscape ? NVScaleFrame(true, 100, 0, 545, 375) : NVScaleFrame(false, 0, 120, 375, 440));
        view->show();
    }

    ~TurnTableFixture()
    {
        controller.reset();
        for (Window *window : Window::windows())
            qDeleteAll(window->findChildren<NVPropsPopUp *>(Qt::FindDirectChildrenOnly));
        TestSupport::drainEvents();
        TestSupport::resetRootView();
        NVPropsPanes::resetForTesting();
    }

    // Binds the controller with one menu's data, as a window does after its menu request.
    void bind(const QString &menuId, const QJsonObject &data)
    {
        NVJHPropsGiftsViewModel model;
        model.setEventDataModelWithID(menuId, data);
        controller->bindViewWithEvent(menuId, model.mDict());
    }

    // The turntable of the pane showing now.
    template <typename Pane>
    Pane *pane() const
    {
        NVPropsPaneCell *cell = controller->currentCell();
        return cell ? cell->findChild<Pane *>() : nullptr;
    }

    static void tap(QWidget *widget)
    {
        TestSupport::tapAt(widget->mapTo(Screen::main().widget(), widget->rect().center()));
    }

    QList<NVTurnTableGiftView *> popUps() const
    {
        return Window::keyWindow()->findChildren<NVTurnTableGiftView *>();
    }
};

// A prize of the wheel or of a draw reply.
inline QJsonObject prize(const QString &name, qint64 amount, const QString &mid = QString(),
                         const QString &desc = QStringLiteral("说明"))
{
    return QJsonObject{{"name", name}, {"amount", amount}, {"mid", mid.isEmpty() ? name : mid},
                       {"desc", desc}, {"icon", ""},      {"type", 1}};
}

inline QJsonArray wheelPrizes(int count, const QString &prefix = QStringLiteral("奖品"))
{
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items.append(prize(prefix + QString::number(i), i + 1));
    return items;
}

inline FakeReply drawReply(const QJsonArray &list)
{
    return FakeReply::json(
        QJsonDocument(QJsonObject{{"code", "200"}, {"msg", "抽奖成功"}, {"data", QJsonObject{{"list", list}}}}));
}

// A menu record of the welfare (12) or super (13) turntable with these wheel prizes.
inline QJsonObject turnTableMenu(const QString &menuId, const QJsonArray &items, qint64 used = 0, qint64 target = 10,
                                 const QJsonObject &hubPrize = prize("中心大奖", 1, "9001"))
{
    QJsonObject info{{"title", "转盘标题"}, {"rule_content", "转盘规则"}, {"items", items}};
    if (menuId == QLatin1String("12")) {
        info.insert("welfare_nums", 3);
        info.insert("rare_items", hubPrize);
    } else {
        info.insert("super_welfare_nums", 4);
        info.insert("super_welfare_nums_use", used);
        info.insert("extra_items_nums", target);
        info.insert("select_extra_items", hubPrize);
    }
    return QJsonObject{{"menu_id", menuId},     {"title", "转盘"},  {"rule_1", "横屏规则"},
                       {"rule_2", "竖屏规则"}, {"day_gift_get", 0}, {"menu_info", info}};
}
