#include "DesktopStage.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVFloatTipView.h"
#include "NVJHInitNoticeView.h"
#include "NVPieceTurnView.h"
#include "NVPropsContentController.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsPaneCell.h"
#include "NVPropsTabMenu.h"
#include "NVTurnTablePane.h"
#include "SandboxData.h"
#include "ShareVale.h"
#include "TJLoginVC.h"
#include "TJSubView.h"
#include "TableView.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QWidget>

namespace {

int difference(QRgb a, QRgb b)
{
    return qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
}

} // namespace

// The welfare and super turntables of the mall window, opened from the page by a signed-in
// player: a real click at the middle of each of the eight prize icons opens that prize's tip,
// and the X server shows the tip.
class TurnTableTipsDesktopTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesktopStage> stage;

    NVPropsGiftWindow *mall() const { return NVPropsGiftWindow::openWindows(QStringLiteral("2")).value(0); }

    // The shown tip in the mall window, or nullptr.
    NVFloatTipView *shownTip() const
    {
        for (NVFloatTipView *tip : mall()->findChildren<NVFloatTipView *>()) {
            if (tip->isVisible())
                return tip;
        }
        return nullptr;
    }

    // The X server shows the tip where it stands: its pixels are those of the window's own drawing.
    bool tipOnScreen(NVFloatTipView *tip) const
    {
        QWidget *top = stage->top();
        const QRect inTop(tip->mapTo(top, QPoint(0, 0)), tip->size());
        const QImage held = top->grab(inTop).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage onX = stage->x().grab(QRect(top->mapToGlobal(inTop.topLeft()), inTop.size()));
        if (held.size() != onX.size() || held.isNull())
            return false;
        qint64 differing = 0;
        for (int y = 0; y < held.height(); ++y) {
            for (int x = 0; x < held.width(); ++x)
                differing += difference(held.pixel(x, y), onX.pixel(x, y)) > 40 ? 1 : 0;
        }
        return differing * 50 < qint64(held.width()) * held.height();
    }

    // The names of the wheel's prizes of a menu, as the services give them.
    QStringList menuItems(const QString &menuId) const
    {
        QStringList names;
        QString error;
        const std::optional<SandboxData> data = SandboxData::load(SandboxData::defaultFolder(), &error);
        const QJsonObject menu = data ? data->props.menus.value(menuId) : QJsonObject();
        for (const QJsonValue &item : menu.value("menu_info").toObject().value("items").toArray())
            names << item.toObject().value("name").toString();
        return names;
    }

    // Clicks the mall's tab of menuId and waits for its turntable; nullptr when it does not come.
    NVTurnTablePane *openMenu(const QString &menuId)
    {
        NVPropsGiftWindow *window = mall();
        TestSupport::waitFor([this] { return !shownTip(); }, 10000);
        const QWidget *tab = nullptr;
        TestSupport::waitFor([&] {
            for (const NVPropsTabMenu::ShownTab &shown : window->menu()->shownTabs()) {
                if (shown.item.menu_id == menuId && shown.view->isVisible())
                    tab = shown.view;
            }
            return tab != nullptr;
        }, 15000);
        if (!tab) {
            QStringList ids;
            for (const NVPropsTabMenu::ShownTab &shown : window->menu()->shownTabs())
                ids << shown.item.menu_id;
            qWarning("no tab for menu %s among %s", qPrintable(menuId), qPrintable(ids.join(',')));
            return nullptr;
        }
        stage->clickWidget(const_cast<QWidget *>(tab));
        NVTurnTablePane *pane = nullptr;
        TestSupport::waitFor([&] {
            NVPropsPaneCell *cell = window->content()->currentCell();
            pane = cell ? cell->findChild<NVTurnTablePane *>() : nullptr;
            if (!pane || pane->welfarecellArray().isEmpty() || !pane->welfarecellArray().first()->isVisible())
                return false;
            for (NVPieceTurnView *piece : pane->welfarecellArray()) {
                if (piece->item().name.isEmpty() || !piece->icon()->isShowingRemoteImage())
                    return false;
            }
            // The pane is the one in front (the last one's page has gone).
            NVPieceTurnView *first = pane->welfarecellArray().first();
            const QRectF icon = first->partAreaIn(first->iconBg(), stage->top());
            auto *hit = qobject_cast<NVPieceTurnView *>(
                QApplication::widgetAt(stage->top()->mapToGlobal(icon.center().toPoint())));
            return hit && hit->item().name == menuItems(menuId).value(0);
        }, 20000);
        stage->settle();
        return pane;
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        storeDemoAccount();
        stage = std::make_unique<DesktopStage>();
        QVERIFY2(stage->x().isOpen(), "no X display");
        QVERIFY(stage->ready());
        QVERIFY(signInAndTellRole(*stage));
    }

    void cleanupTestCase() { stage.reset(); }

    void everyPrizeIconOpensItsTip()
    {
        // The core takes one opening of a window in two seconds: asked again until it opens.
        for (int tries = 0; tries < 4 && !mall(); ++tries) {
            stage->clickElement("openResourseStore");
            TestSupport::waitFor([this] { return mall() != nullptr; }, 3000);
        }
        QVERIFY(mall());
        QVERIFY(TestSupport::waitFor([this] { return mall()->isVisible(); }, 10000));
        stage->settle();
        stage->shot(QStringLiteral("mall"));

        for (const QString &menuId : {QStringLiteral("12"), QStringLiteral("13")}) {
            NVTurnTablePane *pane = openMenu(menuId);
            QVERIFY2(pane, qPrintable(menuId));
            stage->shot(QStringLiteral("turntable-%1").arg(menuId));
            // The wheel in front, as the player sees it.
            NVPieceTurnView *first = pane->welfarecellArray().first();
            auto *front = qobject_cast<NVPieceTurnView *>(QApplication::widgetAt(
                stage->top()->mapToGlobal(first->partAreaIn(first->iconBg(), stage->top()).center().toPoint())));
            QVERIFY(front);
            const QList<NVPieceTurnView *> pieces =
                front->parentWidget()->findChildren<NVPieceTurnView *>(Qt::FindDirectChildrenOnly);
            QCOMPARE(pieces.size(), 8);
            QStringList wrong;
            for (int i = 0; i < pieces.size(); ++i) {
                // The last tip, which may stand over this icon, gone first as it goes by itself.
                if (shownTip())
                    QVERIFY(TestSupport::waitFor([&] { return !shownTip(); }, 10000));
                const QRectF icon = pieces[i]->partAreaIn(pieces[i]->iconBg(), stage->top());
                stage->x().click(stage->top()->mapToGlobal(icon.center().toPoint()));
                NVFloatTipView *tip = nullptr;
                TestSupport::waitFor([&] { return (tip = shownTip()) != nullptr; }, 3000);
                const QString step = QStringLiteral("%1-piece%2").arg(menuId).arg(i);
                if (!tip) {
                    wrong << step + QStringLiteral(": no tip");
                    continue;
                }
                if (tip->model().name != pieces[i]->item().name)
                    wrong << step + QStringLiteral(": the tip of ") + tip->model().name;
                else if (!stage->waitUntil([&] { return shownTip() == tip && tipOnScreen(tip); }, 2800))
                    wrong << step + QStringLiteral(": not on the screen");
                else if (i == 3)
                    stage->shot(QStringLiteral("turntable-%1-tip").arg(menuId));
            }
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
        }
        stage->clickWidget(mall()->closeButton());
        QVERIFY(TestSupport::waitFor([this] { return !mall(); }, 10000));
    }
};

H5HOST_TEST(TurnTableTipsDesktopTest)
#include "tst_desktopturntables.moc"
