#include "Button.h"
#include "Cover.h"
#include "ModalActivityIndicator.h"
#include "Font.h"
#include "EdgeCue.h"
#include "ImageView.h"
#include "Label.h"
#include "LayoutCheck.h"
#include "PopOver.h"
#include "Resources.h"
#include "ScrollView.h"
#include "TableView.h"
#include "TableViewCell.h"
#include "TableViewDataSource.h"
#include "TestRegistry.h"
#include "TextView.h"
#include "View.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

#include <cmath>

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

// The findings of the kinds given (every kind when none).
QStringList texts(const QWidget &screen, const QStringList &kinds = {})
{
    QStringList found;
    for (const LayoutCheck::Finding &finding : LayoutCheck::check(&screen)) {
        if (kinds.isEmpty() || kinds.contains(finding.kind))
            found << finding.text();
    }
    return found;
}

// Art "art/panel" under a throw-away resource root, drawn by the SVG elements given on a
// canvas of size.
class Art
{
public:
    Art(const QSize &canvas, const QString &elements)
    {
        QDir(m_root.path()).mkpath(QStringLiteral("art"));
        add(QStringLiteral("panel"), canvas, elements);
        Resources::setRootForTesting(m_root.path());
    }
    ~Art() { Resources::setRootForTesting(QString()); }

    // Another picture "art/name" beside the panel.
    void add(const QString &name, const QSize &canvas, const QString &elements)
    {
        QFile art(m_root.filePath(QStringLiteral("art/%1.svg").arg(name)));
        if (art.open(QIODevice::WriteOnly))
            art.write(QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2' viewBox='0 0 %1 %2'>%3</svg>")
                          .arg(QString::number(canvas.width()), QString::number(canvas.height()), elements)
                          .toUtf8());
    }

private:
    QTemporaryDir m_root;
};

// Panel art: a filled canvas with a plate on it, and on the plate, 4 in from its edge, the
// ruled border that the field lies inside, its corners rounded by radius.
class PanelArt : public Art
{
public:
    PanelArt(const QSize &canvas, const QRect &field, double radius = 0)
        : Art(canvas, elements(canvas, field, radius))
    {
    }

private:
    static QString elements(const QSize &canvas, const QRect &field, double radius)
    {
        const QRectF plate = QRectF(field).adjusted(-4, -4, 4, 4), rule = QRectF(field).adjusted(-0.5, -0.5, 0.5, 0.5);
        return QStringLiteral("<rect x='0' y='0' width='%1' height='%2' fill='#b0232a'/>"
                              "<rect x='%3' y='%4' width='%5' height='%6' fill='#fffaf0'/>"
                              "<rect x='%7' y='%8' width='%9' height='%10' rx='%11' fill='none' stroke='#c98a24'/>")
            .arg(canvas.width()).arg(canvas.height())
            .arg(plate.x()).arg(plate.y()).arg(plate.width()).arg(plate.height())
            .arg(rule.x()).arg(rule.y()).arg(rule.width()).arg(rule.height())
            .arg(radius > 0 ? radius + 0.5 : 0);
    }
};

// Capsule art for a button under a throw-away resource root: the capsule (its ends round, a
// 1.5 stroke) at capsule in the canvas, over a soft shadow, and optionally a see-through sheen
// across its upper half, as glossy button art draws.
class CapsuleArt
{
public:
    CapsuleArt(const QSize &canvas, const QRectF &capsule, const QRectF &sheen = {})
    {
        QDir(m_root.path()).mkpath(QStringLiteral("art"));
        QFile art(m_root.filePath(QStringLiteral("art/capsule.svg")));
        const QString shape = QStringLiteral("<rect x='%1' y='%2' width='%3' height='%4' rx='%5' ");
        const auto rect = [&shape](const QRectF &r) {
            return shape.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(r.height() / 2);
        };
        QString svg = QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2' viewBox='0 0 %1 %2' "
                                     "preserveAspectRatio='none'>")
                          .arg(canvas.width())
                          .arg(canvas.height());
        svg += rect(capsule.translated(0, 1.5)) + QStringLiteral("fill='#000000' opacity='0.22'/>");
        svg += rect(capsule) + QStringLiteral("fill='#f39a2e' stroke='#9a4510' stroke-width='1.5'/>");
        if (!sheen.isEmpty())
            svg += rect(sheen) + QStringLiteral("fill='#ffffff' opacity='0.3'/>");
        if (art.open(QIODevice::WriteOnly))
            art.write((svg + QStringLiteral("</svg>")).toUtf8());
        Resources::setRootForTesting(m_root.path());
    }
    ~CapsuleArt() { Resources::setRootForTesting(QString()); }

private:
    QTemporaryDir m_root;
};

// A card with a background of its own, as a row or a tile draws.
View *card(QWidget *parent, const QRect &frame, const QColor &color = Qt::white)
{
    auto *view = new View(parent);
    view->setBackgroundColor(color);
    view->setGeometry(frame);
    return view;
}

// A table of rows of 40 with a number on each, which may have one selected (a menu of tabs).
class NumberedRows : public TableViewDataSource
{
public:
    explicit NumberedRows(int count) : m_count(count) {}
    int numberOfRowsInSection(TableView *, int) override { return m_count; }
    TableViewCell *cellForRowAt(TableView *table, const IndexPath &indexPath) override
    {
        TableViewCell *cell = table->dequeueReusableCell(QStringLiteral("row"));
        if (!cell->findChild<Label *>())
            label(cell, QString(), QRect(10, 10, 60, 20));
        cell->findChild<Label *>()->setText(QString::number(indexPath.row + 1));
        return cell;
    }

private:
    int m_count;
};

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

        QCOMPARE(texts(screen, {QStringLiteral("cut"), QStringLiteral("off screen")}), QStringList({QStringLiteral("cut: Label \"138****0001\" by View"),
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
        label(row, QStringLiteral("超出行"), QRect(370, 10, 100, 20));
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("cut")}), QStringList(QStringLiteral("cut: Label \"超出行\" by View")));
    }

    // A text that draws nothing but its glyphs is cut where its glyphs run past what shows it,
    // not where its frame does: a name line wider than its tile, its name centred on the tile,
    // shows whole. A text that draws its frame (a tag's fill) shows its frame cut.
    void aTextIsCutWhereItsGlyphsRunPastNotItsFrame_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("title"); // a button's title, not a label
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QRect>("frame"); // on the 50-wide tile
        QTest::addColumn<bool>("cut");
        // A name line 3 past the tile each side, and one wide enough for a long name on one line.
        const QRect line(-3, 40, 56, 20), wide(-20, 40, 90, 20);
        QTest::newRow("a name on its tile") << QStringLiteral("元宝") << false << QColor() << line << false;
        QTest::newRow("a name past its tile") << QStringLiteral("坐骑进阶丹") << false << QColor() << wide << true;
        QTest::newRow("a title on its tile") << QStringLiteral("元宝") << true << QColor() << line << false;
        QTest::newRow("a title past its tile") << QStringLiteral("坐骑进阶丹") << true << QColor() << wide << true;
        QTest::newRow("a tag on its tile, its fill past it") << QStringLiteral("元宝") << false << QColor(Qt::red) << line << true;
    }
    void aTextIsCutWhereItsGlyphsRunPastNotItsFrame()
    {
        QFETCH(QString, text);
        QFETCH(bool, title);
        QFETCH(QColor, fill);
        QFETCH(QRect, frame);
        QFETCH(bool, cut);
        QWidget screen;
        screen.resize(400, 300);
        View *tile = card(&screen, QRect(100, 100, 50, 65));
        if (title) {
            auto *button = new Button(tile);
            button->setTitle(text);
            button->setFont(pixelFont(16));
            button->setGeometry(frame);
        } else if (fill.isValid()) {
            label(tile, text, frame, Qt::AlignHCenter)->setBackgroundColor(fill);
        } else {
            label(tile, text, frame, Qt::AlignHCenter);
        }
        screen.show();

        const QString found = (title ? QStringLiteral("cut: Button \"") : QStringLiteral("cut: Label \"")) + text
            + QStringLiteral("\" by View");
        QCOMPARE(texts(screen, {QStringLiteral("cut")}), cut ? QStringList(found) : QStringList());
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

        QCOMPARE(texts(screen, {QStringLiteral("past its panel"), QStringLiteral("off screen")}), QStringList({QStringLiteral("past its panel: ScrollView by ImageView image=NVFUNSDK.bundle/gifts/bg_supergifts"),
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

        QCOMPARE(texts(screen, {QStringLiteral("overlap")}),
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

        QCOMPARE(texts(screen, {QStringLiteral("overlap")}), QStringList());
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

        QCOMPARE(texts(screen, {QStringLiteral("overlap")}),
                 QStringList(QStringLiteral("overlap: Label \"每充值6元获得1次抽奖机会\" | Button \"点击单抽\"")));
    }

    // A panel's art draws its field inside a border: a plate set in the field stays inside it,
    // while what is set outside the field (a tab column, a close button on the corner) and a
    // label's frame past the field with its text inside are not findings.
    void whatIsSetInAPanelsFieldStaysOffItsBorder()
    {
        const PanelArt art(QSize(200, 150), QRect(10, 10, 180, 130));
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

        QCOMPARE(texts(screen, {QStringLiteral("over its panel's frame")}),
                 QStringList(QStringLiteral("over its panel's frame: ImageView image=art/plate by ImageView image=art/panel")));
    }

    // A picture is over the field's border where its art draws: a button on the field's corner
    // whose art (a glow round a gift) fades out inside the field stays in it; one drawn to its
    // frame's end runs over the border.
    void aPictureIsOverTheBorderWhereItsArtDraws_data()
    {
        QTest::addColumn<int>("drawnSide");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("art ends inside the field") << 20 << QStringList();
        QTest::newRow("art drawn to its frame's end")
            << 40 << QStringList(QStringLiteral("over its panel's frame: Button image=art/gift by ImageView image=art/panel"));
    }
    void aPictureIsOverTheBorderWhereItsArtDraws()
    {
        QFETCH(int, drawnSide);
        QFETCH(QStringList, expected);
        PanelArt art(QSize(200, 150), QRect(10, 10, 180, 130));
        art.add(QStringLiteral("gift"), QSize(40, 40),
                QStringLiteral("<rect x='0' y='0' width='%1' height='%1' fill='#c98a24'/>").arg(drawnSide));
        QWidget screen;
        screen.resize(400, 300);
        auto *panel = new ImageView(QStringLiteral("art/panel"), &screen);
        panel->setGeometry(0, 0, 400, 300); // its field: (20, 20) to (380, 280)
        auto *gift = new Button(panel);
        gift->setBackgroundImage(QStringLiteral("art/gift"));
        gift->setGeometry(350, 250, 40, 40);
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("over its panel's frame")}), expected);
    }

    // A line of text that the edge of the box or list it scrolls in runs through, its glyphs
    // half in sight, is a fault unless that box shows a scroll bar: rules of several lines in a
    // box, a name in a row, a name in a row that peeks (a peek tells of the rows beyond, but
    // the cut line reads as broken). An edge between two lines cuts nothing.
    void aLineOfTextIsCutThroughItsGlyphsOnlyUnderAScrollBar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("linesShown"); // of the text's lines, as the box's height
        QTest::addColumn<bool>("inACard");     // the text lies in a row's card, not on the content
        QTest::addColumn<bool>("scrollBar");
        QTest::addColumn<bool>("cut");
        const QString rules = QStringLiteral("1.每日可抽奖三次。\n2.奖励发放至邮箱。\n3.活动时间以页面为准。\n4.最终解释权归运营方所有。\n5.祝您游戏愉快。");
        QTest::newRow("rules cut mid-line") << rules << 2.5 << false << false << true;
        QTest::newRow("rules cut mid-line, with a scroll bar") << rules << 2.5 << false << true << false;
        QTest::newRow("rules cut between lines") << rules << 2.0 << false << false << false;
        QTest::newRow("a name cut mid-line") << QStringLiteral("元宝") << 0.5 << false << false << true;
        QTest::newRow("a name cut mid-line, with a scroll bar") << QStringLiteral("元宝") << 0.5 << false << true << false;
        QTest::newRow("a name in a row that peeks") << QStringLiteral("元宝") << 0.5 << true << false << true;
        QTest::newRow("a name in a row that peeks, with a scroll bar") << QStringLiteral("元宝") << 0.5 << true << true << false;
    }
    void aLineOfTextIsCutThroughItsGlyphsOnlyUnderAScrollBar()
    {
        QFETCH(QString, text);
        QFETCH(double, linesShown);
        QFETCH(bool, inACard);
        QFETCH(bool, scrollBar);
        QFETCH(bool, cut);
        QWidget screen;
        screen.resize(400, 300);
        auto *box = new ScrollView(&screen);
        box->setContentSize(QSizeF(200, 400));
        box->setShowsScrollIndicator(scrollBar);
        QWidget *holder = inACard ? card(box->contentView(), QRect(0, 0, 200, 40)) : box->contentView();
        Label *shown = label(holder, text, QRect(0, 0, 200, 200));
        shown->setNumberOfLines(0);
        shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        const double line = QFontMetricsF(shown->font()).lineSpacing();
        shown->resize(200, int(std::ceil(line * (text.count(QLatin1Char('\n')) + 1))));
        box->setGeometry(0, 0, 200, int(linesShown * line));
        screen.show();

        const QStringList found = texts(screen, {QStringLiteral("line cut")});
        QCOMPARE(found.size(), cut ? 1 : 0);
        if (cut)
            QVERIFY2(found.first().startsWith(QStringLiteral("line cut: Label \"") + text.left(4))
                         && found.first().endsWith(QStringLiteral(" by ScrollView")), qPrintable(found.first()));
    }

    // A box that scrolls text or rows higher than itself says so with its scroll cue, or its
    // content fits; a text view likewise. A list of rows is judged by its rows. A cue over
    // content that fits (room past its last line) tells of more where there is none.
    void aScrollBoxHigherContentShowsItsCue_data()
    {
        QTest::addColumn<bool>("textView");
        QTest::addColumn<int>("content");
        QTest::addColumn<bool>("cue");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("box, content higher, no cue") << false << 144 << false
                                                     << QStringList(QStringLiteral("no scroll cue: ScrollView"));
        QTest::newRow("box, content higher, with its cue") << false << 144 << true << QStringList();
        QTest::newRow("box, content fits") << false << 90 << false << QStringList();
        QTest::newRow("box, content higher by room under its lines") << false << -144 << false << QStringList();
        QTest::newRow("box, content higher by room under its lines, with its cue")
            << false << -144 << true << QStringList(QStringLiteral("scroll cue over content that fits: ScrollView"));
        QTest::newRow("text view, text longer, no cue") << true << 0 << false
                                                        << QStringList(QStringLiteral("no scroll cue: TextView a11y=\"充值货币，可在商城购买任意道具。\""));
        QTest::newRow("text view, text longer, with its cue") << true << 0 << true << QStringList();
    }
    void aScrollBoxHigherContentShowsItsCue()
    {
        QFETCH(bool, textView);
        QFETCH(int, content);
        QFETCH(bool, cue);
        QFETCH(QStringList, expected);
        QWidget screen;
        screen.resize(400, 300);
        if (textView) {
            auto *text = new TextView(&screen);
            text->setFont(pixelFont(16));
            text->setText(QStringLiteral("充值货币，可在商城购买任意道具。"));
            text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            text->setShowsScrollIndicator(cue);
            text->setGeometry(20, 20, 90, 50);
        } else {
            auto *box = new ScrollView(&screen);
            box->setGeometry(20, 20, 229, 90);
            // A negative height: content that high, with lines only in the box's height.
            box->setContentSize(QSizeF(229, qAbs(content)));
            box->setShowsScrollIndicator(cue);
            for (int at = 0; at + 18 <= (content < 0 ? box->height() : content); at += 18)
                label(box->contentView(), QStringLiteral("洗练石 * 30"), QRect(10, at, 200, 18));
        }
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("no scroll cue"), QStringLiteral("scroll cue over content that fits")}),
                 expected);
    }

    // Rows of 40 in a list of the given height (or tiles of 40 in a strip of the given width,
    // sideways): a row sliced by the list's edge is a finding unless the list scrolls that way
    // and says so, with its scroll bar (along the right edge, or along the foot of a strip) or
    // with half a row peeking.
    void aRowCutByItsListIsFoundUnlessTheListShowsItScrolls_data()
    {
        QTest::addColumn<bool>("across");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("content");
        QTest::addColumn<bool>("scrollBar");
        QTest::addColumn<int>("clipFoot"); // the list's content clip inset at its foot
        QTest::addColumn<QStringList>("expected");
        const QStringList sliced{QStringLiteral("row cut: View by ScrollView")};
        QTest::newRow("sliced, no cue") << false << 114 << 400 << false << 0 << sliced;
        QTest::newRow("sliced, with a scroll bar") << false << 114 << 400 << true << 0 << QStringList();
        QTest::newRow("half a row peeks") << false << 100 << 400 << false << 0 << QStringList();
        QTest::newRow("every row whole") << false << 120 << 400 << false << 0 << QStringList();
        QTest::newRow("sliced in a list that cannot scroll") << false << 114 << 114 << true << 0 << sliced;
        QTest::newRow("half a row in a list that cannot scroll") << false << 100 << 100 << false << 0 << sliced;
        QTest::newRow("strip sliced, no cue") << true << 114 << 400 << false << 0 << sliced;
        QTest::newRow("strip sliced, with a bar along its foot") << true << 114 << 400 << true << 0 << QStringList();
        QTest::newRow("every row whole, sliced by the clip") << false << 120 << 400 << false << 8 << sliced;
        QTest::newRow("strip sliced that cannot scroll") << true << 114 << 114 << true << 0 << sliced;
    }
    void aRowCutByItsListIsFoundUnlessTheListShowsItScrolls()
    {
        QFETCH(bool, across);
        QFETCH(int, shown);
        QFETCH(int, content);
        QFETCH(bool, scrollBar);
        QFETCH(int, clipFoot);
        QFETCH(QStringList, expected);
        QWidget screen;
        screen.resize(400, 300);
        auto *list = new ScrollView(&screen);
        const auto turned = [across](int along, int span) { return across ? QSize(along, span) : QSize(span, along); };
        list->setGeometry(QRect(QPoint(20, 20), turned(shown, 200)));
        list->setContentSize(turned(content, 200));
        list->setShowsScrollIndicator(scrollBar);
        list->setContentClipInsets(EdgeInsets{0, 0, double(clipFoot), 0});
        for (int at = 0; at + 40 <= qMax(content, 160); at += 40) {
            const QRect row = across ? QRect(at, 0, 38, 150) : QRect(0, at, 200, 38);
            label(card(list->contentView(), row), QStringLiteral("%1").arg(at / 40 + 1), QRect(10, 9, 20, 20));
        }
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("row cut")}), expected);
    }

    // A table that does not scroll itself, set in a card on a page that scrolls (a table of
    // levels on a welfare page): its rows cut by the page's foot show the page's cue, as the
    // card's own are; rows cut by the table's own foot (too low a table) are still sliced.
    void aTableThatMovesWithItsPageShowsThePagesCue_data()
    {
        QTest::addColumn<bool>("pageBar");
        QTest::addColumn<int>("tableHeight");
        QTest::addColumn<QStringList>("expected");
        const QStringList sliced{QStringLiteral("row cut: View by ScrollView")};
        QTest::newRow("page's foot, page with a scroll bar") << true << 240 << QStringList();
        QTest::newRow("page's foot, page without a cue") << false << 240 << sliced;
        QTest::newRow("table's own foot, page with a scroll bar") << true << 100 << sliced;
    }
    void aTableThatMovesWithItsPageShowsThePagesCue()
    {
        QFETCH(bool, pageBar);
        QFETCH(int, tableHeight);
        QFETCH(QStringList, expected);
        QWidget screen;
        screen.resize(400, 300);
        auto *page = new ScrollView(&screen);
        page->setGeometry(20, 20, 240, 200);
        page->setContentSize(QSizeF(240, 600));
        page->setShowsScrollIndicator(pageBar);
        View *levels = card(page->contentView(), QRect(10, 10, 220, 400));
        auto *table = new ScrollView(levels);
        table->setGeometry(10, 0, 200, tableHeight);
        table->setContentSize(QSizeF(200, 240));
        table->setScrollEnabled(false);
        // Rows of 38 every 40: the page's foot lies 190 down the table, through the fifth row
        // (four fifths of it in sight, no peek); a table 100 high ends through the third.
        for (int at = 0; at < 240; at += 40)
            label(card(table->contentView(), QRect(0, at, 200, 38)), QStringLiteral("%1").arg(at / 40 + 1), QRect(10, 9, 20, 20));
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("row cut")}), expected);
    }

    // A sash turned across a row's corner shows only within the card that holds it, however far
    // its frame's corners reach past the list; one on the list's content across its foot is cut.
    void aTurnedSashIsCutOnlyWhereItShows_data()
    {
        QTest::addColumn<bool>("onTheCard");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("on the card's corner") << true << QRect(160, 0, 60, 20) << QStringList();
        QTest::newRow("across the list's foot") << false << QRect(100, 178, 60, 20)
                                                << QStringList(QStringLiteral("row cut: ImageView image=art/sash by ScrollView"));
    }
    void aTurnedSashIsCutOnlyWhereItShows()
    {
        QFETCH(bool, onTheCard);
        QFETCH(QRect, frame);
        QFETCH(QStringList, expected);
        QWidget screen;
        screen.resize(400, 300);
        auto *list = new ScrollView(&screen);
        list->setGeometry(20, 20, 200, 200);
        list->setContentSize(QSizeF(200, 400));
        View *row = card(list->contentView(), QRect(0, 0, 200, 60));
        auto *sash = new ImageView(QStringLiteral("art/sash"), onTheCard ? static_cast<QWidget *>(row) : list->contentView());
        sash->setFrame(QRectF(frame));
        sash->setTransform(QTransform().rotate(45));
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("row cut")}), expected);
    }

    // A picture in a list is cut where its art draws: a button whose art (a glow) fades out
    // before the list's edge is whole however far its frame runs past; one drawn to its
    // frame's end is sliced.
    void aRowsPictureIsCutWhereItsArtDraws_data()
    {
        QTest::addColumn<int>("drawnWidth");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("art ends inside the list") << 30 << QStringList();
        QTest::newRow("art drawn to its frame's end") << 60
                                                      << QStringList(QStringLiteral("row cut: Button image=art/panel by ScrollView"));
    }
    void aRowsPictureIsCutWhereItsArtDraws()
    {
        QFETCH(int, drawnWidth);
        QFETCH(QStringList, expected);
        const Art art(QSize(60, 40), QStringLiteral("<rect x='0' y='0' width='%1' height='40' fill='#c98a24'/>").arg(drawnWidth));
        QWidget screen;
        screen.resize(400, 300);
        auto *list = new ScrollView(&screen);
        list->setGeometry(20, 20, 200, 200);
        list->setContentSize(QSizeF(200, 200));
        auto *gift = new Button(list->contentView());
        gift->setBackgroundImage(QStringLiteral("art/panel"));
        gift->setGeometry(160, 100, 60, 40);
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("row cut")}), expected);
    }

    // A list or a text on a panel's art stays inside the field drawn in the art, wherever its
    // centre lies; a picture set wholly outside the field (a tab) or on its corner (a close
    // button) is placed there on purpose.
    void listsAndTextsStayInsideTheFieldDrawnInTheArt()
    {
        const PanelArt art(QSize(200, 150), QRect(40, 20, 120, 110));
        QWidget screen;
        screen.resize(400, 300);
        auto *panel = new ImageView(QStringLiteral("art/panel"), &screen);
        panel->setGeometry(0, 0, 400, 300); // its field: (80, 40) to (320, 260)
        (new ScrollView(panel))->setGeometry(100, 60, 150, 100);
        auto *foot = new ScrollView(panel);
        foot->setGeometry(100, 170, 150, 130);
        foot->setAccessibleName(QStringLiteral("past the field"));
        label(panel, QStringLiteral("横跨边框"), QRect(300, 100, 80, 20));
        label(panel, QStringLiteral("框内"), QRect(100, 240, 80, 20));
        (new ImageView(QStringLiteral("art/tab"), panel))->setGeometry(0, 60, 70, 40);
        auto *close = new Button(panel);
        close->setBackgroundImage(QStringLiteral("art/close"));
        close->setGeometry(310, 10, 40, 40);
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("past its panel's frame"), QStringLiteral("over its panel's frame")}),
                 QStringList({QStringLiteral("past its panel's frame: ScrollView a11y=\"past the field\" by ImageView image=art/panel"),
                              QStringLiteral("over its panel's frame: Label \"横跨边框\" by ImageView image=art/panel")}));
    }

    // A list that scrolls brings rows anywhere in its frame, so its frame keeps inside the
    // field; one that does not (a holder of panes as large as the panel) shows its rows where
    // they lie, and only a row over the border is a fault. A strip set against the field's
    // edge, in by no more than rounding, lies outside it.
    void aListIsReadAgainstTheFieldByWhatItShows_data()
    {
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<QRect>("list");
        QTest::addColumn<QRect>("row"); // in the list's content
        QTest::addColumn<QStringList>("expected");
        const QString past = QStringLiteral("past its panel's frame: ScrollView by ImageView image=art/panel");
        const QString over = QStringLiteral("over its panel's frame: View a11y=\"row\" by ImageView image=art/panel");
        const QString cut = QStringLiteral("row cut: View a11y=\"row\" by ScrollView");
        QTest::newRow("scrolling list past the field") << true << QRect(60, 20, 280, 260) << QRect(30, 30, 200, 40)
                                                       << QStringList(past);
        QTest::newRow("holder of a pane inside the field") << false << QRect(60, 20, 280, 260) << QRect(30, 30, 200, 200)
                                                           << QStringList();
        QTest::newRow("holder of a row over the foot") << false << QRect(60, 20, 280, 260) << QRect(30, 200, 200, 50)
                                                       << QStringList({over, cut});
        QTest::newRow("holder of a row under the top ornament") << false << QRect(60, 20, 280, 260) << QRect(30, 10, 200, 50)
                                                                << QStringList({over, cut});
        QTest::newRow("strip on the field's top edge") << true << QRect(100, 0, 200, 41) << QRect(0, 0, 60, 41)
                                                       << QStringList();
        QTest::newRow("strip reaching into the field") << true << QRect(100, 0, 200, 60) << QRect(0, 0, 60, 60)
                                                       << QStringList(past);
        // The plate runs 8 past the field each way, under the ruled border: a list on the
        // plate over that border shows its rows on the rim.
        QTest::newRow("scrolling list over the ruled border") << true << QRect(100, 60, 200, 206) << QRect(0, 0, 60, 40)
                                                              << QStringList(past);
    }
    void aListIsReadAgainstTheFieldByWhatItShows()
    {
        QFETCH(bool, scrolls);
        QFETCH(QRect, list);
        QFETCH(QRect, row);
        QFETCH(QStringList, expected);
        const PanelArt art(QSize(200, 150), QRect(40, 20, 120, 110));
        QWidget screen;
        screen.resize(400, 300);
        auto *panel = new ImageView(QStringLiteral("art/panel"), &screen);
        panel->setGeometry(0, 0, 400, 300); // its field: (80, 40) to (320, 260)
        auto *holder = new ScrollView(panel);
        holder->setGeometry(list);
        holder->setScrollEnabled(scrolls);
        holder->setContentSize(scrolls ? QSize(2 * list.width(), list.height()) : list.size());
        card(holder->contentView(), row)->setAccessibleName(QStringLiteral("row"));
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("past its panel's frame"), QStringLiteral("over its panel's frame"),
                                QStringLiteral("row cut")}),
                 expected);
    }

    // A toast, a menu or another panel drawn over a line of text hides it; a pop-up's dimming
    // cover over the whole screen hides what lies below on purpose. A pop-over (a tip) may
    // stand over other texts for its while, never over the one it describes.
    void textCoveredByWhatIsDrawnOverItIsFound_data()
    {
        QTest::addColumn<bool>("dimmed");
        QTest::addColumn<QPoint>("toastAt");
        QTest::addColumn<QRect>("describes");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("toast over the pay button")
            << false << QPoint(40, 90) << QRect() << QStringList(QStringLiteral("covered: Button \"立即支付\" | View a11y=\"toast\""));
        QTest::newRow("toast beside it") << false << QPoint(40, 180) << QRect() << QStringList();
        QTest::newRow("under a dimming pop-up") << true << QPoint(40, 90) << QRect() << QStringList();
        QTest::newRow("tip over the button it describes")
            << false << QPoint(40, 90) << QRect(100, 100, 200, 40)
            << QStringList(QStringLiteral("pop-over hides what it describes: Button \"立即支付\" | View a11y=\"toast\""));
        QTest::newRow("tip over the button, describing another")
            << false << QPoint(40, 90) << QRect(10, 250, 40, 40) << QStringList();
    }
    void textCoveredByWhatIsDrawnOverItIsFound()
    {
        QFETCH(bool, dimmed);
        QFETCH(QPoint, toastAt);
        QFETCH(QRect, describes);
        QFETCH(QStringList, expected);
        QWidget screen;
        screen.resize(400, 300);
        auto *pay = new Button(&screen);
        pay->setBackgroundColor(QColor(230, 80, 40));
        pay->setTitle(QStringLiteral("立即支付"));
        pay->setGeometry(100, 100, 200, 40);
        auto *popup = new QWidget(&screen);
        popup->setGeometry(screen.rect());
        if (dimmed)
            new Cover(popup);
        auto *toast = card(popup, QRect(toastAt, QSize(320, 36)), QColor(0, 0, 0, 200));
        toast->setAccessibleName(QStringLiteral("toast"));
        if (!describes.isNull())
            PopOver::setSourceRect(toast, describes);
        label(toast, QStringLiteral("无法打开支付页面"), QRect(0, 0, 320, 36), Qt::AlignHCenter)->setTextColor(Qt::white);
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("covered"), QStringLiteral("overlap"),
                                QStringLiteral("pop-over hides what it describes")}),
                 expected);
    }

    // Art laid over a line shaves its glyphs however little of them it hides: a ribbon on the
    // foot of a tip line. A pop-up standing over a dimming cover hides what is below on purpose.
    void artOverTextIsFound_data()
    {
        QTest::addColumn<int>("ribbonTop");
        QTest::addColumn<bool>("dimmed");
        QTest::addColumn<QStringList>("expected");
        const QString found = QStringLiteral("art over text: Label \"活动时间以页面显示为准。\" | ImageView image=art/panel");
        QTest::newRow("ribbon on the line's foot") << 37 << false << QStringList(found);
        QTest::newRow("ribbon clear below the line") << 46 << false << QStringList();
        QTest::newRow("ribbon of a pop-up over a cover") << 37 << true << QStringList();
    }
    void artOverTextIsFound()
    {
        QFETCH(int, ribbonTop);
        QFETCH(bool, dimmed);
        QFETCH(QStringList, expected);
        const Art ribbon(QSize(300, 30), QStringLiteral("<rect x='0' y='0' width='300' height='30' fill='#b0232a'/>"));
        QWidget screen;
        screen.resize(400, 300);
        label(&screen, QStringLiteral("活动时间以页面显示为准。"), QRect(20, 20, 300, 24));
        auto *over = new QWidget(&screen);
        over->setGeometry(screen.rect());
        if (dimmed)
            new Cover(over);
        (new ImageView(QStringLiteral("art/panel"), over))->setGeometry(20, ribbonTop, 300, 30);
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("art over text"), QStringLiteral("covered")}), expected);
    }

    // A row band laid over part of a picture (the daily gift's lid) hides art the picture
    // should show whole: the band belongs under it. Art behind the whole band is its backdrop.
    void aCardOverPartOfAPictureIsFound_data()
    {
        QTest::addColumn<bool>("bandFirst");
        QTest::addColumn<QRect>("band");
        QTest::addColumn<QStringList>("expected");
        const QString found = QStringLiteral("art under a card: ImageView image=art/panel | View");
        QTest::newRow("band over the gift's top") << false << QRect(20, 20, 300, 60) << QStringList(found);
        QTest::newRow("band under the gift") << true << QRect(20, 20, 300, 60) << QStringList();
        QTest::newRow("band clear of the gift") << false << QRect(20, 20, 300, 30) << QStringList();
        QTest::newRow("gift is the band's backdrop") << false << QRect(250, 60, 30, 30) << QStringList();
    }
    void aCardOverPartOfAPictureIsFound()
    {
        QFETCH(bool, bandFirst);
        QFETCH(QRect, band);
        QFETCH(QStringList, expected);
        const Art gift(QSize(60, 60), QStringLiteral("<rect x='0' y='0' width='60' height='60' fill='#b0232a'/>"));
        QWidget screen;
        screen.resize(400, 300);
        const auto addBand = [&] { card(&screen, band, QColor(0xfb, 0xee, 0xd3)); };
        if (bandFirst)
            addBand();
        (new ImageView(QStringLiteral("art/panel"), &screen))->setGeometry(240, 50, 60, 60);
        if (!bandFirst)
            addBand();
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("art under a card")}), expected);
    }

    // What a player reads: text kept off its card's border, no line of one or two characters
    // left at a paragraph's end, no short word broken in two, a count inside its tile, and
    // text that stands out from what lies behind it.
    void textReadsCleanlyOnItsCard_data()
    {
        const double glyph = QFontMetricsF(pixelFont(16)).horizontalAdvance(QStringLiteral("一"));
        const double latin = QFontMetricsF(pixelFont(16)).horizontalAdvance(QStringLiteral("Passw"));
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("frame"); // in a white card at (20, 20) of 300 x 120
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QStringList>("expected");
        const QColor ink(51, 51, 51);
        QTest::newRow("set in from the border") << QStringLiteral("服务器列表") << QRect(12, 12, 200, 20) << ink << QStringList();
        QTest::newRow("touching the border")
            << QStringLiteral("服务器列表") << QRect(0, 12, 200, 20) << ink
            << QStringList(QStringLiteral("no inner margin: Label \"服务器列表\" by View"));
        QTest::newRow("touching the right border")
            << QStringLiteral("服务器列表") << QRect(100, 12, 200, 20) << ink
            << QStringList(QStringLiteral("no inner margin: Label \"服务器列表\" by View"));
        // Lines too short to give the last one a character more.
        QTest::newRow("two characters alone on the last line")
            << QStringLiteral("一二三他。") << QRect(12, 12, int(3.5 * glyph), 60) << ink
            << QStringList(QStringLiteral("orphan: Label \"一二三他。\""));
        QTest::newRow("a dotted name's last part alone on its line")
            << QStringLiteral("坐骑进阶丹·传说") << QRect(12, 12, int(6.5 * glyph), 60) << ink << QStringList();
        QTest::newRow("three characters on the last line")
            << QStringLiteral("一二三四五六七八他。") << QRect(12, 12, int(7.5 * glyph), 60) << ink << QStringList();
        QTest::newRow("a word broken across lines")
            << QStringLiteral("密码Password") << QRect(12, 12, int(latin + 2), 60) << ink
            << QStringList(QStringLiteral("word broken: Label \"密码Password\""));
        QTest::newRow("words kept whole")
            << QStringLiteral("Enter your password") << QRect(12, 12, int(2 * latin + 4), 60) << ink << QStringList();
        QTest::newRow("pale grey on white")
            << QStringLiteral("服务器列表") << QRect(12, 12, 200, 20) << QColor(200, 200, 200)
            << QStringList(QStringLiteral("low contrast: Label \"服务器列表\" in #c8c8c8"));
        QTest::newRow("mid grey on white") << QStringLiteral("服务器列表") << QRect(12, 12, 200, 20) << QColor(119, 119, 119)
                                           << QStringList();
    }
    void textReadsCleanlyOnItsCard()
    {
        QFETCH(QString, text);
        QFETCH(QRect, frame);
        QFETCH(QColor, color);
        QFETCH(QStringList, expected);
        QWidget screen;
        screen.resize(400, 300);
        auto *line = label(card(&screen, QRect(20, 20, 300, 120)), text, frame, Qt::AlignLeft);
        line->setAlignment(frame.left() > 50 ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
        line->setNumberOfLines(0);
        line->setTextColor(color);
        screen.show();

        const QStringList found = texts(screen);
        QVERIFY2(found == expected, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A row's text scrolled mostly below its list's foot (a peek at the next row) is judged by
    // the row rules, not by the margin of whatever lies behind its hidden half; a text in sight
    // on the list's card keeps its margin from the card's border.
    void aTextMostlyScrolledOutOfSightHasNoMarginToKeep_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("its top peeking over the list's foot") << 190 << QStringList();
        QTest::newRow("in sight against the card's foot")
            << 180 << QStringList(QStringLiteral("no inner margin: Label \"盒子独家礼包\" by View"));
    }
    void aTextMostlyScrolledOutOfSightHasNoMarginToKeep()
    {
        QFETCH(int, top);
        QFETCH(QStringList, expected);
        QWidget screen;
        screen.resize(400, 300);
        // A grey page, a white card on it as low as the page leaves, a list filling the card.
        View *page = card(&screen, QRect(20, 20, 300, 215), QColor(0xF9, 0xF9, 0xF9));
        auto *list = new ScrollView(card(page, QRect(10, 10, 280, 200)));
        list->setGeometry(0, 0, 280, 200);
        list->setContentSize(QSizeF(280, 600));
        list->setShowsScrollIndicator(true);
        label(list->contentView(), QStringLiteral("盒子独家礼包"), QRect(15, top, 120, 22));
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("no inner margin")}), expected);
    }

    // A text reads on what its own view fills its box with, even when its line fills that box
    // (a tag as wide as its word); emoji are drawn in their own colours, not the text's.
    void contrastIsReadAgainstWhatTheTextIsDrawnOn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("white tag word on a deep orange tag") << QStringLiteral("  5折  ") << QColor(0xf0, 0x5a, 0x28) << QStringList();
        QTest::newRow("white tag word on a pale orange tag")
            << QStringLiteral("  5折  ") << QColor(0xff, 0xb0, 0x90)
            << QStringList(QStringLiteral("low contrast: Label \"  5折  \" in #ffffff"));
        QTest::newRow("white tag word on no fill")
            << QStringLiteral("  5折  ") << QColor(Qt::transparent)
            << QStringList(QStringLiteral("low contrast: Label \"  5折  \" in #ffffff"));
        QTest::newRow("emoji in a white title") << QStringLiteral("😃") << QColor(Qt::transparent) << QStringList();
        QTest::newRow("an emoji beside a word in a white title")
            << QStringLiteral("好😃") << QColor(Qt::transparent)
            << QStringList(QStringLiteral("low contrast: Label \"好😃\" in #ffffff"));
    }
    void contrastIsReadAgainstWhatTheTextIsDrawnOn()
    {
        QFETCH(QString, text);
        QFETCH(QColor, fill);
        QFETCH(QStringList, expected);
        QWidget screen;
        screen.resize(400, 300);
        auto *tag = label(card(&screen, QRect(20, 20, 300, 120)), text, QRect(40, 40, 10, 18), Qt::AlignHCenter);
        tag->setTextColor(Qt::white);
        tag->setBackgroundColor(fill);
        tag->sizeToFit();
        tag->resize(tag->width(), 18);
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("low contrast")}), expected);
    }

    // A busy cover shades what waits under it, its texts with their card: they are not read
    // against the shade as though drawn on it.
    void textsUnderABusyCoverAreNotReadAgainstIt()
    {
        QWidget screen;
        screen.resize(400, 300);
        View *page = card(&screen, QRect(0, 0, 400, 300));
        Label *hint = label(page, QStringLiteral("选择支付方式"), QRect(40, 40, 120, 22));
        hint->setTextColor(QColor(0x88, 0x88, 0x88));
        ModalActivityIndicator::show(page);
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("low contrast")}), QStringList());
    }

    // A turned text, as a sash's words across a card's corner, reads on the sash it lies on,
    // even where its line is as low as the sash (a ring about it would read the card), and on
    // its card where it lies on no sash.
    void aTurnedTextIsReadOnWhatLiesUnderIt_data()
    {
        QTest::addColumn<QColor>("sash"); // none when invalid
        QTest::addColumn<QStringList>("expected");
        const QStringList found(QStringLiteral("low contrast: Label \"奖励200金币\" in #e6a04d"));
        QTest::newRow("amber words on a pale sash") << QColor(0xff, 0xe9, 0xd6) << found;
        QTest::newRow("amber words on a dark sash over a white card") << QColor(0x5a, 0x32, 0x14) << QStringList();
        QTest::newRow("amber words on the white card") << QColor() << found;
    }
    void aTurnedTextIsReadOnWhatLiesUnderIt()
    {
        QFETCH(QColor, sash);
        QFETCH(QStringList, expected);
        QWidget screen;
        screen.resize(400, 300);
        View *corner = card(card(&screen, QRect(20, 20, 300, 200)), QRect(200, 100, 80, 80));
        const QRectF band(-10, 33, 100, 14);
        if (sash.isValid()) {
            auto *ribbon = card(corner, QRect(), sash);
            ribbon->setFrame(band);
            ribbon->setTransform(QTransform().rotate(-45));
        }
        Label *words = label(corner, QStringLiteral("奖励200金币"), QRect(), Qt::AlignHCenter);
        words->setFont(pixelFont(12));
        words->setTextColor(QColor(0xe6, 0xa0, 0x4d));
        words->setFrame(band);
        words->setTransform(QTransform().rotate(-45));
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("low contrast")}), expected);
    }

    // A text set whole on the art of a plate or a tab reads on that art where the ring around
    // its line box shows something else: a plate as low as its line on a dark track, a tab cut
    // by the end of the strip it scrolls in (the backdrop shows past the cut). Dark art under
    // the text is still found.
    void contrastIsReadOnTheArtTheTextLiesOn_data()
    {
        QTest::addColumn<QRect>("field"); // the art's light field, in its 80 x 20 canvas
        QTest::addColumn<bool>("cutByStrip");
        QTest::addColumn<QStringList>("expected");
        const QRect light(1, 1, 78, 18), dark(1, 1, 2, 2);
        const QStringList found(QStringLiteral("low contrast: Label \"已签到\" in #5f2f0e"));
        QTest::newRow("a light plate as low as its line") << light << false << QStringList();
        QTest::newRow("a dark plate as low as its line") << dark << false << found;
        QTest::newRow("a light tab cut by its strip's end") << light << true << QStringList();
        QTest::newRow("a dark tab cut by its strip's end") << dark << true << found;
    }
    void contrastIsReadOnTheArtTheTextLiesOn()
    {
        QFETCH(QRect, field);
        QFETCH(bool, cutByStrip);
        QFETCH(QStringList, expected);
        PanelArt art(QSize(80, 20), field);
        QWidget screen;
        screen.resize(400, 300);
        // A dark track, and on it the plate, or a strip whose last tab runs past its end.
        QWidget *track = card(&screen, QRect(0, 0, 400, 300), QColor(0x3a, 0x2a, 0x1a));
        auto *plate = new ImageView(track);
        if (cutByStrip) {
            auto *strip = new ScrollView(track);
            strip->setGeometry(20, 20, 200, 20);
            strip->setContentSize(QSizeF(400, 20));
            strip->setShowsScrollIndicator(true);
            plate->setParent(strip->contentView());
            plate->setGeometry(160, 0, 80, 20);
        } else {
            plate->setGeometry(110, 40, 80, 20);
        }
        plate->setImageName(QStringLiteral("art/panel"));
        label(plate, QStringLiteral("已签到"), QRect(0, 0, 80, 20), Qt::AlignHCenter)->setTextColor(QColor(0x5f, 0x2f, 0x0e));
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("low contrast")}), expected);
    }

    // A button's frame is a border only where the button draws it: a filled button keeps its
    // title off its edges, a link-like button of text alone has no edge to keep from.
    void aButtonsTitleKeepsOffTheEdgesItDraws_data()
    {
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("text alone") << QColor() << QStringList();
        QTest::newRow("filled")
            << QColor(0x2b, 0x88, 0xec) << QStringList(QStringLiteral("no inner margin: Button \"选择优惠券 >\" by Button \"选择优惠券 >\""));
    }
    void aButtonsTitleKeepsOffTheEdgesItDraws()
    {
        QFETCH(QColor, fill);
        QFETCH(QStringList, expected);
        QWidget screen;
        screen.resize(400, 300);
        auto *link = new Button(card(&screen, QRect(20, 20, 300, 120)));
        link->setTitle(QStringLiteral("选择优惠券 >"));
        link->setTitleColor(fill.isValid() ? QColor(Qt::white) : QColor(0x2b, 0x88, 0xec));
        link->setFont(pixelFont(16));
        link->setContentHorizontalAlignment(Qt::AlignRight);
        if (fill.isValid())
            link->setBackgroundColorForState(fill, Button::Normal);
        link->setGeometry(120, 40, 160, 44);
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("no inner margin")}), expected);
    }

    // A title keeps its margin from the rim its button's or plate's art draws, not from the
    // view's frame around the art's padding: in by the margin from the straight rim, and
    // further where the rim's rounded ends bend in beside the glyphs.
    void aTitleKeepsOffTheRimItsArtDraws_data()
    {
        QTest::addColumn<bool>("onButton"); // else a label on a plate
        QTest::addColumn<double>("radius"); // of the rim's corners
        QTest::addColumn<int>("margin");    // between the line and the straight rim, each side
        QTest::addColumn<bool>("found");
        for (const bool onButton : {true, false}) {
            const char *on = onButton ? "button" : "plate";
            QTest::addRow("%s: well inside a square rim", on) << onButton << 0.0 << 8 << false;
            QTest::addRow("%s: on the rim, clear of the frame", on) << onButton << 0.0 << 0 << true;
            QTest::addRow("%s: inside a square rim by a little", on) << onButton << 0.0 << 3 << false;
            QTest::addRow("%s: as far in from round ends", on) << onButton << 13.0 << 3 << true;
            QTest::addRow("%s: clear of round ends", on) << onButton << 13.0 << 8 << false;
        }
    }
    void aTitleKeepsOffTheRimItsArtDraws()
    {
        QFETCH(bool, onButton);
        QFETCH(double, radius);
        QFETCH(int, margin);
        QFETCH(bool, found);
        const QString title = QStringLiteral("一键领取");
        const int advance = qCeil(QFontMetricsF(pixelFont(16)).horizontalAdvance(title));
        // The art's rim lies 4 in from its canvas's sides and 3 from its top and foot, a field
        // 26 high; the view is as large as the canvas.
        const QSize size(advance + 2 * (4 + margin), 32);
        const PanelArt art(size, QRect(4, 3, size.width() - 8, 26), radius);
        QWidget screen;
        screen.resize(400, 300);
        View *row = card(&screen, QRect(20, 20, 300, 120));
        QString expected;
        if (onButton) {
            auto *button = new Button(row);
            button->setBackgroundImage(QStringLiteral("art/panel"));
            button->setTitle(title);
            button->setFont(pixelFont(16));
            button->setGeometry(QRect(QPoint(40, 40), size));
            expected = QStringLiteral("no inner margin: Button \"一键领取\" by Button \"一键领取\"");
        } else {
            auto *plate = new ImageView(QStringLiteral("art/panel"), row);
            plate->setGeometry(QRect(QPoint(40, 40), size));
            label(plate, title, QRect(QPoint(0, 0), size), Qt::AlignHCenter);
            expected = QStringLiteral("no inner margin: Label \"一键领取\" by ImageView image=art/panel");
        }
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("no inner margin")}), found ? QStringList(expected) : QStringList());
    }

    // A text keeps its margin from the innermost field of its art that it stands in: a
    // column's title above the list plate set in the column reads on the column, the list's
    // own title on the plate, a tip line on the plate drawn for it off the art's centre. A
    // faint highlight drawn on a bubble's plate is no rim; a bold rule there is.
    void aTextKeepsOffTheFieldItStandsIn_data()
    {
        // A 200 x 300 column, its field inside a rim 4 wide, a list plate (10, 120, 180, 120)
        // round its centre; a bubble with a tail on its left, a rule 10 in from its sides.
        const QString column = QStringLiteral("<rect x='0' y='0' width='200' height='300' fill='#c98a24'/>"
                                              "<rect x='4' y='4' width='192' height='292' fill='#fffaf0'/>"
                                              "<rect x='10' y='120' width='180' height='120' fill='#f1dcb2' "
                                              "stroke='#e0b462' stroke-width='1'/>");
        const QString bubble = QStringLiteral("<path d='M14 4 H196 V296 H14 V160 L1 150 L14 140 Z' fill='#fffaf0' "
                                              "stroke='#c98a24' stroke-width='2'/>"
                                              "<rect x='19.5' y='9.5' width='171' height='281' fill='none' "
                                              "stroke='%1' stroke-width='1'/>");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QRect>("line");
        QTest::addColumn<bool>("found");
        QTest::newRow("title above the plate") << column << QRect(20, 40, 160, 24) << false;
        QTest::newRow("title on the column's rim") << column << QRect(5, 40, 160, 24) << true;
        QTest::newRow("list title on the plate's rim") << column << QRect(11, 130, 160, 24) << true;
        QTest::newRow("list title inside the plate") << column << QRect(20, 130, 160, 24) << false;
        // A dark plate off the column's centre, a rule 3 in from its edge, under a tip line.
        const QString tipPlate = column + QStringLiteral("<rect x='10' y='20' width='120' height='30' fill='#4a0a10' "
                                                         "stroke='#c98a24' stroke-width='1'/>"
                                                         "<rect x='13' y='23' width='114' height='24' fill='none' "
                                                         "stroke='#f0c252' stroke-width='0.6'/>");
        QTest::newRow("tip line set in on its plate") << tipPlate << QRect(20, 25, 100, 20) << false;
        QTest::newRow("tip line on its plate's rule") << tipPlate << QRect(14, 25, 100, 20) << true;
        QTest::newRow("line on a faint highlight") << bubble.arg("#fff0b3") << QRect(20, 40, 160, 24) << false;
        QTest::newRow("line on a bold rule") << bubble.arg("#8c5a14") << QRect(20, 40, 160, 24) << true;
    }
    void aTextKeepsOffTheFieldItStandsIn()
    {
        QFETCH(QString, art);
        QFETCH(QRect, line);
        QFETCH(bool, found);
        const Art drawn(QSize(200, 300), art);
        QWidget screen;
        screen.resize(600, 500);
        auto *panel = new ImageView(QStringLiteral("art/panel"), card(&screen, QRect(20, 20, 500, 400)));
        panel->setGeometry(40, 40, 200, 300);
        label(panel, QStringLiteral("白银赞助"), line);
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("no inner margin")}),
                 found ? QStringList(QStringLiteral("no inner margin: Label \"白银赞助\" by ImageView image=art/panel"))
                       : QStringList());
    }

    // A title on glossy capsule art keeps its margin from the capsule's rim, measured on the
    // glyphs of the fonts it is drawn in (an attributed title's own, larger than the button's),
    // not from the see-through sheen across the capsule's upper half.
    void aTitleOnCapsuleArtIsMeasuredOnItsGlyphsAndTheCapsulesRim_data()
    {
        QTest::addColumn<QSize>("screenSize");
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<QRectF>("capsule");
        QTest::addColumn<QRectF>("sheen");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<bool>("attributed");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<bool>("found");
        const QSize wide(1920, 1080), tall(576, 1024);
        // A capsule over its shadow: a title as tall as the button clears the rim above and below.
        QTest::newRow("attributed, clear of the rim")
            << wide << QSize(75, 26) << QRectF(1, 1, 73, 22.5) << QRectF() << QRect(100, 100, 216, 75) << true << 42 << false;
        QTest::newRow("attributed, onto the rim")
            << wide << QSize(75, 26) << QRectF(1, 1, 73, 22.5) << QRectF() << QRect(100, 100, 216, 75) << true << 50 << true;
        // A sheen over the capsule's upper half down to its middle is no rim.
        QTest::newRow("under a sheen, clear of the rim")
            << tall << QSize(88, 34) << QRectF(1, 1, 86, 32) << QRectF(4, 3, 80, 14) << QRect(100, 100, 135, 52) << false << 20 << false;
        QTest::newRow("under a sheen, past the rim's ends")
            << tall << QSize(88, 34) << QRectF(1, 1, 86, 32) << QRectF(4, 3, 80, 14) << QRect(100, 100, 135, 52) << false << 32 << true;
    }
    void aTitleOnCapsuleArtIsMeasuredOnItsGlyphsAndTheCapsulesRim()
    {
        QFETCH(QSize, screenSize);
        QFETCH(QSize, canvas);
        QFETCH(QRectF, capsule);
        QFETCH(QRectF, sheen);
        QFETCH(QRect, frame);
        QFETCH(bool, attributed);
        QFETCH(int, fontSize);
        QFETCH(bool, found);
        const CapsuleArt art(canvas, capsule, sheen);
        QWidget screen;
        screen.resize(screenSize);
        View *row = card(&screen, QRect(QPoint(20, 20), screenSize - QSize(40, 40)));
        auto *button = new Button(row);
        button->setBackgroundImage(QStringLiteral("art/capsule"));
        const QString title = QStringLiteral("免费激活");
        // In the system's font, whose Chinese glyphs fill its em.
        if (attributed) {
            TextAttributes big;
            big.font = Font::systemFontOfSize(fontSize);
            button->setAttributedTitle(AttributedText(title, big));
            button->setFont(Font::systemFontOfSize(12));
        } else {
            button->setTitle(title);
            button->setFont(Font::systemFontOfSize(fontSize));
        }
        button->setGeometry(frame);
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("no inner margin")}),
                 found ? QStringList(QStringLiteral("no inner margin: Button \"免费激活\" by Button \"免费激活\""))
                       : QStringList());
    }

    // A white pop-up over a white row reads as one card with it, unless a dimming layer lies
    // between: the pop-up's title keeps its margin inside the pop-up then.
    void aPopUpsTitleReadsOnThePopUpNotOnWhatItDims_data()
    {
        QTest::addColumn<bool>("dimmed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no dimming") << false << QStringList(QStringLiteral("no inner margin: Label \"选择优惠券\" by View"));
        QTest::newRow("dimmed") << true << QStringList();
    }
    void aPopUpsTitleReadsOnThePopUpNotOnWhatItDims()
    {
        QFETCH(bool, dimmed);
        QFETCH(QStringList, expected);
        QWidget screen;
        screen.resize(400, 300);
        card(&screen, QRect(0, 106, 400, 60));
        if (dimmed)
            card(&screen, screen.rect(), QColor(0, 0, 0, 100));
        auto *popup = card(&screen, QRect(100, 90, 200, 150));
        label(popup, QStringLiteral("选择优惠券"), QRect(0, 0, 200, 44), Qt::AlignHCenter);
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("no inner margin")}), expected);
    }

    void aCountStaysOnItsTile_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("inside the corner") << QPoint(76, 24) << QStringList();
        QTest::newRow("past the corner")
            << QPoint(84, 14) << QStringList(QStringLiteral("badge past its tile: Label \"99+\" by View a11y=\"tile\""));
    }
    void aCountStaysOnItsTile()
    {
        QFETCH(QPoint, at);
        QFETCH(QStringList, expected);
        QWidget screen;
        screen.resize(400, 300);
        card(&screen, QRect(20, 20, 80, 80), QColor(250, 230, 200))->setAccessibleName(QStringLiteral("tile"));
        auto *count = label(&screen, QStringLiteral("99+"), QRect(at, QSize(20, 12)), Qt::AlignHCenter);
        count->setFont(pixelFont(10));
        count->setBackgroundColor(QColor(220, 30, 30));
        count->setTextColor(Qt::white);
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("badge past its tile"), QStringLiteral("cut")}), expected);
    }

    void aCountOnATileOfItsOwnIsNotMeasuredAgainstWhatLiesBelow()
    {
        // A pop-up's tile over the edge of a wide band of the window below: the count on the
        // tile's corner sits on the tile, whatever lies below it.
        QWidget screen;
        screen.resize(400, 300);
        card(&screen, QRect(20, 150, 300, 30), QColor(240, 200, 120));
        auto *popup = card(&screen, QRect(40, 60, 300, 200));
        auto *tile = card(popup, QRect(20, 20, 80, 80), QColor(90, 40, 20));
        auto *count = label(tile, QStringLiteral("5"), QRect(64, 66, 12, 12), Qt::AlignHCenter);
        count->setFont(pixelFont(10));
        count->setTextColor(Qt::white);
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("badge past its tile")}), QStringList());
    }

    // A toast lies wholly inside each card or clear of it, off the rules between rows: one
    // straddling a form's foot or lying on a rule is a finding; one inside a card, or a card
    // hidden under an opaque one between, is not.
    void aToastKeepsClearOfCardEdgesAndRules_data()
    {
        QTest::addColumn<QRect>("toast");
        QTest::addColumn<QStringList>("expected");
        const QString straddles = QStringLiteral("toast on an edge: View by View a11y=\"form\"");
        const QString onRule = QStringLiteral("toast on an edge: View by View a11y=\"rule\"");
        QTest::newRow("across the form's foot") << QRect(150, 200, 100, 44) << QStringList(straddles);
        QTest::newRow("on the rule under a row") << QRect(150, 121, 100, 44) << QStringList(onRule);
        QTest::newRow("inside the form, off the rule") << QRect(150, 130, 100, 44) << QStringList();
        QTest::newRow("under the form, clear of it") << QRect(150, 236, 100, 44) << QStringList();
    }
    void aToastKeepsClearOfCardEdgesAndRules()
    {
        QFETCH(QRect, toast);
        QFETCH(QStringList, expected);
        QWidget screen;
        screen.resize(400, 300);
        // A card hidden under the form's page, straddled by every toast: no finding.
        card(&screen, QRect(100, 100, 200, 200), QColor(0xF0, 0x5A, 0x28));
        auto *form = card(&screen, QRect(100, 20, 200, 210));
        form->setAccessibleName(QStringLiteral("form"));
        card(form, QRect(15, 100, 170, 1), QColor(0xEE, 0xEE, 0xEE))->setAccessibleName(QStringLiteral("rule"));
        auto *box = card(&screen, toast, Qt::black);
        box->setObjectName(QStringLiteral("toast"));
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("toast on an edge")}), expected);
    }

    // A toast spans at most 60 % of the screen's width: a long message wraps rather than
    // running as one bar across the game. The text inside the box is not a toast of its own.
    void aToastIsNoWiderThanItsCap_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one line across most of the screen")
            << 600 << QStringList(QStringLiteral("toast wider than its cap: View a11y=\"toast\""));
        QTest::newRow("wrapped at the cap") << 480 << QStringList();
    }
    void aToastIsNoWiderThanItsCap()
    {
        QFETCH(int, width);
        QFETCH(QStringList, expected);
        QWidget screen;
        screen.resize(800, 450);
        auto *box = card(&screen, QRect((800 - width) / 2, 300, width, 44), Qt::black);
        box->setObjectName(QStringLiteral("toast"));
        box->setAccessibleName(QStringLiteral("toast"));
        label(box, QStringLiteral("网络连接失败"), QRect(10, 10, width - 20, 24), Qt::AlignHCenter)->setTextColor(Qt::white);
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("toast wider than its cap")}), expected);
    }

    // A dim covers everything below it or nothing: a page's dim beside a bright tab bar drawn
    // over it, or one whose edge runs through a card below, is a finding; a dim over the
    // whole screen, or one whose pop-up stands over it, is not.
    void aDimCoversAllOfWhatIsBelowOrNothing_data()
    {
        QTest::addColumn<QRect>("dim"); // on the page, or on the screen when larger
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("the page, not the tab bar") << QRect(0, 0, 400, 250)
                                                   << QStringList(QStringLiteral("dims part of what is below: View a11y=\"tabs\" by View"));
        QTest::newRow("through the card") << QRect(0, 120, 400, 130)
                                          << QStringList(QStringLiteral("dims part of what is below: View a11y=\"card\" by View"));
        QTest::newRow("the whole screen") << QRect(0, 0, 400, 300) << QStringList();
    }
    void aDimCoversAllOfWhatIsBelowOrNothing()
    {
        QFETCH(QRect, dim);
        QFETCH(QStringList, expected);
        QWidget screen;
        screen.resize(400, 300);
        auto *page = new QWidget(&screen);
        page->setGeometry(0, 0, 400, 250);
        card(page, QRect(20, 80, 360, 100))->setAccessibleName(QStringLiteral("card"));
        auto *cover = card(dim.height() > page->height() ? &screen : page, dim, QColor(0, 0, 0, 51));
        card(cover, QRect(100, 20, 200, 40)); // the pop-up's form on its cover
        card(&screen, QRect(0, 250, 400, 50))->setAccessibleName(QStringLiteral("tabs"));
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("dims part of what is below")}), expected);
    }

    // Texts grow with the panel art they stand on, and none stands out of the screen's body
    // text: a body text below 1.5 % of its panel's height, or a text (or words drawn in art)
    // above three times the body size, is a finding.
    void aTextIsSizedForItsPanelAndItsScreen_data()
    {
        QTest::addColumn<int>("panelHeight");
        QTest::addColumn<int>("bodySize");
        QTest::addColumn<int>("bannerSize");
        // The body texts stand in a list whose band at its top hides them.
        QTest::addColumn<bool>("outOfSight");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("body grown with its panel") << 280 << 16 << 20 << false << QStringList();
        QTest::newRow("body of a small panel's size in a large one")
            << 1400 << 16 << 20 << false
            << QStringList({QStringLiteral("text small for its panel: Label \"维护期间无法登录游戏\" by ImageView image=art/panel"),
                            QStringLiteral("text small for its panel: Label \"感谢您的理解与支持\" by ImageView image=art/panel")});
        QTest::newRow("the same body scrolled out of sight under a list's band") << 1400 << 16 << 20 << true << QStringList();
        QTest::newRow("a banner title three times the body") << 280 << 16 << 52 << false
                                                             << QStringList(QStringLiteral("text large for the screen: Label \"优质评论赢金币\""));
    }
    void aTextIsSizedForItsPanelAndItsScreen()
    {
        QFETCH(int, panelHeight);
        QFETCH(int, bodySize);
        QFETCH(int, bannerSize);
        QFETCH(bool, outOfSight);
        QFETCH(QStringList, expected);
        const PanelArt art(QSize(200, 150), QRect(10, 10, 180, 130));
        QWidget screen;
        screen.resize(1600, 1500);
        auto *panel = new ImageView(QStringLiteral("art/panel"), &screen);
        panel->setGeometry(100, 50, 1400, panelHeight);
        QWidget *bodyParent = &screen;
        QPoint bodyOrigin;
        if (outOfSight) {
            auto *list = new ScrollView(&screen);
            list->setGeometry(150, 150, 700, 200);
            list->setContentSize(QSizeF(700, 200));
            list->setContentClipInsets(EdgeInsets{160, 0, 0, 0});
            bodyParent = list->contentView();
            bodyOrigin = list->pos();
        }
        for (const QString &line : {QStringLiteral("维护期间无法登录游戏"), QStringLiteral("感谢您的理解与支持")}) {
            auto *body = label(bodyParent, line, QRect(QPoint(200, 200 + 40 * int(line.size() % 2)) - bodyOrigin, QSize(600, 30)));
            body->setFont(pixelFont(bodySize));
        }
        label(&screen, QStringLiteral("优质评论赢金币"), QRect(200, 1440, 1000, 60))->setFont(pixelFont(bannerSize));
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("text small for its panel"), QStringLiteral("text large for the screen")}),
                 expected);
    }

    // A tab's art shifted right in its row (the column's curve) while its label stays centred
    // on the row: the plate its art draws is cut where the row's end runs through it, not
    // where only the canvas's empty margin runs past; and the label stands within 3 design
    // units of the plate's centre. One design unit is one pixel on this screen.
    void aTabsPlateStaysInItsRowAndUnderItsLabel_data()
    {
        QTest::addColumn<int>("shift");
        QTest::addColumn<QRectF>("plate"); // in the 75 x 52 canvas
        QTest::addColumn<QStringList>("expected");
        const QString cut = QStringLiteral("cut: ImageView image=art/panel by View");
        const QString off = QStringLiteral("off its plate's centre: Label \"在线转盘\" by ImageView image=art/panel");
        QTest::newRow("unshifted, plate centred") << 0 << QRectF(4, 8, 67, 36) << QStringList();
        QTest::newRow("shifted 5, plate drawn to the canvas's end") << 5 << QRectF(4, 8, 71, 36) << QStringList({cut, off});
        QTest::newRow("shifted 5, plate clear of the row's end") << 5 << QRectF(1, 8, 68, 36) << QStringList();
        QTest::newRow("shifted 5, plate inside the row, off the label's centre") << 5 << QRectF(4, 8, 65, 36) << QStringList(off);
    }
    void aTabsPlateStaysInItsRowAndUnderItsLabel()
    {
        QFETCH(int, shift);
        QFETCH(QRectF, plate);
        QFETCH(QStringList, expected);
        const Art drawn(QSize(75, 52), QStringLiteral("<rect x='%1' y='%2' width='%3' height='%4' rx='8' fill='#f0c252' "
                                                      "stroke='#8c5a14' stroke-width='1'/>")
                                           .arg(plate.x()).arg(plate.y()).arg(plate.width()).arg(plate.height()));
        QWidget screen;
        screen.resize(667, 375);
        auto *row = new View(&screen);
        row->setGeometry(20, 100, 75, 52);
        (new ImageView(QStringLiteral("art/panel"), row))->setGeometry(shift, 0, 75, 52);
        label(row, QStringLiteral("在线转盘"), QRect(0, 0, 75, 52), Qt::AlignHCenter)->setFont(pixelFont(12));
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("cut"), QStringLiteral("off its plate's centre")}), expected);
    }

    // A menu of tabs (a table with a row selected) that holds tabs past its ends says so at
    // each such end, with a chevron there or its scroll bar; a table of rows that fit shows no
    // bar at rest; a list that is no menu is judged by the row rules.
    void aTabMenuShowsThatItHoldsMoreAndABarOnlyWhereRowsScroll_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("cue"); // "bar", "chevrons", or a chevron at one edge only: "foot"
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("footer"); // blank room after the last row
        QTest::addColumn<int>("header"); // a view above the first row
        QTest::addColumn<QStringList>("expected");
        const QString hidden = QStringLiteral("tabs hidden without a cue: TableView");
        const QString resting = QStringLiteral("scroll thumb where nothing scrolls: TableView");
        QTest::newRow("tabs past the foot, no cue") << 7 << true << QString() << 0.0 << 0 << 0 << QStringList(hidden);
        QTest::newRow("tabs past the top, no cue") << 7 << true << QString() << 80.0 << 0 << 0 << QStringList(hidden);
        QTest::newRow("tabs past the foot, with its bar") << 7 << true << QStringLiteral("bar") << 0.0 << 0 << 0 << QStringList();
        QTest::newRow("tabs past both ends, with chevrons") << 9 << true << QStringLiteral("chevrons") << 80.0 << 0 << 0
                                                           << QStringList();
        QTest::newRow("tabs past the top, a chevron at the foot only") << 7 << true << QStringLiteral("foot") << 80.0 << 0 << 0
                                                                      << QStringList(hidden);
        QTest::newRow("every tab in sight") << 4 << true << QString() << 0.0 << 0 << 0 << QStringList();
        QTest::newRow("rows past the foot, no menu") << 7 << false << QString() << 0.0 << 0 << 0 << QStringList();
        QTest::newRow("rows that fit, with a bar") << 4 << false << QStringLiteral("bar") << 0.0 << 0 << 0 << QStringList();
        // A header scrolled out above the rows is content the bar leads back to.
        QTest::newRow("rows in sight under a header scrolled away, with a bar") << 4 << false << QStringLiteral("bar") << 60.0 << 0
                                                                             << 100 << QStringList();
        QTest::newRow("rows that fit, higher by blank room, with a bar") << 5 << false << QStringLiteral("bar") << 0.0 << 40 << 0
                                                                      << QStringList(resting);
    }
    void aTabMenuShowsThatItHoldsMoreAndABarOnlyWhereRowsScroll()
    {
        QFETCH(int, rows);
        QFETCH(bool, selected);
        QFETCH(QString, cue);
        QFETCH(double, offset);
        QFETCH(int, footer);
        QFETCH(int, header);
        QFETCH(QStringList, expected);
        QWidget screen;
        screen.resize(400, 300);
        NumberedRows source(rows);
        auto *table = new TableView(&screen);
        table->setGeometry(20, 20, 100, 200);
        table->setRowHeight(40);
        table->registerCell(QStringLiteral("row"), [] { return new TableViewCell(QStringLiteral("row")); });
        table->setShowsScrollIndicator(cue == QStringLiteral("bar"));
        table->setShowsEdgeCues(cue == QStringLiteral("chevrons"));
        if (header > 0) {
            auto *head = new View;
            head->resize(100, header);
            table->setTableHeaderView(head);
        }
        if (footer > 0) {
            auto *room = new View;
            room->resize(100, footer);
            table->setTableFooterView(room);
        }
        table->setDataSource(&source);
        table->reloadData();
        table->layoutIfNeeded();
        if (selected)
            table->selectRow(IndexPath{0, 0});
        table->setContentOffset(QPointF(0, offset));
        if (cue == QStringLiteral("foot"))
            (new EdgeCue(EdgeCue::Edge::Bottom, {}, table))->place(table->rect(), true, 0);
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("tabs hidden without a cue"), QStringLiteral("scroll thumb where nothing scrolls")}),
                 expected);
    }

    // A card whose art draws its border round three sides and runs on to the picture's edge
    // in its fill on the fourth reads as cut there; a card bordered all round, or a plain fill
    // with no border at all, does not.
    void aCardDrawnOpenOnASideIsCut_data()
    {
        QTest::addColumn<QString>("elements");
        QTest::addColumn<QStringList>("expected");
        const QString fill = QStringLiteral("fill='#fffaf0'");
        const QString rule = QStringLiteral("fill='none' stroke='#c98a24' stroke-width='1.5'");
        QTest::newRow("open at its left")
            << QStringLiteral("<path d='M0 1 H151 Q159 1 159 9 V69 Q159 77 151 77 H0 Z' %1/>"
                              "<path d='M0 1 H151 Q159 1 159 9 V69 Q159 77 151 77 H0' %2/>").arg(fill, rule)
            << QStringList(QStringLiteral("frame cut with no border: ImageView image=art/panel"));
        QTest::newRow("bordered all round")
            << QStringLiteral("<rect x='1' y='1' width='158' height='76' rx='8' %1/><rect x='1' y='1' width='158' height='76' rx='8' %2/>")
                   .arg(fill, rule)
            << QStringList();
        QTest::newRow("a plain fill") << QStringLiteral("<rect x='0' y='0' width='160' height='78' %1/>").arg(fill) << QStringList();
    }
    void aCardDrawnOpenOnASideIsCut()
    {
        QFETCH(QString, elements);
        QFETCH(QStringList, expected);
        Art art(QSize(160, 78), elements);
        QWidget screen;
        screen.resize(400, 300);
        (new ImageView(QStringLiteral("art/panel"), &screen))->setGeometry(40, 40, 320, 156);
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("frame cut with no border")}), expected);
    }

    // A label whose own frame slices its glyphs inside the tile that holds it: a name in a box
    // lower than its letters. Lines folded away whole below the box are not sliced.
    void aLabelCutInsideItsTileIsFound_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("top");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a name in a box lower than its glyphs")
            << QStringLiteral("冬至狂欢") << 24 << 20 << false
            << QStringList(QStringLiteral("label cut inside its tile: Label \"冬至狂欢\" by View"));
        QTest::newRow("a name in a box as high as its line") << QStringLiteral("冬至狂欢") << 24 << 36 << false << QStringList();
        const double line = QFontMetricsF(pixelFont(16)).lineSpacing();
        QTest::newRow("lines folded away below two whole lines")
            << QStringLiteral("一二三四五六七八九十").repeated(3) << 16 << int(std::ceil(2 * line)) << true << QStringList();
    }
    void aLabelCutInsideItsTileIsFound()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(int, height);
        QFETCH(bool, top);
        QFETCH(QStringList, expected);
        QWidget screen;
        screen.resize(400, 300);
        auto *tile = card(&screen, QRect(20, 20, 200, 160), QColor(250, 235, 211));
        auto *name = label(tile, text, QRect(10, 40, 150, height));
        name->setFont(pixelFont(size));
        name->setNumberOfLines(0);
        if (top)
            name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        screen.show();

        QCOMPARE(texts(screen, {QStringLiteral("label cut inside its tile")}), expected);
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
