#include "TestRegistry.h"
#include "TextGrid.h"
#include "TextView.h"
#include "WordBreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>

namespace {

// The bottom of every laid-out line, in viewport coordinates.
QList<qreal> lineBottoms(TextView &view)
{
    QList<qreal> bottoms;
    QTextDocument *document = view.document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const qreal top = document->documentLayout()->blockBoundingRect(block).top();
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            bottoms << top + block.layout()->lineAt(i).rect().bottom();
    }
    return bottoms;
}

// A text view in a 400 x 400 window, in a 16-pixel font.
TextView *textView(QWidget &window)
{
    window.resize(400, 400);
    auto *view = new TextView(&window);
    QFont font;
    font.setPixelSize(16);
    view->setFont(font);
    return view;
}

const QString LongText = QStringLiteral("亲爱的玩家：\n") + QStringLiteral("为了给您带来更好的游戏体验，我们将停服维护。").repeated(12);

} // namespace

class TextViewTest : public QObject
{
    Q_OBJECT
private slots:
    // A text view keeps Chinese words whole across its lines too, and says its text as given.
    void wrappedChineseKeepsItsWordsWhole()
    {
        TextView view;
        QFont font = view.font();
        font.setPixelSize(16);
        view.setFont(font);
        const QString text = QStringLiteral("使用后获得大量角色经验。");
        view.setText(text);
        QCOMPARE(view.text(), text);
        for (int chars = 3; chars <= 10; ++chars) {
            view.document()->setDocumentMargin(0);
            view.document()->setTextWidth(16.0 * chars + 1);
            view.document()->size(); // lays the text out at that width
            const QTextBlock block = view.document()->begin();
            const QTextLayout *layout = block.layout();
            const QString shown = block.text();
            for (int i = 0; i + 1 < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const QString before = WordBreaks::unjoined(shown.left(line.textStart() + line.textLength())).right(1);
                const QString after = WordBreaks::unjoined(shown.mid(line.textStart() + line.textLength())).left(1);
                QVERIFY2(before + after != QStringLiteral("经验"), qPrintable(QString::number(chars)));
            }
        }
    }

    // On the grid, the column holds whole characters between even margins, so every full line
    // of Chinese ends on one right edge; a paragraph is justified only when no line of it
    // would be stretched by more than a character.
    void chineseKeepsToAGridOfWholeCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("justified");
        QTest::newRow("Chinese") << QStringLiteral("为了给您带来更好的游戏体验我们将于本周四对全部服务器进行停服维护维护期间将无法登录游戏") << true;
        QTest::newRow("a long run of Latin") << QStringLiteral("活动期间登录即可领取 https://example.com/welfare/2026/holiday/gifts 丰厚奖励") << false;
        QTest::newRow("one line") << QStringLiteral("亲爱的玩家：") << false;
    }
    void chineseKeepsToAGridOfWholeCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, justified);
        QTextDocument document;
        QFont font;
        font.setPixelSize(16);
        document.setDefaultFont(font);
        document.setPlainText(text);
        const double advance = QFontMetricsF(font).horizontalAdvance(QChar(0x4E00));
        for (const double width : {250.0, 301.0, 333.5}) {
            TextGrid::fit(&document, width, 8);
            document.setTextWidth(width);
            TextGrid::evenParagraphs(&document);
            const QTextFrameFormat frame = document.rootFrame()->frameFormat();
            QCOMPARE(frame.leftMargin(), frame.rightMargin());
            QVERIFY(frame.leftMargin() >= 8 && frame.leftMargin() < 8 + advance / 2);
            const double column = width - 2 * frame.leftMargin();
            QVERIFY2(qAbs(column / advance - qRound(column / advance)) < 0.05, qPrintable(QString::number(width)));
            QCOMPARE(document.begin().blockFormat().alignment() == Qt::AlignJustify, justified);
        }
    }

    // A text longer than its view: the viewport ends right under the last line it shows
    // whole, whatever height the view is given; a text that fits keeps the whole view.
    void theLastLineInSightShowsWhole()
    {
        QWidget window;
        auto *view = textView(window);
        view->setText(LongText);
        window.show();
        for (const int height : {100, 113, 127, 150}) {
            view->setGeometry(0, 0, 240, height);
            const int shown = view->viewport()->height();
            QVERIFY(shown <= height);
            bool whole = false;
            for (const qreal bottom : lineBottoms(*view))
                whole = whole || qAbs(bottom - shown) <= 1;
            QVERIFY2(whole, qPrintable(QStringLiteral("height %1: viewport %2 ends on no line's bottom").arg(height).arg(shown)));
        }

        view->setText(QStringLiteral("一行"));
        view->setGeometry(0, 0, 240, 113);
        QCOMPARE(view->viewport()->height(), 113);
    }

    // A long text given while the view is still smaller than a line (before its screen lays
    // it out) shows from its first line once the view has its size, with the scroll cue
    // along its right edge; a text that fits shows no cue.
    void aLongTextShowsFromItsTopWithAScrollCue()
    {
        QWidget window;
        auto *view = textView(window);
        view->setShowsScrollIndicator(true);
        view->setGeometry(0, 0, 240, 12);
        view->setText(LongText);
        view->setGeometry(0, 0, 240, 150);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(view->verticalScrollBar()->value(), 0);
        const auto *cue = view->findChild<QWidget *>(QStringLiteral("h5host_scrollIndicator"));
        QVERIFY(cue && cue->isVisible());
        const QRect shown = view->viewport()->geometry();
        QVERIFY(cue->geometry().right() < shown.right() && cue->geometry().right() >= shown.right() - 8);
        QVERIFY(cue->height() < view->viewport()->height());

        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        QCOMPARE(cue->geometry().bottom(), shown.bottom() - 2);

        view->setText(QStringLiteral("一行"));
        QVERIFY(!cue->isVisible());
    }
};

H5HOST_TEST(TextViewTest)
#include "tst_textview.moc"
