/*
 * Builds a sign-in window from the project's own views and checks what Qt's accessibility layer
 * says about it. The first two tests make a fresh SignInCard, take the window's interface from
 * root() and let find() walk down from it. They then read or act through the interface that comes
 * back and compare the result with the views themselves. The last test needs no window: it queries
 * single views and changes them to see whether their names follow. No state passes from one test
 * to the next.
 */
#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "TestRegistry.h"
#include "TextField.h"
#include "TextView.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

namespace {

// Finds a view as a screen reader or an AT-SPI test tool does: by role and name, from the
// window down.
QAccessibleInterface *find(QAccessibleInterface *from, QAccessible::Role role, const QString &name)
{
    // A null start counts as not found, so the recursion can hand on child(i) unchecked.
    if (!from)
        return nullptr;
    // The whole name has to match: a search for a button called "登录" passes over the title label,
    // whose text "账号登录" merely contains it and whose role differs too.
    if (from->role() == role && from->text(QAccessible::Name) == name)
        return from;
    // Depth first: a child's whole subtree is searched before its next sibling, and the first
    // match wins. Two views with the same role and name could not be told apart here.
    for (int i = 0; i < from->childCount(); ++i) {
        if (QAccessibleInterface *found = find(from->child(i), role, name))
            return found;
    }
    return nullptr;
}

// The sign-in card as the forms build it.
struct SignInCard {
    // Has to stay the first member: members are built in order of declaration, and the views below
    // take its address as their parent. As their parent it also deletes them when the card goes,
    // so the raw pointers need no delete.
    QWidget window;
    Label *title = new Label(QStringLiteral("账号登录"), &window);
    TextField *name = new TextField(&window);
    TextField *password = new TextField(&window);
    Button *signIn = new Button(&window);
    Button *close = new Button(&window);
    ImageView *logo = new ImageView(&window);
    TextView *notice = new TextView(&window);

    SignInCard()
    {
        name->setPlaceholder(QStringLiteral("请输入用户名"));
        password->setPlaceholder(QStringLiteral("请输入密码"));
        password->setSecureTextEntry(true);
        signIn->setTitle(QStringLiteral("登录"));
        // The close button and the logo get no text to show, so their names have to be given
        // outright.
        close->setAccessibleName(QStringLiteral("关闭"));
        logo->setAccessibleName(QStringLiteral("游戏图标"));
        notice->setText(QStringLiteral("登录即同意用户协议"));
        window.resize(300, 300);
        int y = 0;
        // y grows before it is used, so the rows start at 40, 80 and so on to 280. At 30 high they
        // leave 10 between them and never overlap.
        for (QWidget *w : std::initializer_list<QWidget *>{title, name, password, signIn, close, logo, notice})
            w->setGeometry(10, (y += 40), 200, 30);
        window.show();
    }
    // QAccessible keeps and owns the interfaces it returns, so callers must not delete them.
    QAccessibleInterface *root() { return QAccessible::queryAccessibleInterface(&window); }
};

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT
private slots:
    void everyViewIsFoundByRoleAndName_data()
    {
        // The role travels as an int and is cast back to QAccessible::Role in the test.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("label by its text") << int(QAccessible::StaticText) << QStringLiteral("账号登录");
        QTest::newRow("field by its placeholder") << int(QAccessible::EditableText) << QStringLiteral("请输入用户名");
        QTest::newRow("secure field") << int(QAccessible::EditableText) << QStringLiteral("请输入密码");
        QTest::newRow("button by its title") << int(QAccessible::Button) << QStringLiteral("登录");
        QTest::newRow("image button by its action") << int(QAccessible::Button) << QStringLiteral("关闭");
        QTest::newRow("image") << int(QAccessible::Graphic) << QStringLiteral("游戏图标");
        QTest::newRow("text view by its text") << int(QAccessible::StaticText) << QStringLiteral("登录即同意用户协议");
    }
    void everyViewIsFoundByRoleAndName()
    {
        QFETCH(int, role);
        QFETCH(QString, name);
        SignInCard card;
        QVERIFY(find(card.root(), QAccessible::Role(role), name));
    }

    void aToolTypesAndPressesThroughAccessibility()
    {
        SignInCard card;
        // The spy has to be connected before the press below, or it would miss the click.
        QSignalSpy taps(card.signIn, &QAbstractButton::clicked);
        QAccessibleInterface *name = find(card.root(), QAccessible::EditableText, QStringLiteral("请输入用户名"));
        // The null check comes first, so a failed search ends the test here rather than crashing
        // in the call after it.
        QVERIFY(name && name->editableTextInterface());
        // The field is still empty, so inserting at position 0 makes its text exactly the inserted
        // string.
        name->editableTextInterface()->insertText(0, QStringLiteral("player01"));
        QCOMPARE(card.name->text(), QStringLiteral("player01"));

        // A secure field never reads out what was typed.
        card.password->setText(QStringLiteral("secret"));
        // The field already holds text by now, so finding it by its placeholder also shows that
        // the name does not turn into what was typed.
        QAccessibleInterface *password = find(card.root(), QAccessible::EditableText, QStringLiteral("请输入密码"));
        QVERIFY(password->state().passwordEdit);
        QVERIFY(!password->text(QAccessible::Value).contains(QStringLiteral("secret")));

        QAccessibleInterface *signIn = find(card.root(), QAccessible::Button, QStringLiteral("登录"));
        QVERIFY(signIn->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        signIn->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Waits in the event loop until the count is 1, so the click may come later than
        // doAction() returns.
        QTRY_COMPARE(taps.count(), 1);
    }

    void namesFollowWhatTheViewShowsUnlessTheOwnerNamedIt()
    {
        // In many Qt texts an ampersand marks a shortcut key and angle brackets are markup. The
        // name has to keep both as plain characters.
        Label label(QStringLiteral("Tom&Jerry <b>"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&label)->text(QAccessible::Name), QStringLiteral("Tom&Jerry <b>"));
        label.setText(QStringLiteral("剩余10秒"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&label)->text(QAccessible::Name), QStringLiteral("剩余10秒"));

        Button button;
        button.setTitle(QStringLiteral("获取验证码"));
        button.setTitle(QStringLiteral("请稍候"), Button::Disabled);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&button);
        // The title for the disabled state was set last, yet the name has to be the one shown
        // while the button is enabled.
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("获取验证码"));
        button.setEnabled(false);
        // The same interface is asked again after the state changed, so the name has to be worked
        // out at each call and not kept from the first.
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("请稍候"));
        QVERIFY(face->state().disabled);

        TextField field;
        // The owner's name is set before the placeholder, so the test fails if setting a
        // placeholder overwrites it.
        field.setAccessibleName(QStringLiteral("手机号"));
        field.setPlaceholder(QStringLiteral("请输入手机号"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&field)->text(QAccessible::Name), QStringLiteral("手机号"));
    }
};

// The moc include after this is needed because a class with Q_OBJECT is defined in a .cpp file.
H5HOST_TEST(AccessibilityTest)
#include "tst_accessibility.moc"
