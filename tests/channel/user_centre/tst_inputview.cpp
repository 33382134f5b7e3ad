#include "Animator.h"
#include "Keyboard.h"
#include "NotificationCenter.h"
#include "Pasteboard.h"
#include "Screen.h"
#include "TJInputView.h"
#include "TJStickerDataManager.h"
#include "TJStickerKeyboard.h"
#include "TJStickerPageView.h"
#include "TJStickerTextView.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "ZRButton.h"
#include "ZRQueuingScrollView.h"

#include <QTest>

namespace {

// The comment screens' use of the bar: on send they take the plain text and clear the field.
struct Owner : TJInputViewDelegate {
    QStringList posted;
    int changes = 0;
    int ends = 0;
    void inputViewDidClickSendButton(TJInputView *bar) override
    {
        posted << bar->plainText();
        bar->clearText();
    }
    void inputViewDidChange(TJInputView *) override { ++changes; }
    void inputViewDidEndEditing(TJInputView *) override { ++ends; }
};

const QString Face = QString::fromUcs4(U"\U0001F620");

// A portrait screen whose root view holds the bar at its bottom.
struct Stage {
    QWidget *root = TestSupport::showRootView(QSize(375, 667));
    TJInputView *bar = new TJInputView(root);
    Owner owner;

    Stage()
    {
        bar->setDelegate(&owner);
        bar->setFrame(QRectF(0, root->height() - bar->heightThatFits(), root->width(), bar->heightThatFits()));
        bar->show();
    }
    ~Stage() { TestSupport::resetRootView(); }

    TJStickerTextView *field() const { return bar->textView(); }
    QPoint onScreen(QWidget *view) const { return view->mapTo(Screen::main().widget(), view->rect().center()); }
    void edit(TestSupport::ManualClockScope &time)
    {
        TestSupport::tapAt(onScreen(field()));
        time.advance(300);
    }
    void emoji(const QString &image) { bar->stickerKeyboardDidClickEmoji(nullptr, {image, QString()}); }
    void deleteKey() { bar->stickerKeyboardDidClickDeleteButton(nullptr); }
};

} // namespace

class InputViewTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        Keyboard::resetForTesting();
        Animator::resetForTesting();
    }

    void typingAndSendingHandThePlainTextToTheOwner()
    {
        TestSupport::ManualClockScope time;
        Stage stage;
        QCOMPARE(stage.bar->height(), 44);
        QCOMPARE(stage.bar->plainText(), QString());
        QVERIFY(stage.field()->isPlaceholderShown());
        QCOMPARE(stage.field()->placeholder(), QStringLiteral("请输入评论内容"));

        stage.edit(time);
        QVERIFY(stage.bar->isFirstResponder());
        QCOMPARE(stage.bar->keyboardType(), 1u);
        QTest::keyClicks(stage.field(), QStringLiteral("nice"));
        stage.emoji(Face);
        QTest::keyClicks(stage.field(), QStringLiteral("!"));
        QCOMPARE(stage.bar->plainText(), QStringLiteral("nice") + Face + QStringLiteral("!"));
        QVERIFY(!stage.field()->isPlaceholderShown());
        QVERIFY(stage.owner.changes >= 6);

        // Return sends and never breaks the line.
        QTest::keyClick(stage.field(), Qt::Key_Return);
        QCOMPARE(stage.owner.posted, QStringList{QStringLiteral("nice") + Face + QStringLiteral("!")});
        QCOMPARE(stage.bar->plainText(), QString());
        QVERIFY(!stage.bar->isFirstResponder());
        QCOMPARE(stage.bar->height(), 44);
        QCOMPARE(stage.owner.ends, 1);

        // The send button sends too, whatever the field holds.
        time.advance(300);
        TestSupport::tapAt(stage.onScreen(stage.bar->sendBtn()));
        QCOMPARE(stage.owner.posted.size(), 2);
        QCOMPARE(stage.owner.posted.last(), QString());
    }

    void returnWithoutAnOwnerDoesNothingVisible()
    {
        TestSupport::ManualClockScope time;
        Stage stage;
        stage.bar->setDelegate(nullptr);
        stage.edit(time);
        QTest::keyClicks(stage.field(), QStringLiteral("ab"));
        QTest::keyClick(stage.field(), Qt::Key_Return);
        QCOMPARE(stage.bar->plainText(), QStringLiteral("ab"));
        QVERIFY(stage.bar->isFirstResponder());
    }
};

H5HOST_TEST(InputViewTest)
#include "tst_inputview.moc"
