#include "Animator.h"
#include "EditableTextView.h"
#include "Keyboard.h"
#include "NotificationCenter.h"
#include "PointScale.h"
#include "Screen.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "View.h"
#include "Window.h"

#include <QTest>

namespace {

struct Posted {
    QString name;
    QRectF frame;
    double duration;
};

// A portrait window with a text view and a recorder of the keyboard notifications.
struct Stage {
    Window *window = new Window;
    EditableTextView *field = new EditableTextView(window);
    QObject context;
    QList<Posted> posted;

    Stage()
    {
        Screen::main().setSize(QSize(375, 667));
        field->setGeometry(10, 300, 300, 40);
        window->makeKeyAndVisible();
        for (const QString &name : {Keyboard::WillShowNotification, Keyboard::WillHideNotification}) {
            NotificationCenter::defaultCenter().addObserver(name, &context, [this](const Notification &n) {
                posted.append({n.name, n.userInfo.value(Keyboard::FrameEndUserInfoKey).toRectF(),
                               n.userInfo.value(Keyboard::AnimationDurationUserInfoKey).toDouble()});
            });
        }
    }
};

// A window with a view where a portrait screen stands, a text view in it and the keyboard
// of its own that it asks for.
struct CanvasStage {
    Window *window = new Window;
    View *canvas = new View(window);
    EditableTextView *field = new EditableTextView(canvas);
    View *custom = new View;

    CanvasStage(const QSize &screen, const QRect &canvasRect)
    {
        Screen::main().setSize(screen);
        window->makeKeyAndVisible();
        canvas->setGeometry(canvasRect);
        field->setGeometry(10, 600, 400, 40);
        custom->resize(375, 200);
        field->setInputView(custom);
    }
    ~CanvasStage() { delete window; }
};

} // namespace

class KeyboardTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        Keyboard::resetForTesting();
        Animator::resetForTesting();
        Screen::resetForTesting();
    }

    void firstResponderShowsSwapsAndHidesTheKeyboard()
    {
        TestSupport::ManualClockScope time;
        Stage stage;
        QVERIFY(stage.field->becomeFirstResponder());
        QCOMPARE(stage.posted.size(), 1);
        QCOMPARE(stage.posted.last().name, Keyboard::WillShowNotification);
        // The desktop's keyboard is on the desk: the system keyboard takes no room and draws nothing.
        QCOMPARE(stage.posted.last().frame, QRectF(0, 667, 375, 0));
        QCOMPARE(stage.posted.last().duration, 0.25);
        time.advance(300);
        QWidget *area = Keyboard::shared().area();
        QCOMPARE(area->geometry(), QRect(0, 667, 375, 0));
        QCOMPARE(area->findChildren<QWidget *>(), QList<QWidget *>());
        QCOMPARE(Keyboard::shared().inputView(), nullptr);
        QVERIFY(Keyboard::shared().isVisible());

        // The view's own input view shows in the area at its own height, then goes back to
        // its owner when the keyboard goes.
        auto *owner = new View(stage.window);
        auto *custom = new View(owner);
        custom->resize(375, 180);
        stage.field->setInputView(custom);
        stage.field->reloadInputViews();
        QCOMPARE(stage.posted.last().frame, QRectF(0, 667 - 180, 375, 180));
        QCOMPARE(custom->parentWidget(), area);
        time.advance(300);
        QCOMPARE(area->geometry(), QRect(0, 487, 375, 180));
        QVERIFY(custom->isVisible());

        QVERIFY(stage.field->resignFirstResponder());
        QCOMPARE(stage.posted.last().name, Keyboard::WillHideNotification);
        QCOMPARE(stage.posted.last().frame, QRectF(0, 667, 375, 180));
        QVERIFY(!Keyboard::shared().isVisible());
        time.advance(300);
        QVERIFY(!area->isVisible());
        QCOMPARE(custom->parentWidget(), owner);
        QVERIFY(custom->isHidden());
    }

    void aResponderThatGoesTakesTheKeyboardAlong()
    {
        TestSupport::ManualClockScope time;
        Stage stage;
        auto *custom = new View;
        custom->resize(375, 200);
        stage.field->setInputView(custom);
        stage.field->becomeFirstResponder();
        QPointer<View> orphan(custom);
        delete stage.field;
        QCOMPARE(stage.posted.last().name, Keyboard::WillHideNotification);
        QVERIFY(Keyboard::shared().area()->isHidden());
        // The input view had no owner to go back to.
        TestSupport::waitFor([&] { return orphan.isNull(); });
        QVERIFY(orphan.isNull());
    }
    // A portrait screen shown in a canvas of a landscape window has its keyboard under it,
    // as wide as the canvas, not across the window.
    void theKeyboardSpansTheScreenOfItsResponder()
    {
        TestSupport::ManualClockScope time;
        const CanvasStage stage(QSize(1334, 750), QRect(456, 0, 422, 750));
        View *custom = stage.custom;
        QRectF shown;
        QObject context;
        NotificationCenter::defaultCenter().addObserver(Keyboard::WillShowNotification, &context,
            [&](const Notification &n) { shown = n.userInfo.value(Keyboard::FrameEndUserInfoKey).toRectF(); });
        QVERIFY(stage.field->becomeFirstResponder());
        time.advance(300);
        QCOMPARE(shown, QRectF(456, 550, 422, 200));
        QCOMPARE(Keyboard::shared().area()->geometry(), QRect(456, 550, 422, 200));
        QCOMPARE(custom->width(), 422);
    }

    // The keyboard of a screen shown in a portrait canvas is drawn at the canvas's scale, as the
    // screen above it is, though it stands outside the canvas; it takes the window's again for a
    // responder outside any canvas.
    void theKeyboardTakesTheScaleOfItsResponder()
    {
        TestSupport::ManualClockScope time;
        const CanvasStage stage(QSize(750, 1334), QRect(0, 0, 750, 1334));
        PointScale::setPortraitCanvas(stage.canvas);
        auto *outside = new EditableTextView(stage.window);
        outside->setGeometry(10, 700, 400, 40);
        QVERIFY(PointScale::of(stage.field) > PointScale::of(outside));
        QVERIFY(stage.field->becomeFirstResponder());
        time.advance(300);
        QCOMPARE(PointScale::of(stage.custom), PointScale::of(stage.field));
        QVERIFY(outside->becomeFirstResponder());
        time.advance(300);
        QCOMPARE(PointScale::of(Keyboard::shared().area()), PointScale::of(outside));
    }
};

H5HOST_TEST(KeyboardTest)
#include "tst_keyboard.moc"
