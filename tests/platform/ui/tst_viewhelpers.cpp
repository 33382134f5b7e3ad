#include "Button.h"
#include "Image.h"
#include "Resources.h"
#include "TestRegistry.h"
#include "UIBarButtonItemExtension.h"
#include "UIViewExtension.h"
#include "View.h"

#include <QFile>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

class ViewHelpersTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Resources::setRootForTesting(QString()); }

    void frameAccessorsChangeOnlyTheirPart()
    {
        using namespace UIViewExtension;
        struct Case {
            const char *name;
            std::function<void(QWidget *)> change;
            QRect frame;
        };
        // Every case starts from (10, 20, 30, 40).
        const Case cases[] = {
            {"setX", [](QWidget *v) { setX(v, 5); }, QRect(5, 20, 30, 40)},
            {"setLeft", [](QWidget *v) { setLeft(v, -5); }, QRect(-5, 20, 30, 40)},
            {"setY", [](QWidget *v) { setY(v, 7); }, QRect(10, 7, 30, 40)},
            {"setTop", [](QWidget *v) { setTop(v, 8); }, QRect(10, 8, 30, 40)},
            {"setWidth", [](QWidget *v) { setWidth(v, 50); }, QRect(10, 20, 50, 40)},
            {"setHeight", [](QWidget *v) { setHeight(v, 60); }, QRect(10, 20, 30, 60)},
            {"setSize", [](QWidget *v) { setSize(v, QSizeF(1, 2)); }, QRect(10, 20, 1, 2)},
            {"setOrigin", [](QWidget *v) { setOrigin(v, QPointF(3, 4)); }, QRect(3, 4, 30, 40)},
            {"setCenterX", [](QWidget *v) { setCenterX(v, 100); }, QRect(85, 20, 30, 40)},
            {"setCenterY", [](QWidget *v) { setCenterY(v, 100); }, QRect(10, 80, 30, 40)},
            {"setRight", [](QWidget *v) { setRight(v, 100); }, QRect(70, 20, 30, 40)},
            {"setBottom", [](QWidget *v) { setBottom(v, 100); }, QRect(10, 60, 30, 40)},
            {"setFramePreservingHeight", [](QWidget *v) { setFramePreservingHeight(v, QRectF(1, 2, 3, 4)); },
             QRect(1, 2, 3, 40)},
            // A move by a fraction keeps the width: the edges are rounded, not the size.
            {"setX by a fraction", [](QWidget *v) { setX(v, 10.5); }, QRect(11, 20, 30, 40)},
            {"setCenterX on an odd width", [](QWidget *v) { setWidth(v, 31); setCenterX(v, 50); }, QRect(35, 20, 31, 40)},
        };
        for (const Case &c : cases) {
            QWidget view;
            view.setGeometry(10, 20, 30, 40);
            c.change(&view);
            QVERIFY2(view.geometry() == c.frame, c.name);
        }

        QWidget view;
        view.setGeometry(10, 20, 30, 40);
        QCOMPARE(x(&view), 10.0);
        QCOMPARE(left(&view), 10.0);
        QCOMPARE(y(&view), 20.0);
        QCOMPARE(top(&view), 20.0);
        QCOMPARE(size(&view), QSizeF(30, 40));
        QCOMPARE(origin(&view), QPointF(10, 20));
        QCOMPARE(centerX(&view), 25.0);
        QCOMPARE(centerY(&view), 40.0);
        QCOMPARE(sharpCenter(&view), QPointF(25, 40));
        QCOMPARE(right(&view), 40.0);
        QCOMPARE(bottom(&view), 60.0);
        QCOMPARE(UIViewFrame::width(&view), 30.0);
        QCOMPARE(UIViewFrame::height(&view), 40.0);
    }

    void kitViewsKeepExactAndTurnedFrames()
    {
        using namespace UIViewExtension;
        View view;
        setOrigin(&view, QPointF(10.25, 4));
        setSize(&view, QSizeF(30.5, 10));
        QCOMPARE(x(&view), 10.25);
        QCOMPARE(right(&view), 40.75);
        QCOMPARE(view.geometry(), QRect(10, 4, 31, 10));

        // Moving a turned view moves its bounding box and keeps its bounds.
        view.setTransform(QTransform().rotate(90));
        QCOMPARE(width(&view), 10.0);
        QCOMPARE(height(&view), 30.5);
        setX(&view, 0);
        setBottom(&view, 100);
        QCOMPARE(origin(&view), QPointF(0, 69.5));
        QCOMPARE(view.boundsSize(), QSizeF(30.5, 10));
    }

    void viewsDrawnIntoOpaquePictures()
    {
        View view;
        UIViewExtension::setFramePreservingHeight(&view, QRectF(5, 5, 20.5, 0));
        UIViewExtension::setHeight(&view, 10);
        auto *half = new View(&view);
        half->setFrame(QRectF(0, 0, 10, 10));
        half->setBackgroundColor(Qt::red);
        const QImage picture = UIViewExtension::imageForViewWithScale(&view, 2);
        QCOMPARE(picture.size(), QSize(41, 20));
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        QVERIFY(!picture.hasAlphaChannel());
        QCOMPARE(picture.pixelColor(1, 1), QColor(Qt::red));
        QCOMPARE(picture.pixelColor(30, 10), QColor(Qt::black)); // clear comes out black
    }

    void barItemsTakeTheirSizeOrTheirArt()
    {
        QTemporaryDir root;
        QImage png(24, 18, QImage::Format_ARGB32);
        png.fill(Qt::blue);
        QVERIFY(png.save(root.filePath("nav_more.png")));
        Resources::setRootForTesting(root.path());
        int taps = 0;
        std::unique_ptr<Button> fitted(UIBarButtonItemExtension::itemWithTarget(
            nullptr, [&taps] { ++taps; }, "nav_more", "nav_more_high", QSizeF(0, 30)));
        QCOMPARE(fitted->size(), QSize(24, 18));
        QCOMPARE(fitted->backgroundImage(Button::Normal), QString("nav_more"));
        QCOMPARE(fitted->backgroundImage(Button::Highlighted), QString("nav_more_high"));
        fitted->click();
        QCOMPARE(taps, 1);

        auto target = std::make_unique<QObject>();
        std::unique_ptr<Button> sized(UIBarButtonItemExtension::itemWithTarget(
            target.get(), [&taps] { ++taps; }, "nav_more", "nav_more_high", QSizeF(44, 30)));
        QCOMPARE(sized->size(), QSize(44, 30));
        target.reset(); // the action goes with its target
        sized->click();
        QCOMPARE(taps, 1);
    }

    void labelHeightsByWidth()
    {
        QFont font;
        font.setPixelSize(14);
        using UIViewLabelHeight::getLabelHeightByWidth;
        const double line = getLabelHeightByWidth(300, "公告", font);
        QVERIFY(line > 0);
        const QString paragraph = QString("公告内容 ").repeated(20);
        QVERIFY(getLabelHeightByWidth(100, paragraph, font) > 3 * line);
        QVERIFY(getLabelHeightByWidth(100, paragraph, font) > getLabelHeightByWidth(200, paragraph, font));
        QCOMPARE(getLabelHeightByWidth(100, "", font), 0.0);
    }

    void cornersAndCardShadows()
    {
        View framed;
        UIViewExtension::setLayerBorderWidth(&framed, 2, Qt::blue);
        QCOMPARE(framed.borderWidth(), 2.0);
        QCOMPARE(framed.borderColor(), QColor(Qt::blue));
        UIViewExtension::setLayerCornerRadius(&framed, 6);
        QCOMPARE(framed.cornerRadius(), 6.0);
        QCOMPARE(framed.maskedCorners(), int(ViewLayer::AllCorners));
        QVERIFY(framed.clipsToBounds());

        View tag;
        tag.resize(60, 20);
        UIViewExtension::setCornerRadius(&tag, 7, ViewLayer::TopRight | ViewLayer::BottomLeft);
        QCOMPARE(tag.cornerRadius(), 7.0);
        QCOMPARE(tag.maskedCorners(), int(ViewLayer::TopRight | ViewLayer::BottomLeft));
        QVERIFY(tag.clipsToBounds());
        const QPainterPath shape = tag.boundsPath();
        QVERIFY(shape.contains(QPointF(0.5, 0.5)));
        QVERIFY(!shape.contains(QPointF(59.5, 0.5)));
        QVERIFY(!shape.contains(QPointF(0.5, 19.5)));
        QVERIFY(shape.contains(QPointF(59.5, 19.5)));

        View card;
        card.setClipsToBounds(true);
        UIViewExtension::setShadowWithRadius(&card, 10);
        QCOMPARE(card.cornerRadius(), 10.0);
        QVERIFY(!card.clipsToBounds());
        QCOMPARE(card.shadow(), (LayerShadow{QColor(230, 230, 230), 0.9, 3, QPointF(0, 0)}));
        UIViewExtension::setShadowWithCornerRadius(&card, 10, 5, QPointF(0, 2));
        QCOMPARE(card.shadow(), (LayerShadow{QColor(230, 230, 230), 0.9, 5, QPointF(0, 2)}));
        UIViewExtension::setShadow(&card);
        QCOMPARE(card.cornerRadius(), 5.0);
        QCOMPARE(card.shadow().radius, 3.0);

        // A widget without a layer is left as it is.
        QWidget plain;
        UIViewExtension::setShadowWithRadius(&plain, 10);
        UIViewExtension::setCornerRadius(&plain, 7, ViewLayer::AllCorners);
        QVERIFY(!plain.graphicsEffect());
        QVERIFY(plain.mask().isEmpty());
    }

    void buttonBackgroundColourFollowsTheState()
    {
        Button button;
        button.setBackgroundColorForState(QColor(48, 146, 246), Button::Normal);
        button.setBackgroundColorForState(QColor(170, 170, 170), Button::Disabled);
        QCOMPARE(button.currentBackgroundColor(), QColor(48, 146, 246));
        button.setEnabled(false);
        QCOMPARE(button.currentBackgroundColor(), QColor(170, 170, 170));
        button.setEnabled(true);
        // A named background of a state replaces its colour.
        button.setBackgroundImage("NVFUNSDK.bundle/age12");
        QVERIFY(!button.currentBackgroundColor().isValid());
        QCOMPARE(button.currentBackgroundImage(), QString("NVFUNSDK.bundle/age12"));

        // The one-point image fills whatever it is drawn in.
        Button filled;
        filled.resize(20, 10);
        filled.setBackgroundColorForState(QColor(255, 0, 0), Button::Normal);
        const QImage picture = filled.grab().toImage();
        QCOMPARE(picture.pixelColor(0, 0), QColor(255, 0, 0));
        QCOMPARE(picture.pixelColor(19, 9), QColor(255, 0, 0));
    }

    void imageAndTitleSpacing()
    {
        const double gap = 4;
        for (unsigned style : {0u, 1u, 2u, 3u, 7u}) {
            Button button;
            button.resize(160, 160);
            button.setImage("NVFUNSDK.bundle/age12");
            button.setTitle("福利");
            const QRectF image0 = button.imageRect();
            const QRectF title0 = button.titleRect();
            button.layoutButtonWithEdgeInsetsStyle(style, gap);
            const QRectF image = button.imageRect();
            const QRectF title = button.titleRect();
            // Sizes never change; only the places do.
            QCOMPARE(image.size(), image0.size());
            QCOMPARE(title.size(), title0.size());
            const QString name = QString("style %1").arg(style);
            switch (style) {
            case 0: // image above: both centred on the button, half the gap between them
            case 2: { // image below
                QVERIFY2(qAbs(image.center().x() - 80) < 0.01 && qAbs(title.center().x() - 80) < 0.01, qPrintable(name));
                const double between = style == 0 ? title.top() - image.bottom() : image.top() - title.bottom();
                QVERIFY2(qAbs(between - gap / 2) < 0.01, qPrintable(name));
                break;
            }
            case 1: // image left of the title, the whole gap between them
                QVERIFY2(qAbs(title.left() - image.right() - gap) < 0.01, qPrintable(name));
                QCOMPARE(image.center().y(), image0.center().y());
                break;
            case 3: // image right of the title
                QVERIFY2(qAbs(image.left() - title.right() - gap) < 0.01, qPrintable(name));
                QVERIFY2(qAbs((title.left() + image.right()) / 2 - 80) < 0.01, qPrintable(name));
                break;
            default: // no insets at all
                QCOMPARE(image, image0);
                QCOMPARE(title, title0);
                QVERIFY(button.imageEdgeInsets().isZero() && button.titleEdgeInsets().isZero());
            }
        }
    }

    void imageNamedWithPngFindsItsArt()
    {
        QTemporaryDir root;
        QDir(root.path()).mkpath("SDK.bundle");
        const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'/>";
        QFile art(root.filePath("SDK.bundle/drawn.svg"));
        QVERIFY(art.open(QIODevice::WriteOnly));
        art.write(svg);
        art.close();
        QImage png(3, 4, QImage::Format_ARGB32);
        png.fill(Qt::blue);
        QVERIFY(png.save(root.filePath("SDK.bundle/shipped.png")));
        Resources::setRootForTesting(root.path());

        QCOMPARE(Image::named("SDK.bundle/drawn.png").size(), QSizeF(20, 10));
        QCOMPARE(Image::named("SDK.bundle/shipped.png").size(), QSizeF(3, 4));
        QCOMPARE(Image::named("SDK.bundle/shipped").size(), QSizeF(3, 4));
        QVERIFY(Image::named("SDK.bundle/missing.png").isNull());
    }
};

H5HOST_TEST(ViewHelpersTest)

#include "tst_viewhelpers.moc"
