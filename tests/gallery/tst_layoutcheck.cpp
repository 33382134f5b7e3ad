#include "Button.h"
#include "Cover.h"
#include "ImageView.h"
#include "Label.h"
#include "LayoutCheck.h"
#include "ScrollView.h"
#include "TestRegistry.h"
#include "View.h"

#include <QPainter>
#include <QTest>

namespace {

QFont pixelFont(int size)
{
    QFont font;
    font.setPixelSize(size);
    return font;
}

Label *label(QWidget *parent, const QString &text, const QRect &frame, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *view = new Label(text, parent);
    view->setFont(pixelFont(16));
    view->setAlignment(alignment | Qt::AlignVCenter);
    view->setGeometry(frame);
    return view;
}

// Art that paints every pixel of its frame, as a pop-up's panel picture does.
class SolidArt : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(240, 220, 180)); }
};

QStringList texts(const QWidget &screen)
{
    QStringList found;
    for (const LayoutCheck::Finding &finding : LayoutCheck::check(&screen))
        found << finding.text();
    return found;
}

} // namespace

class LayoutCheckTest : public QObject
{
    Q_OBJECT
private slots:
    void framesPastWhatShowsThemAreFound()
    {
        QWidget screen;
        screen.resize(400, 300);
        auto *card = new View(&screen);
        card->setGeometry(20, 20, 200, 100);
        label(card, QStringLiteral("已认证"), QRect(10, 10, 80, 20));
        label(card, QStringLiteral("138****0001"), QRect(150, 40, 100, 20));
        auto *close = new Button(&screen);
        close->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/gifts/main_close"));
        close->setGeometry(380, 10, 40, 40);
        // A tap area shows nothing: it may reach past its card.
        (new Button(card))->setGeometry(-10, 0, 230, 100);
        // A hidden label and one at alpha 0 show nothing either.
        label(card, QStringLiteral("隐藏"), QRect(-50, 0, 40, 20))->hide();
        label(card, QStringLiteral("透明"), QRect(-50, 30, 40, 20))->setAlpha(0);
        screen.show();

        QCOMPARE(texts(screen), QStringList({QStringLiteral("cut: Label \"138****0001\" by View"),
                                             QStringLiteral("off screen: Button image=NVFUNSDK.bundle/gifts/main_close")}));
    }

    void contentOfAScrollViewRunsPastItButNotPastItsCell()
    {
        QWidget screen;
        screen.resize(400, 300);
        auto *list = new ScrollView(&screen);
        list->setGeometry(0, 0, 400, 100);
        list->setContentSize(QSizeF(400, 400));
        auto *row = new View(list->contentView());
        row->setGeometry(0, 200, 400, 40);
        label(row, QStringLiteral("第五行"), QRect(10, 10, 100, 20));
        label(row, QStringLiteral("超出行"), QRect(350, 10, 100, 20));
        screen.show();

        QCOMPARE(texts(screen), QStringList(QStringLiteral("cut: Label \"超出行\" by View")));
    }

    void aListStaysInsideItsPanelAndOnTheScreenUnlessItScrollsWithItsParent()
    {
        QWidget screen;
        screen.resize(400, 300);
        auto *panel = new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/bg_supergifts"), &screen);
        panel->setGeometry(50, 50, 300, 200);
        auto *pane = new View(panel);
        pane->setGeometry(0, 0, 300, 200);
        // Past the panel's foot, and off the screen: their last rows would show outside the art or nowhere.
        (new ScrollView(pane))->setGeometry(10, 100, 100, 120);
        (new ScrollView(pane))->setGeometry(150, 100, 100, 200);
        (new ScrollView(pane))->setGeometry(150, 10, 100, 80);
        // A page beside the one shown is not seen; a list in a row of a longer list moves with it.
        (new ScrollView(&screen))->setGeometry(-400, 0, 400, 300);
        auto *outer = new ScrollView(&screen);
        outer->setGeometry(0, 0, 40, 300);
        outer->setContentSize(QSizeF(40, 600));
        (new ScrollView(outer->contentView()))->setGeometry(0, 500, 40, 100);
        screen.show();

        QCOMPARE(texts(screen), QStringList({QStringLiteral("past its panel: ScrollView by ImageView image=NVFUNSDK.bundle/gifts/bg_supergifts"),
                                             QStringLiteral("off screen: ScrollView")}));
    }

    void textsOverlapWhereTheirGlyphsMeetNotTheirFrames()
    {
        QWidget screen;
        screen.resize(400, 300);
        // Frames across the whole row, texts at either end: no overlap.
        label(&screen, QStringLiteral("小号管理"), QRect(0, 0, 400, 30));
        label(&screen, QStringLiteral("去绑定"), QRect(0, 0, 400, 30), Qt::AlignRight);
        // A banner's ribbon title over a line of rules.
        label(&screen, QStringLiteral("每档赞助每日可领取一次"), QRect(0, 100, 300, 30));
        auto *draw = new Button(&screen);
        draw->setTitle(QStringLiteral("单抽"));
        draw->setGeometry(40, 100, 100, 30);
        screen.show();

        QCOMPARE(texts(screen),
                 QStringList(QStringLiteral("overlap: Label \"每档赞助每日可领取一次\" | Button \"单抽\"")));
    }

    void aCoverOrAnOpaquePanelBetweenTwoTextsSeparatesThem()
    {
        QWidget screen;
        screen.resize(400, 300);
        label(&screen, QStringLiteral("游戏里的字"), QRect(0, 0, 200, 30));
        auto *layer = new QWidget(&screen);
        layer->setGeometry(0, 0, 400, 50);
        new Cover(layer);
        label(layer, QStringLiteral("弹窗标题"), QRect(0, 0, 200, 30));
        label(&screen, QStringLiteral("面板下的字"), QRect(0, 110, 200, 30));
        auto *panel = new View(&screen);
        panel->setBackgroundColor(Qt::white);
        panel->setGeometry(0, 100, 200, 60);
        label(panel, QStringLiteral("面板上的字"), QRect(0, 10, 200, 30));
        screen.show();

        QCOMPARE(texts(screen), QStringList());
    }

    void aPopUpsArtHidesTheTextsBelowButAControlsOwnArtDoesNot()
    {
        QWidget screen;
        screen.resize(400, 300);
        label(&screen, QStringLiteral("体力药水 * 2"), QRect(0, 0, 200, 30));
        auto *tip = new QWidget(&screen);
        tip->setGeometry(0, 0, 200, 60);
        new SolidArt(tip);
        tip->findChild<SolidArt *>()->setGeometry(tip->rect());
        label(tip, QStringLiteral("立即恢复50点体力。"), QRect(0, 0, 200, 30));
        // A button with art of its own over a line of rules covers it: that is a finding.
        label(&screen, QStringLiteral("每充值6元获得1次抽奖机会"), QRect(0, 100, 300, 30));
        auto *draw = new Button(&screen);
        draw->setBackgroundColor(Qt::red);
        draw->setTitle(QStringLiteral("点击单抽"));
        draw->setGeometry(40, 100, 100, 30);
        screen.show();

        QCOMPARE(texts(screen),
                 QStringList(QStringLiteral("overlap: Label \"每充值6元获得1次抽奖机会\" | Button \"点击单抽\"")));
    }

    void entriesMatchScreenAndFindingWithWildcards()
    {
        const LayoutCheck::Finding finding{QStringLiteral("overlap"),
                                           QStringLiteral("Label \"倒计时：10分\" | ImageView image=x"), QString()};
        const LayoutCheck::Entry entry{"props_window-menu_*-portrait", "overlap: Label \"倒计时*\" | *", "why"};
        QVERIFY(LayoutCheck::matches(entry, QStringLiteral("props_window-menu_4-portrait"), finding));
        QVERIFY(!LayoutCheck::matches(entry, QStringLiteral("props_window-menu_4-landscape"), finding));
        QVERIFY(!LayoutCheck::matches({"*", "cut: *", "why"}, QStringLiteral("any"), finding));
        // Characters of a regular expression in an entry stand for themselves.
        QVERIFY(!LayoutCheck::matches({"props.window-menu_4-portrait", "*", "why"},
                                      QStringLiteral("propsXwindow-menu_4-portrait"), finding));
    }
};

H5HOST_TEST(LayoutCheckTest)
#include "tst_layoutcheck.moc"
