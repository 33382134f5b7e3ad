#include "TestRegistry.h"
#include "TextView.h"
#include "WordBreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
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
