/*
 * Stands up the daily welfare pane against a fake shop service and hands tests its parts. A test
 * makes a DayPane, changes coins, games or packs, and calls bind(), which builds the menu record,
 * binds the controller and waits for the replies. rows() and openExchange() need that binding
 * first: they go through content() and switch to the shop tab. The routes read the answers at
 * request time, so answers changed between two bindings show at the second.
 */
#include "DayWelfareFixture.h"

#include "Button.h"
#include "Label.h"
#include "NVDayWelfareContent.h"
#include "NVJHExchangeGiftView.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVJHRightBaseController.h"
#include "NVPorContentViewController.h"
#include "NVPropsPanes.h"
#include "NVScale.h"
#include "NVWelfarePanes.h"
#include "Screen.h"
#include "TableView.h"
#include "Window.h"

#include <QJsonDocument>
#include <QTest>
#include <algorithm>

namespace {
FakeReply ok(const QJsonValue &data)
{
    return FakeReply::json(QJsonDocument(QJsonObject{{"code", "200"}, {"msg", "ok"}, {"data", data}}));
}
} // namespace

QJsonObject prop(const QString &name, int amount)
{
    return QJsonObject{{"name", name}, {"amount", amount}, {"desc", name + "的说明"}, {"mid", "1001"}, {"icon", "/i.svg"}};
}

QJsonObject pack(const QString &id, qint64 status, const QString &coins, int props)
{
    QJsonArray items;
    // Names and amounts count from 1: with props 2 the items are 道具1 with amount 1 and 道具2 with
    // amount 2; with 0 the list is empty.
    for (int i = 0; i < props; ++i)
        items.append(prop(QString("道具%1").arg(i + 1), i + 1));
    return QJsonObject{{"id", id}, {"title", "礼包" + id}, {"contents", "说明"}, {"coins", coins}, {"status", status}, {"items", items}};
}

QJsonArray steps(const QList<qint64> &statuses)
{
    QJsonArray list;
    for (int i = 0; i < statuses.size(); ++i)
        list.append(QJsonObject{{"gift_id", QString::number(i + 1)},
                                {"gift_status", statuses.at(i)},
                                {"gift_title", QString("第%1步").arg(i + 1)},
                                {"gift_desc", QString("第%1步的奖励").arg(i + 1)}});
    return list;
}

DayPane::DayPane(bool inLandscape)
    : DayShopAnswers{QJsonObject{{"coins", "30"}, {"gift", steps({1, 0, 0, 0})}},
                     QJsonArray{QJsonObject{{"id", "1"}, {"game_name", "星海"}, {"game_bigico", "/a.png"}}},
                     QJsonArray{pack("7")}}
    , PaneHarness(
          inLandscape,
          [inLandscape] {
              NVWelfarePanes::registerPanes();
              Screen::main().setSize(inLandscape ? QSize(1334, 750) : QSize(750, 1334));
              return static_cast<QWidget *>(Window::applicationWindow());
          },
          367)
{
    f.service.route("/shop/coins", [this](const FakeRequest &) { return ok(coins); });
    f.service.route("/shop/index", [this](const FakeRequest &) { return ok(games); });
    f.service.route("/shop/gift", [this](const FakeRequest &) { return ok(packs); });
}

DayPane::~DayPane()
{
    controller.reset();
    // inherits() also matches subclasses, so an open pop-up of a class derived from NVPropsPopUp
    // goes too and is not found by the next test.
    for (QWidget *child : Window::keyWindow()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->inherits("NVPropsPopUp") || child->inherits("Cover"))
            delete child;
    NVPropsPanes::resetForTesting();
}

void DayPane::bind(bool withRecord)
{
    QJsonObject data = menuData("9");
    data["rule_1"] = "每日签到可得Novu币";
    data["rule_2"] = "Novu币可兑换道具";
    NVJHPropsGiftsViewModel model;
    if (withRecord)
        model.setEventDataModelWithID("9", data);
    // The old balance text would satisfy the wait below at once, so a second binding clears it
    // first. Before the first binding there may be no pane, hence the check.
    NVDayWelfareContent *c = content();
    if (c)
        c->coinLabel()->setText(QString());
    controller->bindViewWithEvent("9", model.mDict(), 0);
    c = content();
    QVERIFY(c);
    // The lists are emptied at the binding; each reply then fills its own.
    QVERIFY(TestSupport::waitFor([&] {
        // An empty games or packs answer matches its emptied list at once, so the wait then proves
        // nothing about that reply.
        return !c->coinLabel()->text().isEmpty() && c->listArray().size() == games.size()
            && c->shopListArray().size() == packs.size();
    }));
}

NVDayWelfareContent *DayPane::content() const
{
    return pane() ? pane()->findChild<NVDayWelfareContent *>() : nullptr;
}

QList<NVJHShopGiftCoinCell *> DayPane::rows() const
{
    NVDayWelfareContent *c = content();
    c->recordBtnClick(c->shopBtn());
    c->tableView()->layoutIfNeeded();
    QList<TableViewCell *> cells = c->tableView()->visibleCells();
    std::sort(cells.begin(), cells.end(), [](TableViewCell *a, TableViewCell *b) { return a->indexPath() < b->indexPath(); });
    QList<NVJHShopGiftCoinCell *> result;
    for (TableViewCell *cell : cells)
        result << static_cast<NVJHShopGiftCoinCell *>(cell);
    return result;
}

NVJHShopGiftCoinCell *revealShopRow(TableView *list, NVJHShopGiftCoinCell *row)
{
    // The path is kept because the scroll may hand the row to another cell. The offset moves just
    // as far as needed: a row 94 high at 94 in a list 150 high allows 38 to 94, so 0 becomes 38
    // and 60 stays. The row must not be taller than the list, or the clamp bounds cross.
    const IndexPath path = row->indexPath();
    const double bottom = row->geometry().bottom() + 1 - list->height();
    const double y = list->contentOffset().y();
    list->setContentOffset(QPointF(0, std::clamp(y, bottom, double(row->geometry().top()))));
    list->layoutIfNeeded();
    for (TableViewCell *cell : list->visibleCells()) {
        if (cell->indexPath() == path)
            return static_cast<NVJHShopGiftCoinCell *>(cell);
    }
    return nullptr;
}

// Null when no exchange pop-up stands after the tap, as with a pack already exchanged. The row
// must be on screen.
NVJHExchangeGiftView *DayPane::openExchange(int row)
{
    tap(revealShopRow(content()->tableView(), rows().at(row))->getBtn());
    const QList<NVJHExchangeGiftView *> open = Window::keyWindow()->findChildren<NVJHExchangeGiftView *>();
    return open.isEmpty() ? nullptr : open.last();
}
