#include "Button.h"
#include "Cover.h"
#include "ImageView.h"
#include "Label.h"
#include "LayoutCheck.h"
#include "Resources.h"
#include "ScrollView.h"
#include "TestRegistry.h"
#include "View.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryDir>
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

    // A panel's art draws its field inside a border: a plate set in the field stays inside it,
    // while what is set outside the field (a tab column, a close button on the corner) and a
    // label's frame past the field with its text inside are not findings.
    void whatIsSetInAPanelsFieldStaysOffItsBorder()
    {
        QTemporaryDir root;
        QDir(root.path()).mkpath(QStringLiteral("art"));
        QFile art(root.filePath(QStringLiteral("art/panel.svg")));
        QVERIFY(art.open(QIODevice::WriteOnly));
        art.write("<svg xmlns='http://www.w3.org/2000/svg' width='200' height='150' viewBox='0 0 200 150'>"
                  "<rect x='0' y='0' width='200' height='150' fill='#b0232a'/>"
                  "<rect x='10' y='10' width='180' height='130' fill='#fffaf0'/>"
                  "<rect x='14' y='14' width='172' height='122' fill='none' stroke='#c98a24'/></svg>");
        art.close();
        Resources::setRootForTesting(root.path());
        QWidget screen;
        screen.resize(400, 300);
        auto *panel = new ImageView(QStringLiteral("art/panel"), &screen);
        panel->setGeometry(0, 0, 400, 300); // its field: (20, 20) to (380, 280)
        (new ImageView(QStringLiteral("art/plate"), panel))->setGeometry(40, 200, 100, 90);
        (new ImageView(QStringLiteral("art/plate"), panel))->setGeometry(200, 150, 100, 100);
        (new ImageView(QStringLiteral("art/tab"), panel))->setGeometry(0, 40, 30, 40);
        auto *close = new Button(panel);
        close->setBackgroundImage(QStringLiteral("art/close"));
        close->setGeometry(370, 0, 30, 30);
        label(panel, QStringLiteral("规则"), QRect(20, 30, 380, 20));
        screen.show();

        const QStringList found = texts(screen);
        Resources::setRootForTesting(QString());
        QCOMPARE(found, QStringList(QStringLiteral("over its panel's frame: ImageView image=art/plate by ImageView image=art/panel")));
    }

    // A text of several lines in a box it scrolls in: the box's edge runs between lines, not
    // through one. A name in a scrolled row comes and goes whole and is no finding.
    void aScrollBoxDoesNotCutALineOfTextInHalf()
    {
        QWidget screen;
        screen.resize(400, 300);
        auto *box = new ScrollView(&screen);
        box->setGeometry(0, 0, 200, 100);
        box->setContentSize(QSizeF(200, 400));
        auto *rules = label(box->contentView(), QStringLiteral("1.每日可抽奖三次。\n2.奖励发放至邮箱。\n3.活动时间以页面为准。\n4.最终解释权归运营方所有。\n5.祝您游戏愉快。"),
                            QRect(0, 0, 200, 200));
        rules->setNumberOfLines(0);
        rules->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        const double line = QFontMetricsF(rules->font()).lineSpacing();
        box->setGeometry(0, 0, 200, int(2.5 * line));
        auto *row = new ScrollView(&screen);
        row->setGeometry(0, 200, 100, 30);
        row->setContentSize(QSizeF(100, 60));
        label(row->contentView(), QStringLiteral("元宝"), QRect(0, 20, 100, 20));
        screen.show();

        const QStringList found = texts(screen);
        QCOMPARE(found.size(), 1);
        QVERIFY2(found.first().startsWith(QStringLiteral("line cut: Label \"1.每日可抽奖三次。"))
                     && found.first().endsWith(QStringLiteral(" by ScrollView")), qPrintable(found.first()));
        box->setGeometry(0, 0, 200, int(2 * line));
        QCOMPARE(texts(screen), QStringList());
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
