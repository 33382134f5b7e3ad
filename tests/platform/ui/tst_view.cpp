#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "Resources.h"
#include "Screen.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "View.h"
#include "ViewTree.h"
#include "Window.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {
// An overlay window with a large button beneath everything the test places on it.
struct Stage {
    Window *window = new Window;
    Button *below = new Button(window);
    int belowTaps = 0;

    Stage()
    {
        below->setGeometry(0, 0, 600, 600);
        QObject::connect(below, &QAbstractButton::clicked, [this] { ++belowTaps; });
        window->makeKeyAndVisible();
    }

    template <typename V>
    V *add(const QRect &frame, int *taps = nullptr)
    {
        auto *view = new V(window);
        view->setGeometry(frame);
        view->show();
        if constexpr (std::is_base_of_v<QAbstractButton, V>) {
            if (taps)
                QObject::connect(view, &QAbstractButton::clicked, [taps] { ++*taps; });
        }
        return view;
    }
};

// A view that draws a hidden stage of parts as its content, as a turntable piece does.
class StageHolder : public View
{
public:
    explicit StageHolder(QWidget *parent)
        : View(parent)
        , stage(new QWidget(this))
    {
        stage->hide();
        stage->resize(100, 100);
    }
    QWidget *stage;

protected:
    void paintContent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.translate(layerBounds().topLeft());
        stage->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
};

// A part that draws its own content, as an image view does.
class PaintedPart : public View
{
public:
    using View::View;

protected:
    void paintContent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(layerBounds(), Qt::blue);
    }
};

// A view whose content is one colour that changes.
class Swatch : public View
{
public:
    using View::View;
    QColor colour = Qt::blue;

protected:
    void paintContent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(layerBounds(), colour);
    }
};

QColor pixel(QWidget *widget, const QPoint &point)
{
    return widget->grab().toImage().pixelColor(point);
}
} // namespace

class ViewTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Screen::resetForTesting(); }

    // A coupon background 260 wide whose left 112 are its coloured end, drawn 600 wide: with
    // caps the end keeps its width and only the middle stretches.
    void resizableImageKeepsItsCaps()
    {
        const QColor end("#6137e7");
        for (bool caps : {false, true}) {
            ImageView view("TJSDK.bundle/tj_tab_myCouponBg1");
            view.setFrame(QRectF(0, 0, 600, 90));
            if (caps)
                view.setCapInsets(EdgeInsets{0, 226, 0, 18});
            const QImage shot = view.grab().toImage();
            QCOMPARE(shot.pixelColor(50, 45), end);
            QCOMPARE(shot.pixelColor(200, 45), caps ? QColor(Qt::white) : end);
            QCOMPARE(shot.pixelColor(590, 45), QColor(Qt::white));
        }
    }

    void turnedButtonTakesTapsOnlyInsideItsShape()
    {
        Stage stage;
        int turnedTaps = 0;
        auto *turned = stage.add<Button>(QRect(100, 100, 100, 100), &turnedTaps);
        turned->setTransform(QTransform().rotate(45));

        // The frame is the turned square's bounding box, about the unchanged centre.
        QCOMPARE(turned->center(), QPointF(150, 150));
        QCOMPARE(turned->boundsSize(), QSizeF(100, 100));
        QVERIFY(qAbs(turned->frame().width() - 100 * std::sqrt(2.0)) < 1e-6);
        QCOMPARE(turned->frame().center(), QPointF(150, 150));

        struct Case {
            QPoint at;
            bool turnedTakesIt;
        };
        const Case cases[] = {
            {{150, 150}, true},
            {turned->geometry().topLeft() + QPoint(3, 3), false}, // corner of the bounding box
            {{103, 103}, false},                                   // corner of the unturned square
            {{150, 82}, true},                                     // tip of the diamond above the old square
        };
        for (const Case &c : cases) {
            const int before = turnedTaps;
            const int beforeBelow = stage.belowTaps;
            TestSupport::tapAt(c.at);
            QCOMPARE(turnedTaps - before, c.turnedTakesIt ? 1 : 0);
            QCOMPARE(stage.belowTaps - beforeBelow, c.turnedTakesIt ? 0 : 1);
        }

        turned->setTransform(QTransform());
        QCOMPARE(turned->geometry(), QRect(100, 100, 100, 100));
        TestSupport::tapAt(QPoint(103, 103));
        QCOMPARE(turnedTaps, 3);
    }

    void alphaAndInteractionDecideWhoTakesATap_data()
    {
        QTest::addColumn<double>("alpha");
        QTest::addColumn<bool>("interaction");
        QTest::addColumn<bool>("topTakesIt");
        QTest::newRow("opaque") << 1.0 << true << true;
        QTest::newRow("translucent") << 0.5 << true << true;
        QTest::newRow("invisible") << 0.0 << true << false;
        QTest::newRow("interaction off") << 1.0 << false << false;
        QTest::newRow("container's interaction off") << 1.0 << true << false;
    }
    void alphaAndInteractionDecideWhoTakesATap()
    {
        QFETCH(double, alpha);
        QFETCH(bool, interaction);
        QFETCH(bool, topTakesIt);
        const bool containerOff = QByteArray(QTest::currentDataTag()).startsWith("container");
        Stage stage;
        int topTaps = 0;
        // Off on a container, it is off for everything inside.
        QWidget *parent = stage.window;
        if (containerOff) {
            parent = stage.add<View>(QRect(40, 40, 200, 200));
            ViewLayer::of(parent)->setUserInteractionEnabled(false);
        }
        auto *top = new Button(parent);
        top->setGeometry(QRect(50, 50, 100, 100).translated(-parent->pos()));
        top->show();
        QObject::connect(top, &QAbstractButton::clicked, [&] { ++topTaps; });
        top->setAlpha(alpha);
        top->setUserInteractionEnabled(interaction);
        TestSupport::tapAt(QPoint(100, 100));
        QCOMPARE(topTaps, topTakesIt ? 1 : 0);
        QCOMPARE(stage.belowTaps, topTakesIt ? 0 : 1);
        // Ignoring touches is not being disabled: the button still shows its normal state.
        QVERIFY(top->isEnabled());
        QCOMPARE(top->state(), Button::Normal);
    }

    void touchesFireOnlyWhenTheyEndInside()
    {
        Stage stage;
        int buttonTaps = 0;
        auto *button = stage.add<Button>(QRect(50, 50, 100, 100), &buttonTaps);
        auto *image = stage.add<ImageView>(QRect(200, 50, 100, 100));
        int imageTaps = 0;
        image->setTapAction([&] { ++imageTaps; });
        image->setUserInteractionEnabled(true);

        // Pressed, dragged off and let go outside: nothing, and nothing for what lies beneath.
        for (QWidget *view : {static_cast<QWidget *>(button), static_cast<QWidget *>(image)}) {
            const QPoint centre = view->geometry().center();
            TestSupport::pressAt(centre);
            TestSupport::moveTo(centre + QPoint(0, 300));
            QCOMPARE(button->state(), Button::Normal);
            TestSupport::releaseAt(centre + QPoint(0, 300));
        }
        QCOMPARE(buttonTaps, 0);
        QCOMPARE(imageTaps, 0);
        QCOMPARE(stage.belowTaps, 0);

        // Dragged off and back in before letting go: a tap.
        TestSupport::pressAt(QPoint(100, 100));
        TestSupport::moveTo(QPoint(100, 400));
        TestSupport::moveTo(QPoint(110, 110));
        TestSupport::releaseAt(QPoint(110, 110));
        QCOMPARE(buttonTaps, 1);
        TestSupport::tapAt(QPoint(250, 100));
        QCOMPARE(imageTaps, 1);

        // An image view that does not take touches lets the tap through, action or not.
        image->setUserInteractionEnabled(false);
        TestSupport::tapAt(QPoint(250, 100));
        QCOMPARE(imageTaps, 1);
        QCOMPARE(stage.belowTaps, 1);
    }

    void viewsAreFoundByClassAndRestacked()
    {
        Stage stage;
        auto *back = stage.add<ImageView>(QRect(0, 0, 10, 10));
        auto *panel = stage.add<View>(QRect(0, 0, 100, 100));
        auto *inner = new ImageView(panel);
        auto *front = stage.add<ImageView>(QRect(0, 0, 10, 10));

        QCOMPARE(ViewTree::firstSubviewOfClass<ImageView>(stage.window), back);
        QCOMPARE(ViewTree::subviewsOfClass<ImageView>(stage.window), (QList<ImageView *>{back, front}));
        QCOMPARE(ViewTree::subviewsOfClass<ImageView>(stage.window, ViewTree::Depth::AllDescendants),
                 (QList<ImageView *>{back, inner, front}));
        QCOMPARE(ViewTree::firstSubviewOfClass<Label>(stage.window), nullptr);
        // A class matches its subclasses.
        QCOMPARE(ViewTree::subviewsOfClass<QAbstractButton>(stage.window), (QList<QAbstractButton *>{stage.below}));

        ViewTree::bringSubviewToFront(back);
        QCOMPARE(ViewTree::subviewsOfClass<ImageView>(stage.window), (QList<ImageView *>{front, back}));
        ViewTree::sendSubviewToBack(back);
        QCOMPARE(ViewTree::firstSubviewOfClass<QWidget>(stage.window), back);

        auto *overlay = new Stage;
        QCOMPARE(ViewTree::firstWindowOfClass<Window>(), Window::windows().first());
        QVERIFY(ViewTree::windowsOfClass<Window>().contains(overlay->window));
        delete overlay->window;
        delete overlay;
    }

    void translucentViewDrawsWithItsSubviewsAsOneGroupOverItsShadow()
    {
        View canvas;
        canvas.resize(200, 200);
        canvas.setBackgroundColor(Qt::white);
        auto *card = new View(&canvas);
        card->setGeometry(50, 50, 100, 100);
        card->setBackgroundColor(Qt::red);
        auto *inner = new View(card);
        inner->setGeometry(0, 0, 50, 50);
        inner->setBackgroundColor(Qt::blue);

        card->setAlpha(0.5);
        // Half of blue over white: the red under the blue does not show through.
        const QColor blended = pixel(&canvas, QPoint(60, 60));
        QVERIFY2(qAbs(blended.red() - 128) <= 2 && qAbs(blended.green() - 128) <= 2 && blended.blue() == 255,
                 qPrintable(blended.name()));

        card->setAlpha(1);
        QVERIFY(!card->graphicsEffect());
        QCOMPARE(pixel(&canvas, QPoint(60, 60)), QColor(Qt::blue));

        QCOMPARE(pixel(&canvas, QPoint(100, 155)), QColor(Qt::white));
        card->setShadow({Qt::black, 1.0, 0, QPointF(0, 10)});
        // The shadow falls outside the card's own frame.
        QCOMPARE(pixel(&canvas, QPoint(100, 155)), QColor(Qt::black));
        QCOMPARE(pixel(&canvas, QPoint(100, 100)), QColor(Qt::red));
    }

    // A turned view that paints a hidden stage of parts, one of them turned back upright: each
    // part lands where the stage places it, whatever the turns.
    void aTurnedPartOfATurnedViewKeepsItsPlace_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::newRow("upright") << 0.0;
        QTest::newRow("quarter turn") << 90.0;
        QTest::newRow("half turn") << 180.0;
    }
    void aTurnedPartOfATurnedViewKeepsItsPlace()
    {
        QFETCH(double, degrees);
        View canvas;
        canvas.resize(300, 300);
        canvas.setBackgroundColor(Qt::white);
        auto *holder = new StageHolder(&canvas);
        holder->setGeometry(100, 100, 100, 100);
        auto *part = new PaintedPart(holder->stage);
        part->setGeometry(60, 10, 20, 20);
        part->setTransform(QTransform().rotate(-degrees + 45));
        holder->setTransform(QTransform().rotate(degrees));
        // The part's centre (70, 20) of the holder, turned about the holder's centre (150, 150).
        const QPointF centre = QTransform().rotate(degrees).map(QPointF(70 - 50, 20 - 50)) + QPointF(150, 150);
        QCOMPARE(pixel(&canvas, centre.toPoint()), QColor(Qt::blue));
        const QPointF origin = QTransform().rotate(degrees).map(QPointF(10 - 50, 10 - 50)) + QPointF(150, 150);
        QCOMPARE(pixel(&canvas, origin.toPoint()), QColor(Qt::white));
    }

    // A turned view that keeps its appearance shows it until told that its content changed;
    // a new turn or place shows at once.
    void aKeptTurnedAppearanceFollowsEveryChange()
    {
        View canvas;
        canvas.resize(300, 300);
        canvas.setBackgroundColor(Qt::white);
        auto *bar = new Swatch(&canvas);
        bar->setShouldRasterize(true);
        bar->setFrame(QRectF(100, 140, 100, 20));
        bar->setTransform(QTransform().rotate(10));
        QCOMPARE(pixel(&canvas, QPoint(110, 150)), QColor(Qt::blue));

        // Drawn again without word of the change: the kept look.
        bar->colour = Qt::green;
        QCOMPARE(pixel(&canvas, QPoint(110, 150)), QColor(Qt::blue));
        bar->setNeedsDisplay();
        QCOMPARE(pixel(&canvas, QPoint(110, 150)), QColor(Qt::green));

        // Upright, the bar runs from y 100 to 200 through the centre.
        bar->setTransform(QTransform().rotate(90));
        QCOMPARE(pixel(&canvas, QPoint(150, 110)), QColor(Qt::green));
        QCOMPARE(pixel(&canvas, QPoint(110, 150)), QColor(Qt::white));

        bar->setCenter(QPointF(150, 200));
        QCOMPARE(pixel(&canvas, QPoint(150, 240)), QColor(Qt::green));
        QCOMPARE(pixel(&canvas, QPoint(150, 110)), QColor(Qt::white));
    }

    void aKeptViewKeepsOneAppearancePerState_data()
    {
        QTest::addColumn<double>("turn");
        QTest::newRow("upright") << 0.0;
        QTest::newRow("turned") << 10.0;
    }

    // The view is lit and put out over and over: each state is drawn once, and any other change
    // drops both.
    void aKeptViewKeepsOneAppearancePerState()
    {
        QFETCH(double, turn);
        View canvas;
        canvas.resize(300, 300);
        canvas.setBackgroundColor(Qt::white);
        auto *bar = new Swatch(&canvas);
        bar->setShouldRasterize(true);
        bar->setFrame(QRectF(100, 140, 100, 20));
        bar->setTransform(QTransform().rotate(turn));
        const QPoint inside(150, 150);
        QCOMPARE(pixel(&canvas, inside), QColor(Qt::blue));

        bar->colour = Qt::green;
        bar->setRasterizedState(1);
        QCOMPARE(pixel(&canvas, inside), QColor(Qt::green));
        bar->colour = Qt::blue;
        bar->setRasterizedState(0);
        QCOMPARE(pixel(&canvas, inside), QColor(Qt::blue));
        // Back in a state drawn before: what was kept for it, without drawing.
        bar->colour = Qt::red;
        bar->setRasterizedState(1);
        QCOMPARE(pixel(&canvas, inside), QColor(Qt::green));

        bar->setNeedsDisplay();
        QCOMPARE(pixel(&canvas, inside), QColor(Qt::red));
        bar->colour = Qt::yellow;
        bar->setRasterizedState(0);
        QCOMPARE(pixel(&canvas, inside), QColor(Qt::yellow));
        // A new frame drops them too.
        bar->colour = Qt::cyan;
        bar->setFrame(QRectF(100, 140, 100, 30));
        QCOMPARE(pixel(&canvas, inside), QColor(Qt::cyan));
    }

    void roundedClippingCutsTheCornersOfSubviews()
    {
        View canvas;
        canvas.resize(250, 200);
        canvas.setBackgroundColor(Qt::white);
        auto *card = new View(&canvas);
        card->setGeometry(50, 50, 100, 100);
        auto *inner = new View(card);
        inner->setGeometry(card->rect());
        inner->setBackgroundColor(Qt::blue);
        const QColor white(Qt::white), blue(Qt::blue);

        card->setCornerRadius(20);
        QCOMPARE(pixel(&canvas, QPoint(51, 51)), blue); // no clipping yet
        card->setClipsToBounds(true);
        QCOMPARE(pixel(&canvas, QPoint(51, 51)), white);
        QCOMPARE(pixel(&canvas, QPoint(148, 148)), white);
        QCOMPARE(pixel(&canvas, QPoint(100, 100)), blue);

        // Only the top-left corner rounded; the cut follows the card's size.
        card->setCornerRadius(20, ViewLayer::TopLeft);
        card->setGeometry(50, 50, 150, 100);
        inner->setGeometry(card->rect());
        QCOMPARE(pixel(&canvas, QPoint(51, 51)), white);
        QCOMPARE(pixel(&canvas, QPoint(198, 51)), blue);
        QCOMPARE(pixel(&canvas, QPoint(198, 148)), blue);
    }

    void roundedClippingFollowsANewFrameOnScreen()
    {
        View canvas;
        canvas.resize(250, 200);
        canvas.setBackgroundColor(Qt::white);
        canvas.show();
        auto *card = new View(&canvas);
        card->setFrame(QRectF(20, 50, 100, 40));
        card->setBackgroundColor(Qt::blue);
        card->setCornerRadius(20);
        card->setClipsToBounds(true);
        card->show();

        card->setFrame(QRectF(20, 50, 200, 40));
        QCOMPARE(pixel(&canvas, QPoint(170, 70)), QColor(Qt::blue));
        QCOMPARE(pixel(&canvas, QPoint(219, 51)), QColor(Qt::white));
    }

    void translationMovesTheViewWithItsSubviews()
    {
        Stage stage;
        auto *card = stage.add<View>(QRect(100, 100, 300, 200));
        auto *child = new View(card);
        child->setGeometry(10, 10, 50, 50);

        card->setTransform(QTransform::fromTranslate(0, -600));
        QCOMPARE(card->geometry(), QRect(100, -500, 300, 200));
        QCOMPARE(card->frame(), QRectF(100, -500, 300, 200));
        QCOMPARE(card->center(), QPointF(250, 200)); // the centre stays put, as the transform is about it
        QCOMPARE(child->mapTo(stage.window, QPoint(0, 0)), QPoint(110, -490));

        card->setTransform(QTransform());
        QCOMPARE(card->geometry(), QRect(100, 100, 300, 200));

        // Fractional centres are kept exactly and only rounded onto the widget.
        card->setCenter(QPointF(250.4, 200.4));
        card->setCenter(card->center() + QPointF(0.4, 0.4));
        QCOMPARE(card->center(), QPointF(250.8, 200.8));
        QCOMPARE(card->geometry(), QRect(101, 101, 300, 200));
    }

    void buttonPlacesImageAndTitleByTheirInsets()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("B.bundle");
        QImage art(20, 20, QImage::Format_ARGB32);
        art.fill(Qt::blue);
        art.save(dir.path() + "/B.bundle/icon.png");
        art.scaled(40, 40).save(dir.path() + "/B.bundle/large.png");
        Resources::setRootForTesting(dir.path());

        // The floating button: the image in the visible left half of a half-hidden button,
        // shrunk to that half when it is larger.
        Button floating;
        floating.resize(60, 90);
        floating.setImage("B.bundle/icon");
        floating.setImageEdgeInsets({0, 0, 0, 30});
        QCOMPARE(floating.imageRect(), QRectF(5, 35, 20, 20));
        floating.setImage("B.bundle/large");
        QCOMPARE(floating.imageRect(), QRectF(0, 30, 30, 30));

        // Image and title side by side, then rearranged with insets as the image-title
        // spacing helper sets them (gap s, h = s / 2).
        Button button;
        button.resize(200, 100);
        QFont font = button.font();
        font.setPixelSize(14);
        button.setFont(font);
        button.setImage("B.bundle/icon");
        button.setTitle("领取奖励");
        const QFontMetricsF metrics(font);
        const double tw = metrics.horizontalAdvance("领取奖励"), th = metrics.height(), iw = 20, ih = 20;
        const double s = 10, h = s / 2;

        QRectF image = button.imageRect(), title = button.titleRect();
        QCOMPARE(image.right(), title.left());
        QCOMPARE((image.left() + title.right()) / 2, 100.0);

        button.setImageEdgeInsets({-th - h, 0, 0, -tw});
        button.setTitleEdgeInsets({0, -iw, -ih - h, 0});
        image = button.imageRect(), title = button.titleRect();
        QCOMPARE(image.center().x(), 100.0);
        QCOMPARE(title.center().x(), 100.0);
        QCOMPARE(title.top() - image.bottom(), h);

        button.setImageEdgeInsets({0, tw + h, 0, -tw - h});
        button.setTitleEdgeInsets({0, -iw - h, 0, iw + h});
        image = button.imageRect(), title = button.titleRect();
        QCOMPARE(image.left() - title.right(), s);
        QCOMPARE((title.left() + image.right()) / 2, 100.0);
        Resources::setRootForTesting(QString());
    }

    // A title alone on capsule art shrinks, when its button allows, until it clears the
    // capsule's rounded ends by a third of its font's size each side, and no further than the
    // least scale; a title that fits, or a button that allows none, keeps its font.
    void aTitleShrinksToFitItsCapsuleDownToTheLeastScale_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("least");
        QTest::addColumn<QString>("expected"); // "keeps", "shrinks" or "least"
        QTest::newRow("fits") << "领取" << 0.75 << "keeps";
        QTest::newRow("too long for the flat part") << "免费激活永久有效" << 0.75 << "shrinks";
        QTest::newRow("too long even at the least scale") << "免费激活永久有效礼包领取" << 0.75 << "least";
        QTest::newRow("not allowed to shrink") << "免费激活永久有效" << 0.0 << "keeps";
    }
    void aTitleShrinksToFitItsCapsuleDownToTheLeastScale()
    {
        QFETCH(QString, title);
        QFETCH(double, least);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("B.bundle");
        QFile art(dir.path() + "/B.bundle/capsule.svg");
        QVERIFY(art.open(QIODevice::WriteOnly));
        art.write("<svg xmlns='http://www.w3.org/2000/svg' width='120' height='30' preserveAspectRatio='none'>"
                  "<rect x='0' y='0' width='120' height='30' rx='15' fill='#000000' opacity='0.3'/>"
                  "<rect x='1' y='1' width='118' height='28' rx='14' fill='#f0c252' stroke='#8c5a14'/></svg>");
        art.close();
        Resources::setRootForTesting(dir.path());
        const auto restore = qScopeGuard([] { Resources::setRootForTesting(QString()); });

        Button button;
        button.resize(120, 30);
        QFont font = button.font();
        font.setPixelSize(16);
        button.setFont(font);
        button.setBackgroundImage("B.bundle/capsule");
        button.setTitle(title);
        button.setMinimumTitleScale(least);

        const double scale = button.titleScale();
        const QFont shown = button.shownTitleFont();
        if (expected == "keeps") {
            QCOMPARE(scale, 1.0);
            QCOMPARE(shown.pixelSize(), 16);
        } else if (expected == "least") {
            QCOMPARE(scale, least);
            QCOMPARE(shown.pixelSize(), 12);
        } else {
            QVERIFY(scale < 1 && scale > least);
            // Clear of the rounded ends beside its glyphs (the capsule's flat part runs 15 to 105,
            // its ends bending in by 2 at the glyphs' top and foot) by its margin.
            const double width = QFontMetricsF(shown).horizontalAdvance(title);
            QVERIFY2(width + 2 * shown.pixelSize() / 3.0 <= 120 - 2 * 2.5,
                     qPrintable(QString("%1 wide at %2 px").arg(width).arg(shown.pixelSize())));
            QVERIFY(button.titleRect().width() >= width);
        }
    }
};

H5HOST_TEST(ViewTest)

#include "tst_view.moc"
