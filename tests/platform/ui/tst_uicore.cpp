#include "ActivityIndicator.h"
#include "Animator.h"
#include "AlertController.h"
#include "Button.h"
#include "Cover.h"
#include "Font.h"
#include "Image.h"
#include "ImageView.h"
#include "Label.h"
#include "NVScale.h"
#include "NoticePalette.h"
#include "PointScale.h"
#include "Resources.h"
#include "Screen.h"
#include "StatusToast.h"
#include "StatusToastView.h"
#include "TextBlock.h"
#include "TextField.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "View.h"
#include "ViewController.h"
#include "ViewLayer.h"
#include "Window.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {
class RecordingController : public ViewController
{
public:
    QStringList *log = nullptr;
    QString name;
    void viewWillAppear(bool a) override { *log << name + " willAppear"; ViewController::viewWillAppear(a); }
    void viewDidAppear(bool a) override { *log << name + " didAppear"; ViewController::viewDidAppear(a); }
    void viewWillDisappear(bool a) override { *log << name + " willDisappear"; ViewController::viewWillDisappear(a); }
    void viewDidDisappear(bool a) override { *log << name + " didDisappear"; ViewController::viewDidDisappear(a); }
};

// The rectangles a widget is drawn in, as its paint events give them.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget *view)
        : QObject(view)
    {
        view->installEventFilter(this);
    }

    QList<QRect> rects;

    // The window draws on its own time, and a resize or a show may draw it twice (for the
    // views, and again as the window system shows it): waits for a draw of whole, then draws
    // what is still due at once, so that what is drawn after is what the test caused.
    bool drawnWholeAndStill(const QRect &whole)
    {
        if (!TestSupport::waitFor([&] { return rects.contains(whole); }))
            return false;
        static_cast<QWidget *>(parent())->window()->repaint();
        TestSupport::drainEvents();
        rects.clear();
        return true;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            rects << static_cast<QPaintEvent *>(event)->rect();
        return false;
    }
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const QByteArray kSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
                        "<rect width='20' height='10' fill='red'/></svg>";

class PortraitOnly : public RecordingController
{
public:
    int supportedInterfaceOrientations() const override { return InterfaceOrientationMask::Portrait; }
};
} // namespace

class UiCoreTest : public QObject
{
    Q_OBJECT
private slots:
    void scaleFollowsTheScreenShape_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("landscape");
        QTest::addColumn<double>("portrait");
        QTest::addColumn<bool>("isLandscape");
        // W/H > 1.7: landscape scales by H/375; portrait falls to H/667.
        QTest::newRow("wide phone") << QSize(1334, 750) << 750.0 / 375 << 750.0 / 667 << true;
        // W/H <= 1.7 (tablet): landscape by W/667.
        QTest::newRow("tablet landscape") << QSize(1024, 768) << 1024.0 / 667 << 768.0 / 667 << true;
        // H/W > 1.7: portrait by W/375; landscape by W/667 and comes out smaller.
        QTest::newRow("tall phone") << QSize(375, 812) << 375.0 / 667 << 375.0 / 375 << false;
        QTest::newRow("square") << QSize(600, 600) << 600.0 / 667 << 600.0 / 667 << false;
    }
    void scaleFollowsTheScreenShape()
    {
        QFETCH(QSize, screen);
        QFETCH(double, landscape);
        QFETCH(double, portrait);
        QFETCH(bool, isLandscape);
        Screen::main().setSize(screen);
        QCOMPARE(NVScaleLandscape(100), 100 * landscape);
        QCOMPARE(NVScalePortrait(100), 100 * portrait);
        QCOMPARE(Screen::main().isLandscape(), isLandscape);
        QCOMPARE(NVScaleCurrent(10), 10 * (isLandscape ? landscape : portrait));
        QCOMPARE(Screen::main().bounds(), QRect(QPoint(0, 0), screen));
    }

    // The main window opens at the design size where the screen's free area holds it, else
    // at the largest size of its proportions that fits.
    void theWindowOpensInsideTheScreensFreeArea()
    {
        const struct {
            QRect available;
            QSize opening;
        } rows[] = {{QRect(0, 0, 1920, 1050), QSize(1334, 750)}, {QRect(0, 0, 1334, 750), QSize(1334, 750)},
                    {QRect(0, 0, 1280, 720), QSize(1280, 720)}, {QRect(0, 27, 1366, 741), QSize(1318, 741)},
                    {QRect(0, 0, 1024, 768), QSize(1024, 576)}, {QRect(), Screen::DefaultSize}};
        for (const auto &row : rows)
            QCOMPARE(Screen::openingSize(row.available), row.opening);
    }

    // A kept size and place come back inside the free area of the desktop opened on: as they
    // were where they fit, else no larger than the area and moved in, the frame included.
    void aKeptWindowGeometryComesBackInsideTheFreeArea()
    {
        const QRect available(0, 27, 1600, 873);
        const struct {
            QRect kept;
            QMargins frame;
            QRect inside;
        } rows[] = {{QRect(100, 80, 1000, 600), {}, QRect(100, 80, 1000, 600)},
                    {QRect(-300, 80, 1000, 600), {}, QRect(0, 80, 1000, 600)},
                    {QRect(1200, 500, 1000, 600), {}, QRect(600, 300, 1000, 600)},
                    {QRect(0, 0, 2560, 1440), {}, QRect(0, 27, 1600, 873)},
                    {QRect(0, 0, 2560, 1440), QMargins(2, 20, 2, 2), QRect(2, 47, 1596, 851)},
                    {QRect(5000, 5000, 800, 450), {}, QRect(800, 450, 800, 450)}};
        for (const auto &row : rows)
            QCOMPARE(Screen::keptGeometryInside(row.kept, available, row.frame), row.inside);
    }

    void windowsAreFullSizeLayersAndOnlyTheKeyOneIsKey()
    {
        Screen::main().setSize(QSize(800, 400));
        Window *app = Window::applicationWindow();
        QCOMPARE(Window::applicationWindow(), app);
        auto *root = new ViewController;
        app->setRootViewController(root);
        app->makeKeyAndVisible();
        QCOMPARE(Window::keyWindow(), app);
        QCOMPARE(root->view()->geometry(), QRect(0, 0, 800, 400));

        auto *overlay = new Window;
        auto *badge = new QWidget(overlay);
        badge->setGeometry(10, 10, 50, 50);
        badge->show();
        overlay->makeKeyAndVisible();
        QVERIFY(overlay->isKeyWindow());
        QVERIFY(!app->isKeyWindow());
        // The overlay takes touches only over what it shows.
        QCOMPARE(Screen::main().widget()->childAt(20, 20), badge);
        QCOMPARE(Screen::main().widget()->childAt(300, 300), root->view());

        Screen::main().setSize(QSize(400, 800));
        QCOMPARE(overlay->geometry(), QRect(0, 0, 400, 800));
        QCOMPARE(root->view()->geometry(), QRect(0, 0, 400, 800));
        delete overlay;
    }

    void presentationCoversTheWindowAndReportsAppearance()
    {
        TestSupport::ManualClockScope time;
        QStringList log;
        auto *root = new RecordingController;
        root->log = &log;
        root->name = "root";
        Window::applicationWindow()->setRootViewController(root);
        Window::applicationWindow()->makeKeyAndVisible();
        log.clear();

        auto *modal = new RecordingController;
        modal->log = &log;
        modal->name = "modal";
        bool completed = false;
        root->presentViewController(modal, true, [&] { completed = true; });
        QCOMPARE(root->presentedViewController(), modal);
        QCOMPARE(modal->presentingViewController(), root);
        QVERIFY(modal->view()->isVisible());
        QVERIFY(!completed);
        time.advance(ViewController::CoverVerticalMs + Animator::FrameMs);
        QVERIFY(completed);
        QCOMPARE(modal->view()->geometry(), Window::applicationWindow()->rect());
        // Full screen: once the presented view is in, the presenter's view is away.
        QVERIFY(!root->view()->isVisible());

        // A second presentation while one is shown is ignored.
        auto *second = new ViewController;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("already presenting"));
        root->presentViewController(second, false);
        QCOMPARE(root->presentedViewController(), modal);
        delete second;

        QPointer<RecordingController> gone(modal);
        modal->dismissViewControllerAnimated(true);
        QCOMPARE(root->presentedViewController(), nullptr);
        QVERIFY(root->view()->isVisible());
        time.advance(ViewController::CoverVerticalMs + Animator::FrameMs);
        QCOMPARE(log, (QStringList{"modal willAppear", "root willDisappear", "modal didAppear", "root didDisappear",
                                   "modal willDisappear", "root willAppear", "modal didDisappear", "root didAppear"}));
        QVERIFY(TestSupport::waitFor([&] { return gone.isNull(); }));
    }

    // A portrait-only screen on a landscape window stands in a canvas between the presenter's
    // view, dimmed in black, which neither leaves nor reappears while the window keeps its form.
    // Turned, the screen follows: on a portrait window it fills the window, without the cover,
    // and the presenter leaves; on a landscape one the cover comes back with the presenter in
    // sight beside the canvas, whichever form the screen was presented in.
    void aPortraitCanvasLeavesThePresenterInSightDimmed_data()
    {
        QTest::addColumn<QSize>("presentedAt");
        QTest::newRow("presented on a landscape window") << QSize(1334, 750);
        QTest::newRow("presented on a portrait window") << QSize(750, 1334);
    }
    void aPortraitCanvasLeavesThePresenterInSightDimmed()
    {
        QFETCH(QSize, presentedAt);
        TestSupport::ManualClockScope time;
        const auto restore = qScopeGuard([] { Screen::resetForTesting(); });
        Screen::main().setSize(presentedAt);
        QStringList log;
        auto *root = new RecordingController;
        root->log = &log;
        root->name = "game";
        Window::applicationWindow()->setRootViewController(root);
        Window::applicationWindow()->makeKeyAndVisible();
        const QColor game(200, 100, 50);
        qobject_cast<View *>(root->view())->setBackgroundColor(game);
        log.clear();

        QPointer<PortraitOnly> centre = new PortraitOnly;
        centre->log = &log;
        centre->name = "centre";
        root->presentViewController(centre, true);
        time.advance(ViewController::CoverVerticalMs + Animator::FrameMs);
        const auto check = [&](const QSize &size) {
            const QString step = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            const bool landscape = size.width() > size.height();
            const int canvas = qRound(size.height() * 9.0 / 16.0);
            QCOMPARE(centre->view()->geometry(),
                     landscape ? QRect((size.width() - canvas) / 2, 0, canvas, size.height()) : QRect(QPoint(), size));
            QVERIFY2(bool(centre->canvasCover()) == landscape, qPrintable(step));
            QVERIFY2(root->view()->isVisible() == landscape, qPrintable(step));
            // The canvas holds a phone's portrait screen in points in every form of window, as
            // wide or as high as it, drawn larger in a larger window; the presenter keeps the
            // window's scale.
            const QSizeF points = QSizeF(centre->view()->size()) / PointScale::of(centre->view());
            const QSizeF least(375, 667);
            QVERIFY2(points.width() > least.width() - 1 && points.height() > least.height() - 1
                         && (qAbs(points.width() - least.width()) < 1 || qAbs(points.height() - least.height()) < 1),
                     qPrintable(step + QStringLiteral(" %1x%2").arg(points.width()).arg(points.height())));
            QCOMPARE(PointScale::of(root->view()), PointScale::forWindow(size));
            if (!landscape)
                return;
            QCOMPARE(centre->canvasCover()->geometry(), QRect(QPoint(0, 0), size));
            // Once the size has held, the cover takes what lies below it for its blur.
            time.advance(Cover::ResizeSettleMs + Animator::FrameMs);
            TestSupport::drainEvents();
            const QImage shot = Screen::main().widget()->grab().toImage();
            // The game stays in sight on both sides, dimmed alike, its hue kept.
            const QColor left = shot.pixelColor(20, size.height() / 2);
            const QColor right = shot.pixelColor(size.width() - 20, size.height() / 2);
            QCOMPARE(left, right);
            QVERIFY2(left.red() < game.red() * 0.6 && left.red() > left.green() && left.green() > left.blue(),
                     qPrintable(step + " " + left.name()));
            // The canvas stands off the dimmed game: a shadow darkens the dim along both its sides.
            const QRect canvasRect = centre->view()->geometry();
            for (const int x : {canvasRect.left() - 4, canvasRect.right() + 5}) {
                const QColor seen = shot.pixelColor(x, size.height() / 2);
                QVERIFY2(seen.red() < left.red() - 10, qPrintable(step + " shadow " + seen.name()));
            }
        };
        check(presentedAt);
        if (presentedAt.width() > presentedAt.height()) {
            Screen::main().setSize(QSize(1600, 900));
            check(QSize(1600, 900));
            QCOMPARE(log, (QStringList{"centre willAppear", "centre didAppear"}));
        }
        // The window changes size and form under it: the canvas, its cover and the presenter follow.
        for (const QSize size : {QSize(600, 900), QSize(1334, 750), QSize(750, 1334), QSize(1600, 900)}) {
            Screen::main().setSize(size);
            check(size);
            if (QTest::currentTestFailed())
                return;
        }

        centre->dismissViewControllerAnimated(true);
        time.advance(ViewController::CoverVerticalMs + Animator::FrameMs);
        QCOMPARE(log.mid(log.size() - 2), (QStringList{"centre willDisappear", "centre didDisappear"}));
        QCOMPARE(log.count("game didDisappear"), log.count("game didAppear"));
        QVERIFY(root->view()->isVisible());
        QVERIFY(!centre || !centre->canvasCover());
    }

    // An alert over a portrait canvas stays inside the canvas, however narrow the window makes it.
    void anAlertStaysInsideThePortraitCanvasThatPresentsIt_data()
    {
        QTest::addColumn<QSize>("window");
        for (const QSize size : {QSize(1334, 750), QSize(1024, 576), QSize(800, 450), QSize(750, 1334)})
            QTest::newRow(qPrintable(QString("%1x%2").arg(size.width()).arg(size.height()))) << size;
    }
    void anAlertStaysInsideThePortraitCanvasThatPresentsIt()
    {
        QFETCH(QSize, window);
        TestSupport::ManualClockScope time;
        const auto restore = qScopeGuard([] { Screen::resetForTesting(); });
        ViewController *root = rootAt(window);
        QStringList log;
        auto *centre = new PortraitOnly;
        centre->log = &log;
        root->presentViewController(centre, false);
        auto *alert = AlertController::alertControllerWithTitle("提示", "确定要退出当前账号吗？退出后需要重新登录。");
        alert->addAction({"确定", AlertAction::Style::Default, nullptr});
        alert->addAction({"取消", AlertAction::Style::Cancel, nullptr});
        centre->presentViewController(alert, false);
        time.advance(ViewController::CrossDissolveMs + Animator::FrameMs);
        QWidget *screen = Screen::main().widget();
        const QRect canvas(centre->view()->mapTo(screen, QPoint(0, 0)), centre->view()->size());
        QWidget *box = alert->actionButtons().first()->parentWidget();
        while (box->parentWidget() && box->parentWidget() != alert->view())
            box = box->parentWidget();
        const QRect shown(box->mapTo(screen, QPoint(0, 0)), box->size());
        QVERIFY2(canvas.adjusted(8, 0, -8, 0).contains(shown),
                 qPrintable(QString("%1 in %2").arg(shown.width()).arg(canvas.width())));
        // The pair stands in the box's middle, as far from either side and clear of both.
        int left = box->width(), right = 0;
        for (Button *button : alert->actionButtons()) {
            left = qMin(left, button->mapTo(box, QPoint(0, 0)).x());
            right = qMax(right, button->mapTo(box, QPoint(button->width(), 0)).x());
        }
        QVERIFY(left > 0);
        QVERIFY(qAbs(left - (box->width() - right)) <= 1);
        alert->tapAction("取消");
        time.advance(ViewController::CrossDissolveMs + Animator::FrameMs);
        centre->dismissViewControllerAnimated(false);
    }

    // An alert is drawn at the notices' scale: its box, texts and buttons keep their share of
    // every window, as a notice's do.
    void anAlertGrowsWithALargerWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("boxWidth");
        QTest::addColumn<int>("titlePixels");
        QTest::addColumn<int>("buttonHeight");
        QTest::newRow("1024x576") << QSize(1024, 576) << 507 << 28 << 54;
        QTest::newRow("1334x750") << QSize(1334, 750) << 660 << 36 << 70;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 950 << 52 << 101;
        QTest::newRow("1080x1920") << QSize(1080, 1920) << 950 << 52 << 101;
    }
    void anAlertGrowsWithALargerWindow()
    {
        QFETCH(QSize, window);
        QFETCH(int, boxWidth);
        QFETCH(int, titlePixels);
        QFETCH(int, buttonHeight);
        TestSupport::ManualClockScope time;
        const auto restore = qScopeGuard([] { Screen::resetForTesting(); });
        ViewController *root = rootAt(window);
        auto *alert = AlertController::alertControllerWithTitle("登录失败", "请求超时");
        alert->addAction({"取消", AlertAction::Style::Cancel, nullptr});
        alert->addAction({"复制设备码", AlertAction::Style::Default, nullptr});
        root->presentViewController(alert, false);
        time.advance(ViewController::CrossDissolveMs + Animator::FrameMs);
        Button *cancel = alert->actionButtons().first();
        QWidget *box = cancel->parentWidget();
        QCOMPARE(box->width(), boxWidth);
        QCOMPARE(alert->view()->findChild<Label *>("title")->font().pixelSize(), titlePixels);
        QCOMPARE(cancel->height(), buttonHeight);
        // One type scale: the answers are set no larger than the question.
        QVERIFY(cancel->font().pixelSize() < alert->view()->findChild<Label *>("message")->font().pixelSize());
        // The buttons stay inside the box, under the texts.
        QVERIFY(box->rect().contains(cancel->geometry()));
        QVERIFY(cancel->geometry().top() > alert->view()->findChild<Label *>("message")->geometry().bottom());
        alert->tapAction("取消");
        time.advance(ViewController::CrossDissolveMs + Animator::FrameMs);
    }

    // Over a card its screen names, an alert keeps near the card's width at every size, its
    // type at the card's unit; one over the bare window keeps the notices' width and unit.
    // Either way its title stands white on the band, only the colours change.
    void anAlertOverACardKeepsNearTheCardsWidth_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("cardWidth");
        QTest::newRow("1024x576") << QSize(1024, 576) << 300;
        QTest::newRow("1334x750") << QSize(1334, 750) << 392;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 564;
        QTest::newRow("750x1334") << QSize(750, 1334) << 392;
    }
    void anAlertOverACardKeepsNearTheCardsWidth()
    {
        QFETCH(QSize, window);
        QFETCH(int, cardWidth);
        TestSupport::ManualClockScope time;
        const auto restore = qScopeGuard([] { Screen::resetForTesting(); });
        ViewController *root = rootAt(window);
        auto *card = new View(root->view());
        card->setFrame(QRectF(0, 0, cardWidth, cardWidth));
        card->show();
        AlertLook look;
        look.card = Qt::white;
        look.band = QColor(0xf0, 0x5a, 0x28);
        look.accent = QColor(0xf0, 0x5a, 0x28);
        // The card is 300 units wide.
        AlertController::standOver(root->view(), card, 300, look);
        // What the box shows: its width, the title's size and colour and the fill of the
        // action Enter takes.
        struct Shown {
            int width;
            int middle;
            int titlePixels;
            QColor title;
            QColor accent;
        };
        const auto present = [&] {
            auto *alert = AlertController::alertControllerWithTitle("添加新小号", QString());
            alert->addTextFieldWithConfigurationHandler();
            alert->addAction({"取消", AlertAction::Style::Destructive, nullptr});
            alert->addAction({"确认", AlertAction::Style::Default, [] {}});
            root->presentViewController(alert, false);
            time.advance(ViewController::CrossDissolveMs + Animator::FrameMs);
            const QWidget *box = alert->actionButtons().first()->parentWidget();
            const auto *title = alert->view()->findChild<Label *>("title");
            const Shown shown{box->width(), root->view()->mapFromGlobal(box->mapToGlobal(QPoint(box->width() / 2, 0))).x(),
                              title->font().pixelSize(), title->textColor(),
                              alert->actionButtons().last()->backgroundColor()};
            alert->tapAction("取消");
            time.advance(ViewController::CrossDissolveMs + Animator::FrameMs);
            return shown;
        };
        const auto [overCard, middleOverCard, titleOverCard, titleColourOverCard, accentOverCard] = present();
        // Over the card, in the card's colours, its title at the card's unit.
        QCOMPARE(titleColourOverCard, QColor(Qt::white));
        QCOMPARE(accentOverCard, look.accent);
        QCOMPARE(titleOverCard, qRound(18 * cardWidth / 300.0));
        // Narrower than the card, which shows round it, yet as wide as to cover the card's
        // texts from their inset in.
        QVERIFY2(overCard <= cardWidth * 92 / 100 && overCard >= cardWidth * 85 / 100,
                 qPrintable(QString("box %1 over a card %2 wide").arg(overCard).arg(cardWidth)));
        // On the card's middle, wherever the card stands in the window.
        QVERIFY2(qAbs(middleOverCard - cardWidth / 2) <= 1, qPrintable(QString::number(middleOverCard)));
        // A card that goes leaves the alerts the window's width and unit.
        delete card;
        const auto [bare, middleBare, titleBare, titleColourBare, accentBare] = present();
        QVERIFY(qAbs(middleBare - window.width() / 2) <= 1);
        QCOMPARE(titleColourBare, QColor(Qt::white));
        QCOMPARE(accentBare, AlertLook().accent);
        QCOMPARE(titleBare, qRound(18 * NVScaleFor(window)));
        QCOMPARE(bare, qMin(qRound(330 * NVScaleFor(window)), window.width() - 2 * qRound(16 * NVScaleFor(window))));
    }

    // A title stands on the notices' band; an alert without one (a lone message) is the card
    // alone, no empty band over it.
    void anAlertsBandHoldsItsTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QColor>("top");
        QTest::newRow("title") << QStringLiteral("登录失败") << NoticePalette::band;
        QTest::newRow("no title") << QString() << NoticePalette::card;
    }
    void anAlertsBandHoldsItsTitle()
    {
        QFETCH(QString, title);
        QFETCH(QColor, top);
        TestSupport::ManualClockScope time;
        const auto restore = qScopeGuard([] { Screen::resetForTesting(); });
        ViewController *root = rootAt(QSize(1334, 750));
        auto *alert = AlertController::alertControllerWithTitle(title, "登录验证失败，请重新登录");
        alert->addAction({"取消", AlertAction::Style::Cancel, nullptr});
        alert->addAction({"复制设备码", AlertAction::Style::Default, nullptr});
        root->presentViewController(alert, false);
        time.advance(ViewController::CrossDissolveMs + Animator::FrameMs);
        QWidget *box = alert->actionButtons().first()->parentWidget();
        const QImage shown = box->grab().toImage();
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 60).rgb(), top.rgb());
        alert->tapAction("取消");
        time.advance(ViewController::CrossDissolveMs + Animator::FrameMs);
    }

    // The title's glyphs stand in the middle of their band, with air over and under them of
    // at least half their height, over the bare window and over a card at its unit.
    void anAlertsTitleStandsInTheMiddleOfItsBand_data()
    {
        QTest::addColumn<int>("cardWidth");
        QTest::newRow("bare window") << 0;
        QTest::newRow("over a card") << 392;
    }
    void anAlertsTitleStandsInTheMiddleOfItsBand()
    {
        QFETCH(int, cardWidth);
        TestSupport::ManualClockScope time;
        const auto restore = qScopeGuard([] { Screen::resetForTesting(); });
        ViewController *root = rootAt(QSize(1334, 750));
        if (cardWidth > 0) {
            auto *card = new View(root->view());
            card->setFrame(QRectF(0, 0, cardWidth, cardWidth));
            card->show();
            AlertController::standOver(root->view(), card, 300);
        }
        auto *alert = AlertController::alertControllerWithTitle("添加新小号", "请求超时");
        alert->addAction({"取消", AlertAction::Style::Cancel, nullptr});
        alert->addAction({"确认", AlertAction::Style::Default, nullptr});
        root->presentViewController(alert, false);
        time.advance(ViewController::CrossDissolveMs + Animator::FrameMs);
        const QImage shown = alert->actionButtons().first()->parentWidget()->grab().toImage();
        const QRgb band = NoticePalette::band.rgb();
        int bandBottom = shown.height() / 60;
        while (bandBottom < shown.height() && shown.pixel(shown.width() / 8, bandBottom) == band)
            ++bandBottom;
        // The rows holding the title's white ink (the middle half: the corners are not the box's).
        int first = -1, last = -1;
        for (int y = 0; y < bandBottom; ++y) {
            for (int x = shown.width() / 4; x < shown.width() * 3 / 4; ++x) {
                if (qGreen(shown.pixel(x, y)) > 200 && qBlue(shown.pixel(x, y)) > 200) {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
            }
        }
        QVERIFY(first > 0);
        const int over = first, under = bandBottom - 1 - last, ink = last - first + 1;
        QVERIFY2(qAbs(over - under) <= 2 && qMin(over, under) * 2 >= ink,
                 qPrintable(QString("air %1 over and %2 under glyphs %3 high").arg(over).arg(under).arg(ink)));
        alert->tapAction("取消");
        time.advance(ViewController::CrossDissolveMs + Animator::FrameMs);
    }

    // Without a title the message's glyphs stand as far under the inner rule as the actions
    // stand over it at the foot.
    void anUntitledAlertHasEvenAirOverItsTextAndUnderItsActions()
    {
        TestSupport::ManualClockScope time;
        const auto restore = qScopeGuard([] { Screen::resetForTesting(); });
        ViewController *root = rootAt(QSize(1334, 750));
        auto *alert = AlertController::alertControllerWithTitle(QString(), "登录验证失败，请重新登录");
        alert->addAction({"取消", AlertAction::Style::Cancel, nullptr});
        alert->addAction({"复制设备码", AlertAction::Style::Default, nullptr});
        root->presentViewController(alert, false);
        time.advance(ViewController::CrossDissolveMs + Animator::FrameMs);
        const QImage shown = alert->actionButtons().first()->parentWidget()->grab().toImage();
        const QColor card = shown.pixelColor(shown.width() / 2, 3);
        // The runs of rows with ink across the middle half: the rule, the message, the
        // actions, the rule.
        QList<std::pair<int, int>> runs;
        for (int y = 0; y < shown.height(); ++y) {
            bool ink = false;
            for (int x = shown.width() / 4; x < shown.width() * 3 / 4 && !ink; ++x) {
                const QColor c = shown.pixelColor(x, y);
                ink = qAbs(c.red() - card.red()) + qAbs(c.green() - card.green()) + qAbs(c.blue() - card.blue()) > 60;
            }
            if (!ink)
                continue;
            if (!runs.isEmpty() && runs.last().second == y - 1)
                runs.last().second = y;
            else
                runs.append({y, y});
        }
        QVERIFY2(runs.size() >= 4, qPrintable(QString::number(runs.size())));
        const int over = runs.at(1).first - runs.at(0).second - 1;
        const int under = runs.last().first - runs.at(runs.size() - 2).second - 1;
        QVERIFY2(qAbs(over - under) <= 3, qPrintable(QString("%1 over the text, %2 under the actions").arg(over).arg(under)));
        alert->tapAction("取消");
        time.advance(ViewController::CrossDissolveMs + Animator::FrameMs);
    }

    // A message wraps at the box's full text width; only one whose last line would hold a few
    // characters is set in even lines.
    void anAlertsMessageEvensOnlyAnOrphan_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("evened");
        QTest::newRow("one line") << QStringLiteral("游戏画面暂时无法显示，请重新启动。") << false;
        QTest::newRow("a long last line") << QStringLiteral("网络连接失败，请检查您的网络设置后再重新尝试登录") << false;
        QTest::newRow("three characters over") << QStringLiteral("网络连接失败，请检查网络设置后再重试一次") << true;
    }
    void anAlertsMessageEvensOnlyAnOrphan()
    {
        QFETCH(QString, message);
        QFETCH(bool, evened);
        TestSupport::ManualClockScope time;
        const auto restore = qScopeGuard([] { Screen::resetForTesting(); });
        ViewController *root = rootAt(QSize(1334, 750));
        auto *alert = AlertController::alertControllerWithTitle("提示", message);
        alert->addAction({"确定", AlertAction::Style::Default, nullptr});
        root->presentViewController(alert, false);
        time.advance(ViewController::CrossDissolveMs + Animator::FrameMs);
        auto *label = alert->view()->findChild<Label *>("message");
        const QStringList lines = TextBlock(AttributedText(message), label->font(), label->width()).lineTexts();
        const QRect box(label->parentWidget()->mapTo(alert->view(), QPoint(0, 0)), label->parentWidget()->size());
        const int margins = box.width() - label->width();
        if (evened) {
            QCOMPARE(lines.size(), 2);
            QVERIFY2(qAbs(lines.first().size() - lines.last().size()) <= 1, qPrintable(lines.join('|')));
        } else {
            // The label has nearly the box's whole width.
            QVERIFY2(margins < box.width() / 5, qPrintable(QString::number(margins)));
            QVERIFY(lines.last().size() > 3);
        }
        if (lines.size() == 1) {
            // One line stands with its ink in the box's middle, a closing "。" and its blank half
            // or not.
            const QFontMetricsF metrics(label->font());
            const QString last = message.right(1);
            const qreal start = label->geometry().left() + (label->width() - metrics.horizontalAdvance(message)) / 2;
            const qreal inkLeft = start + metrics.tightBoundingRect(message.left(1)).left();
            const qreal inkRight = start + metrics.horizontalAdvance(message) - metrics.horizontalAdvance(last)
                + metrics.tightBoundingRect(last).right();
            QVERIFY2(qAbs(inkLeft - (box.width() - inkRight)) <= 3,
                     qPrintable(QString("ink %1 from the left, %2 from the right").arg(inkLeft).arg(box.width() - inkRight)));
        }
        alert->tapAction("确定");
        time.advance(ViewController::CrossDissolveMs + Animator::FrameMs);
    }

    // A page laid out in points again at each scale: its views' fonts, its buttons' images and
    // its fields' text margins follow the scale, a font inherited from a parent is scaled once, and a font its owner
    // gives it meanwhile is its new size in points.
    void aPageInPointsTakesEachScaleFromItsOwnFonts()
    {
        View page;
        page.setFont(Font::systemFontOfSize(12));
        auto *label = new Label(QStringLiteral("标题"), &page);
        label->setFont(Font::systemFontOfSize(14));
        auto *group = new View(&page);
        auto *inherited = new Label(QStringLiteral("说明"), group);
        auto *button = new Button(&page);
        button->setImage(QStringLiteral("TJSDK.bundle/tj_close"));
        auto *field = new TextField(&page);
        field->setTextMargins(10, 0, 10, 0);
        const auto pixels = [](const QWidget *view) { return view->font().pixelSize(); };

        PointScale::applyToPage(&page, 1.44);
        QCOMPARE(pixels(label), 20);
        QCOMPARE(pixels(inherited), 17);
        QCOMPARE(button->imageScale(), 1.44);
        QCOMPARE(field->textMargins(), QMargins(14, 0, 14, 0));
        PointScale::applyToPage(&page, 1.44);
        QCOMPARE(pixels(inherited), 17);

        label->setFont(Font::systemFontOfSize(16));
        PointScale::applyToPage(&page, 1);
        QCOMPARE(pixels(label), 16);
        QCOMPARE(pixels(inherited), 12);
        QCOMPARE(button->imageScale(), 1.0);
        QCOMPARE(field->textMargins(), QMargins(10, 0, 10, 0));
        PointScale::applyToPage(&page, 1.44);
        QCOMPARE(pixels(label), 23);
    }

    // A view built once at fixed points: its corner radii (those given to some corners too) and
    // its fields' text margins are points as its frames are, drawn at each scale; one its owner
    // gives meanwhile is its new size in points.
    void aFixedViewTakesItsCornersAndMarginsToTheScale()
    {
        View form;
        form.setFrame(QRectF(0, 0, 300, 200));
        form.setCornerRadius(6);
        auto *tab = new View(&form);
        tab->setFrame(QRectF(10, 10, 100, 40));
        tab->setCornerRadius(10, ViewLayer::TopLeft | ViewLayer::TopRight);
        auto *field = new TextField(&form);
        field->setGeometry(20, 60, 200, 40);
        field->setTextMargins(10, 0, 40, 0);

        PointScale::scaleFixed(&form, 1.5);
        QCOMPARE(ViewLayer::of(&form)->cornerRadius(), 9.0);
        QCOMPARE(ViewLayer::of(tab)->cornerRadius(), 15.0);
        QCOMPARE(ViewLayer::of(tab)->maskedCorners(), int(ViewLayer::TopLeft | ViewLayer::TopRight));
        QCOMPARE(field->textMargins(), QMargins(15, 0, 60, 0));
        PointScale::scaleFixed(&form, 1.5);
        QCOMPARE(ViewLayer::of(tab)->cornerRadius(), 15.0);
        QCOMPARE(field->textMargins(), QMargins(15, 0, 60, 0));

        tab->setCornerRadius(4, ViewLayer::TopLeft | ViewLayer::TopRight);
        field->setTextMargins(8, 0, 8, 0);
        PointScale::scaleFixed(&form, 1);
        QCOMPARE(ViewLayer::of(&form)->cornerRadius(), 6.0);
        QCOMPARE(ViewLayer::of(tab)->cornerRadius(), 4.0);
        QCOMPARE(field->textMargins(), QMargins(8, 0, 8, 0));
        PointScale::scaleFixed(&form, 2);
        QCOMPARE(ViewLayer::of(tab)->cornerRadius(), 8.0);
        QCOMPARE(field->textMargins(), QMargins(16, 0, 16, 0));
    }

    void imageViewPlacesItsImageAsItsContentModeSays_data()
    {
        QTest::addColumn<ImageView::ContentMode>("mode");
        QTest::addColumn<QRectF>("placed");
        // A 20 x 10 image in a 40 x 40 view.
        QTest::newRow("scale to fill") << ImageView::ContentMode::ScaleToFill << QRectF(0, 0, 40, 40);
        QTest::newRow("aspect fit") << ImageView::ContentMode::ScaleAspectFit << QRectF(0, 10, 40, 20);
        QTest::newRow("aspect fill") << ImageView::ContentMode::ScaleAspectFill << QRectF(-20, 0, 80, 40);
        QTest::newRow("centre") << ImageView::ContentMode::Center << QRectF(10, 15, 20, 10);
    }
    void imageViewPlacesItsImageAsItsContentModeSays()
    {
        QFETCH(ImageView::ContentMode, mode);
        QFETCH(QRectF, placed);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("B.bundle");
        writeFile(dir.path() + "/B.bundle/wide.svg", kSvg);
        Resources::setRootForTesting(dir.path());
        ImageView view("B.bundle/wide");
        Resources::setRootForTesting(QString());
        view.setFrame(QRectF(0, 0, 40, 40));
        QCOMPARE(view.contentMode(), ImageView::ContentMode::ScaleToFill);
        view.setContentMode(mode);
        QCOMPARE(view.imageRect(), placed);

        // What is drawn is the placed rectangle, cut to the view.
        QImage canvas(40, 40, QImage::Format_ARGB32);
        canvas.fill(Qt::transparent);
        view.render(&canvas, QPoint(), QRegion(), QWidget::RenderFlags());
        const QRect inside = placed.toRect().intersected(QRect(0, 0, 40, 40));
        for (int y = 1; y < 40; y += 2) {
            for (int x = 1; x < 40; x += 2) {
                const bool painted = canvas.pixelColor(x, y).alpha() > 0;
                QVERIFY2(painted == inside.contains(x, y), qPrintable(QString("%1,%2").arg(x).arg(y)));
            }
        }
    }

    void imagesResolveSvgThenPngAndMissingOnesDrawNothing()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("B.bundle");
        writeFile(dir.path() + "/B.bundle/both.svg", kSvg);
        QImage png(4, 4, QImage::Format_ARGB32);
        png.fill(Qt::blue);
        png.save(dir.path() + "/B.bundle/both.png");
        png.save(dir.path() + "/B.bundle/onlypng.png");
        Resources::setRootForTesting(dir.path());

        QCOMPARE(Image::named("B.bundle/both").size(), QSizeF(20, 10));
        QCOMPARE(Image::named("B.bundle/onlypng").size(), QSizeF(4, 4));

        ImageView missing;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("image not found.*B.bundle/none"));
        missing.setImageName("B.bundle/none");
        missing.setImageName("B.bundle/none"); // logged once only
        QVERIFY(missing.image().isNull());
        QCOMPARE(missing.imageName(), QString("B.bundle/none"));
        missing.resize(10, 10);
        QImage canvas(10, 10, QImage::Format_ARGB32);
        canvas.fill(Qt::transparent);
        missing.render(&canvas, QPoint(), QRegion(), QWidget::RenderFlags());
        QCOMPARE(canvas.pixelColor(5, 5).alpha(), 0);

        ImageView shown("B.bundle/both");
        shown.resize(20, 10);
        canvas.fill(Qt::transparent);
        shown.render(&canvas, QPoint(), QRegion(), QWidget::RenderFlags());
        QCOMPARE(canvas.pixelColor(5, 5), QColor(Qt::red));
        Resources::setRootForTesting(QString());
    }

    void buttonShowsTheArtAndTitleOfItsState()
    {
        Button button;
        button.setBackgroundImage("NVFUNSDK.bundle/x/normal");
        button.setBackgroundImage("NVFUNSDK.bundle/x/selected", Button::Selected);
        button.setTitle("领取");
        button.setTitle("已领取", Button::Disabled);
        QCOMPARE(button.currentBackgroundImage(), QString("NVFUNSDK.bundle/x/normal"));
        button.setSelected(true);
        QCOMPARE(button.state(), Button::Selected);
        QCOMPARE(button.currentBackgroundImage(), QString("NVFUNSDK.bundle/x/selected"));
        QCOMPARE(button.currentTitle(), QString("领取"));
        button.setEnabled(false);
        QCOMPARE(button.currentTitle(), QString("已领取"));
        QCOMPARE(button.currentBackgroundImage(), QString("NVFUNSDK.bundle/x/normal"));

        int taps = 0;
        Button enabled;
        connect(&enabled, &QAbstractButton::clicked, [&] { ++taps; });
        enabled.resize(40, 40);
        QTest::mouseClick(&enabled, Qt::LeftButton);
        QCOMPARE(taps, 1);
    }

    void alertRunsTheTappedActionAfterClosing()
    {
        // On the test's clock: the closing's last steps run here, not in a later test's window.
        TestSupport::ManualClockScope time;
        auto *root = new ViewController;
        Window::applicationWindow()->setRootViewController(root);
        Window::applicationWindow()->makeKeyAndVisible();

        QStringList ran;
        auto *alert = AlertController::alertControllerWithTitle("提示", "确认吗");
        alert->addTextFieldWithConfigurationHandler([](QLineEdit *f) { f->setText("preset"); });
        alert->addAction({"确认", AlertAction::Style::Default, [&] {
                              ran << "ok:" + alert->textFields().first()->text()
                                         + (root->presentedViewController() ? " shown" : " closed");
                          }});
        alert->addAction({"取消", AlertAction::Style::Cancel, [&] { ran << "cancel"; }});
        root->presentViewController(alert, true);

        QCOMPARE(alert->title(), QString("提示"));
        QCOMPARE(alert->message(), QString("确认吗"));
        QCOMPARE(alert->actionButtons().size(), 2);
        QCOMPARE(alert->actionButtons().at(1)->currentTitle(), QString("取消"));
        // The cancel button stands on the left of the pair.
        QVERIFY(alert->actionButtons().at(1)->geometry().x() < alert->actionButtons().at(0)->geometry().x());
        // The action Enter takes is the filled one, not the way back; both titles share one weight.
        QCOMPARE(alert->actionButtons().at(0)->titleColor(), QColor(Qt::white));
        QVERIFY(alert->actionButtons().at(1)->titleColor() != QColor(Qt::white));
        QCOMPARE(alert->actionButtons().at(0)->font().bold(), alert->actionButtons().at(1)->font().bold());
        alert->textFields().first()->setText("typed");
        QVERIFY(alert->tapAction("确认"));
        QCOMPARE(ran, QStringList{"ok:typed closed"});
        QCOMPARE(root->presentedViewController(), nullptr);
        time.advance(ViewController::CrossDissolveMs + Animator::FrameMs);
    }

    // The headline of an alert looks the same whether it comes as the title or, alone, as the message.
    void aLoneAlertMessageIsSetAsBodyTextAsUnderATitle()
    {
        const auto fontOf = [](AlertController *alert, const QString &name) {
            alert->view();
            Label *label = alert->view()->findChild<Label *>(name);
            return label ? label->font() : QFont();
        };
        auto *titled = AlertController::alertControllerWithTitle("登录失败", "请求超时");
        auto *alone = AlertController::alertControllerWithTitle(QString(), "登录失败");
        const QFont headline = fontOf(titled, "title");
        const QFont body = fontOf(titled, "message");
        const QFont lone = fontOf(alone, "message");
        QVERIFY(headline.bold());
        // Under a title the message is the smaller, regular text, and so is a message alone.
        QVERIFY(!body.bold());
        QVERIFY(body.pixelSize() < headline.pixelSize());
        QCOMPARE(lone.bold(), body.bold());
        QCOMPARE(lone.pixelSize(), body.pixelSize());
        delete titled;
        delete alone;
    }

    void activityIndicatorHidesWhenStopped()
    {
        TestSupport::ManualClockScope time;
        QWidget parent;
        auto *indicator = new ActivityIndicator(ActivityIndicator::Style::Gray, &parent);
        parent.show();
        QVERIFY(!indicator->isVisible());
        indicator->startAnimating();
        QVERIFY(indicator->isAnimating());
        QVERIFY(indicator->isVisible());
        time.advance(1000);
        indicator->stopAnimating();
        QVERIFY(!indicator->isAnimating());
        QVERIFY(!indicator->isVisible());
    }

    void coverSwallowsTouches()
    {
        QWidget parent;
        parent.resize(200, 200);
        int below = 0;
        auto *button = new Button(&parent);
        button->setGeometry(0, 0, 200, 200);
        connect(button, &QAbstractButton::clicked, [&] { ++below; });
        parent.show();
        auto *cover = new Cover(&parent);
        int covered = 0;
        connect(cover, &Cover::tapped, [&] { ++covered; });
        QCOMPARE(cover->geometry(), parent.rect());
        QCOMPARE(cover->dimAlpha(), 0.3);
        QCOMPARE(cover->blurStyle(), Cover::BlurStyle::Dark);
        QTest::mouseClick(&parent, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseClick(cover, Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(below, 0);
        QCOMPARE(covered, 1);
    }

    void coverShowsWhatLiesBelowBlurredOverItsWholeSize()
    {
        QWidget parent;
        parent.resize(240, 120);
        for (const auto &[x, colour] : {std::pair{0, QColor(Qt::red)}, std::pair{120, QColor(Qt::blue)}}) {
            auto *half = new QWidget(&parent);
            half->setGeometry(x, 0, 120, 120);
            half->setAutoFillBackground(true);
            QPalette palette = half->palette();
            palette.setColor(QPalette::Window, colour);
            half->setPalette(palette);
        }
        parent.show();
        auto *cover = new Cover(&parent, 0.5, Cover::BlurStyle::Dark, 0.4);
        const QImage shown = cover->grab().toImage();
        const auto redOverBlue = [&](int x) {
            const QColor c = shown.pixelColor(x, 60);
            return c.red() - c.blue();
        };
        // Each side keeps its colour far from the edge, to the cover's far corners ...
        QVERIFY(redOverBlue(5) > 0);
        QVERIFY(redOverBlue(234) < 0);
        QCOMPARE(shown.pixelColor(5, 115), shown.pixelColor(5, 5));
        // ... and the edge between them is smeared, not sharp.
        const QColor edge = shown.pixelColor(117, 60);
        QVERIFY(edge.red() > 0 && edge.blue() > 0);
        QVERIFY(redOverBlue(100) > redOverBlue(117));
        QVERIFY(redOverBlue(117) > redOverBlue(123));
        QVERIFY(redOverBlue(123) > redOverBlue(140));
    }

    // Grown, then shrunk, with what lay below changed meanwhile: once the size settles the
    // blur is what lies below now, at the new size, not the first picture stretched.
    void coverTakesWhatLiesBelowAgainOnceAResizeSettles()
    {
        TestSupport::ManualClockScope time;
        QWidget parent;
        parent.resize(240, 120);
        QPalette black = parent.palette();
        black.setColor(QPalette::Window, Qt::black);
        parent.setPalette(black);
        auto *below = new QWidget(&parent);
        below->setGeometry(parent.rect());
        below->setAutoFillBackground(true);
        QPalette palette = below->palette();
        palette.setColor(QPalette::Window, Qt::red);
        below->setPalette(palette);
        parent.show();
        auto *cover = new Cover(&parent, 0.5, Cover::BlurStyle::Dark, 0.4);
        auto *above = new QWidget(&parent); // a window over the cover stays out of its blur
        above->setGeometry(0, 0, 60, 60);
        above->show();
        QVERIFY(cover->backdrop().pixelColor(cover->backdrop().rect().center()).red() > 200);
        int settled = 0;
        connect(cover, &Cover::settled, [&] { ++settled; });

        palette.setColor(QPalette::Window, Qt::blue);
        below->setPalette(palette);
        parent.resize(480, 240);
        below->setGeometry(0, 0, 240, 240);
        time.advance(150);
        parent.resize(360, 180);
        time.advance(150);
        TestSupport::drainEvents();
        QCOMPARE(settled, 0);
        QVERIFY(cover->backdrop().pixelColor(0, 0).red() > 200);
        time.advance(50);
        TestSupport::drainEvents();
        QCOMPARE(settled, 1);
        const QImage backdrop = cover->backdrop();
        QCOMPARE(backdrop.size(), Image::shrunk(QImage(QSize(360, 180), QImage::Format_ARGB32), 12).size());
        // Blue where the view below stands now, the parent's black where it does not.
        const QColor left = backdrop.pixelColor(2, backdrop.height() / 2);
        QVERIFY2(left.blue() > 200 && left.red() < 50, qPrintable(left.name()));
        const QColor right = backdrop.pixelColor(backdrop.width() - 1, backdrop.height() / 2);
        QVERIFY2(right.blue() < 50 && right.red() < 50, qPrintable(right.name()));
    }

    // A page draws at its new size only once its engine has the frame, after the size
    // settled: what lies below, drawn anew then, is what the blur shows.
    void coverTakesWhatLiesBelowAgainWhenItDrawsAfterAResize()
    {
        TestSupport::ManualClockScope time;
        QWidget parent;
        parent.resize(240, 120);
        auto *cover = new Cover(&parent, 0.5, Cover::BlurStyle::Dark, 0.4);
        // Red below the cover, drawn at the first size.
        auto *below = new QWidget;
        below->setAutoFillBackground(true);
        QPalette palette = below->palette();
        palette.setColor(QPalette::Window, Qt::red);
        below->setPalette(palette);
        below->setParent(&parent);
        below->setGeometry(parent.rect());
        below->lower();
        parent.show();
        TestSupport::drainEvents();
        time.advance(Cover::ResizeSettleMs);
        TestSupport::drainEvents();
        parent.resize(480, 240);
        below->setGeometry(parent.rect());
        time.advance(Cover::ResizeSettleMs);
        TestSupport::drainEvents();
        QVERIFY(cover->backdrop().pixelColor(2, 2).red() > 200);

        palette.setColor(QPalette::Window, Qt::green);
        below->setPalette(palette);
        below->repaint();
        time.advance(100);
        TestSupport::drainEvents();
        const QColor now = cover->backdrop().pixelColor(2, 2);
        QVERIFY2(now.green() > 200 && now.red() < 50, qPrintable(now.name()));
    }

    // While it watches what lies below after a resize, a cover is drawn again only when that
    // changed: its own drawing, and drawing over it (a countdown ticking in a window on it),
    // draws what lies below under it too, and must not keep it taking and drawing itself.
    void coverDrawnAgainOnlyWhenWhatLiesBelowChanged()
    {
        TestSupport::ManualClockScope time;
        QWidget parent;
        parent.resize(240, 120);
        auto *below = new QWidget(&parent);
        below->setGeometry(parent.rect());
        below->setAutoFillBackground(true);
        QPalette palette = below->palette();
        palette.setColor(QPalette::Window, Qt::red);
        below->setPalette(palette);
        auto *cover = new Cover(&parent, 0.5, Cover::BlurStyle::Dark, 0.4);
        auto *above = new QWidget(&parent);
        above->setGeometry(20, 20, 60, 30);
        parent.show();
        TestSupport::drainEvents();
        time.advance(Cover::ResizeSettleMs);
        auto *draws = new PaintRecorder(cover);
        parent.resize(480, 240);
        below->setGeometry(parent.rect());
        time.advance(Cover::ResizeSettleMs);
        // The cover is drawn whole at the new size, with what lay below when it settled, before
        // the ticks: only then does a draw tell what the ticks caused.
        QVERIFY(draws->drawnWholeAndStill(cover->rect()));

        for (int step = 0; step < 10; ++step) {
            above->update(); // drawn over the cover, as a label set at each tick is
            time.advance(100);
            TestSupport::drainEvents();
        }
        // Drawn only under what was drawn over it.
        QVERIFY(!draws->rects.isEmpty());
        for (const QRect &drawn : std::as_const(draws->rects))
            QVERIFY2(above->geometry().contains(drawn), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())));
        const QImage held = cover->backdrop();
        palette.setColor(QPalette::Window, Qt::green);
        below->setPalette(palette);
        below->repaint();
        time.advance(100);
        TestSupport::drainEvents();
        QVERIFY(cover->backdrop() != held);
    }

    // A screen beneath a cover closes (a cashier under a pop-up, hidden then deleted) or one
    // opens there: once it has drawn, the cover's blur is what lies below now.
    void coverTakesWhatLiesBelowAgainWhenAScreenBeneathOpensOrCloses_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("closed") << "closed";
        QTest::newRow("deleted") << "deleted";
        QTest::newRow("opened") << "opened";
    }
    void coverTakesWhatLiesBelowAgainWhenAScreenBeneathOpensOrCloses()
    {
        QFETCH(QString, change);
        TestSupport::ManualClockScope time;
        QWidget parent;
        parent.resize(240, 120);
        parent.setAutoFillBackground(true);
        QPalette black = parent.palette();
        black.setColor(QPalette::Window, Qt::black);
        parent.setPalette(black);
        auto *screen = new QWidget(&parent);
        screen->setGeometry(parent.rect());
        screen->setAutoFillBackground(true);
        QPalette red = screen->palette();
        red.setColor(QPalette::Window, Qt::red);
        screen->setPalette(red);
        screen->setVisible(change != "opened");
        parent.show();
        TestSupport::drainEvents();
        auto *cover = new Cover(&parent, 0.5, Cover::BlurStyle::Dark, 0.4);
        auto *popUp = new QWidget(&parent);
        popUp->setGeometry(80, 30, 80, 60);
        popUp->show();
        TestSupport::drainEvents();
        // Long after the cover came: it no longer watches what lies below for a resize's draws.
        time.advance(Cover::ResizeSettleMs);
        time.advance(5000);
        TestSupport::drainEvents();
        const auto centre = [cover] { return cover->backdrop().pixelColor(cover->backdrop().rect().center()); };
        QCOMPARE(centre().red() > 200, change != "opened");

        if (change == "closed")
            screen->hide();
        else if (change == "deleted")
            delete screen;
        else
            screen->show();
        TestSupport::drainEvents();
        time.advance(100);
        TestSupport::drainEvents();
        QVERIFY2((centre().red() > 200) == (change == "opened"), qPrintable(centre().name()));
    }

    // Taking what lies below draws the whole window below: a cover shown at the size it took
    // it at does not take it again as it settles, nor when only what stands over it draws (a
    // countdown ticking in a window on it draws the window below under the label too). What
    // lies below drawn anew where it shows is taken.
    void coverTakesWhatLiesBelowOnlyWhenItMayShowChanged()
    {
        TestSupport::ManualClockScope time;
        QWidget parent;
        parent.resize(240, 120);
        auto *below = new QWidget(&parent);
        below->setGeometry(parent.rect());
        below->setAutoFillBackground(true);
        QPalette palette = below->palette();
        palette.setColor(QPalette::Window, Qt::red);
        below->setPalette(palette);
        parent.show();
        TestSupport::drainEvents();
        auto *cover = new Cover(&parent, 0.5, Cover::BlurStyle::Dark, 0.4);
        auto *coverDraws = new PaintRecorder(cover);
        auto *above = new QWidget(&parent);
        above->setGeometry(20, 20, 60, 30);
        above->show();
        // The cover's first draw draws everything under it too: it comes before the ticks, or
        // it would be taken for one of theirs.
        QVERIFY(coverDraws->drawnWholeAndStill(cover->rect()));
        auto *draws = new PaintRecorder(below);
        time.advance(Cover::ResizeSettleMs);
        TestSupport::drainEvents();
        for (int step = 0; step < 10; ++step) {
            above->update();
            time.advance(100);
            TestSupport::drainEvents();
        }
        QVERIFY(!draws->rects.isEmpty());
        for (const QRect &drawn : std::as_const(draws->rects))
            QVERIFY2(above->geometry().contains(drawn), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())));

        palette.setColor(QPalette::Window, Qt::green);
        below->setPalette(palette);
        below->update(QRect(100, 60, 40, 40));
        time.advance(100);
        TestSupport::drainEvents();
        const QColor now = cover->backdrop().pixelColor(cover->backdrop().rect().center());
        QVERIFY2(now.green() > 200 && now.red() < 50, qPrintable(now.name()));
    }

    // A cover, or a view told to fill its parent, moved to another parent fills that one and
    // follows its resizes.
    void aCoverFillsTheParentItIsMovedTo()
    {
        QWidget first, second;
        first.resize(200, 100);
        second.resize(300, 150);
        first.show();
        second.show();
        auto *cover = new Cover(&first, 0.3, Cover::BlurStyle::None);
        auto *dim = new QWidget(&first);
        Cover::fillParent(dim);
        for (QWidget *view : {static_cast<QWidget *>(cover), dim}) {
            view->setParent(&second);
            QCOMPARE(view->geometry(), second.rect());
        }
        second.resize(500, 280);
        first.resize(100, 50);
        QCOMPARE(cover->geometry(), second.rect());
        QCOMPARE(dim->geometry(), second.rect());
    }

    void statusToastStaysLongerForLongTexts()
    {
        TestSupport::ManualClockScope time;
        // Shown over a screen that is shown itself, whatever ran before.
        rootAt(Screen::DefaultSize);
        StatusToastView::install();
        StatusToast::core().show("区服ID为空");
        TestSupport::drainEvents();
        QVERIFY(StatusToastView::current());
        QCOMPARE(StatusToastView::current()->text(), QString("区服ID为空"));
        QVERIFY(StatusToastView::current()->isVisible());
        time.advance(1999);
        QVERIFY(StatusToastView::current());
        time.advance(1);
        QVERIFY(TestSupport::waitFor([] { return !StatusToastView::current(); }));

        const QString longText(40, QChar(u'长'));
        StatusToast::props().show(longText);
        TestSupport::drainEvents();
        QVERIFY(StatusToastView::current()->durationMs() > 2000);
        time.advance(2000);
        TestSupport::drainEvents();
        QCOMPARE(StatusToastView::current()->text(), longText);
    }

    // Its text and padding are in points: as large at the default size and in a smaller window,
    // grown in a larger one.
    void statusToastGrowsWithALargerWindow_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("pixels");
        QTest::newRow("1334x750") << QSize(1334, 750) << 16;
        QTest::newRow("1024x576") << QSize(1024, 576) << 16;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 23;
        QTest::newRow("1080x1920") << QSize(1080, 1920) << 23;
    }
    void statusToastGrowsWithALargerWindow()
    {
        QFETCH(QSize, screen);
        QFETCH(int, pixels);
        TestSupport::ManualClockScope time;
        Screen::main().setSize(screen);
        StatusToastView::install();
        StatusToast::core().show("角色名称不能为空");
        TestSupport::drainEvents();
        StatusToastView *toast = StatusToastView::current();
        QVERIFY(toast);
        QCOMPARE(toast->font().pixelSize(), pixels);
        const int padding = qRound(10 * std::max(1.0, std::min(screen.width(), screen.height()) / 750.0));
        const QSize text = toast->sizeThatFits(QSize(0, 0));
        QCOMPARE(toast->size(), text + QSize(2 * padding, 2 * padding));
        QVERIFY(qAbs(toast->x() + toast->width() / 2 - screen.width() / 2) <= 1);
    }

private:
    // A root controller on the application window, the screen at the given size.
    static ViewController *rootAt(const QSize &size)
    {
        Screen::main().setSize(size);
        auto *root = new ViewController;
        Window::applicationWindow()->setRootViewController(root);
        Window::applicationWindow()->makeKeyAndVisible();
        return root;
    }
};

H5HOST_TEST(UiCoreTest)

#include "tst_uicore.moc"
