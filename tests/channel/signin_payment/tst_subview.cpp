/*
 * Tests the sub-account picker as it stands in a window: loading its list, adding a name through
 * an alert, and checking a chosen entry with the server before handing it to the login block. A
 * fresh controller and picker are built for each test and data row, and the chosen entries are
 * collected in a member that the checks read. The fake server fixes exact requests and odd or
 * failed replies, while the sandbox supplies a real list with accepted, duplicate and frozen
 * names. A request covers the picker with an activity indicator during adding and checking, so
 * most of those tests look at it both before and after the reply.
 */
#include "AlertController.h"
#include "Button.h"
#include "Animator.h"
#include "FakeChannelServer.h"
#include "ImageView.h"
#include "Label.h"
#include "ModalActivityIndicator.h"
#include "SandboxFixture.h"
#include "Screen.h"
#include "Settings.h"
#include "ShareVale.h"
#include "TJSubView.h"
#include "TJSubViewCell.h"
#include "TableView.h"
#include "TamMessage.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "ViewController.h"
#include "ViewFromXib.h"
#include "Window.h"

#include <QJsonArray>
#include <QTest>

namespace {

// The picture expected whenever the reply gives no usable one, both for the sandbox list and for a
// head image that can't be fetched.
const QString kNoPicture = QStringLiteral("TJSDK.bundle/tj_noPic.png");

// Over view, or in a toast shown for view that stands around it (view had no room free of
// its texts).
bool showsText(QWidget *view, const QString &text)
{
    // The toasts may hang outside the view, so its own children would not be enough. A label has
    // to match the whole text, not just contain it.
    QList<QWidget *> places = TamMessage::toastsFor(view);
    places.prepend(view);
    for (QWidget *place : places) {
        for (Label *label : place->findChildren<Label *>()) {
            if (label->text() == text)
                return true;
        }
    }
    return false;
}

// Keeps the order of the rows, so comparing the result also checks how the list is sorted.
QStringList nicknames(const QList<TJSubViewModel> &rows)
{
    QStringList names;
    for (const TJSubViewModel &row : rows)
        names << row.nickname;
    return names;
}

// By default the lasttime key is left out altogether, which is a different case from a key holding
// an empty text. The sign is derived from the username, so "xh1" gets "s-xh1".
QJsonObject row(const QString &nickname, const QString &username, const QJsonValue &lasttime = QJsonValue::Undefined)
{
    QJsonObject r{{"nickname", nickname}, {"username", username}, {"sign", "s-" + username}, {"login_time", "1700000000"}};
    if (!lasttime.isUndefined())
        r.insert("lasttime", lasttime);
    return r;
}

} // namespace

// The picker in the sign-in window's place: on a controller that presents its alerts.
class SubViewTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The size comes first so that the window and the root view are laid out for it; the
        // picker's centre below, 667 by 375, is the middle of 1334 by 750.
        Screen::main().setSize(QSize(1334, 750));
        m_root = new ViewController;
        Window::applicationWindow()->setRootViewController(m_root);
        Window::applicationWindow()->makeKeyAndVisible();
        ShareVale::sharedInstance()->setUserName("demo001");
        m_picker = ViewFromXib<TJSubView>(m_root->view());
        m_picker->setCenter(QPointF(667, 375));
        m_picker->show();
        // The picker presents its alerts on this controller, and the tests find them there through
        // presentedViewController().
        m_picker->setMyVC(m_root);
        m_picker->setLoginBlock([this](const TJSubViewModel &model) { m_chosen << model; });
        // Qt Test uses one object for all tests and rows, so entries chosen in an earlier one have
        // to be dropped here.
        m_chosen.clear();
    }

    void cleanup()
    {
        // Deleted by hand because a picker that has left its parent would not go with the root
        // view. The guarded pointer is null if the picker is already gone, and deleting null does
        // nothing.
        delete m_picker;
        Animator::resetForTesting();
        TestSupport::resetProcessState();
        Screen::resetForTesting();
    }

    void layoutIsTheCardWithHeaderAndTable()
    {
        QCOMPARE(m_picker->size(), QSize(300, 310));
        QCOMPARE(m_picker->backgroundColor(), QColor(Qt::white));
        QCOMPARE(m_picker->addBtn()->currentTitle(), QString("+ 添加小号"));
        QCOMPARE(m_picker->tableView()->rowHeight(), 55.0);
        // The header ends where the table begins, and the table ends within the card's height of
        // 310, so neither overlaps or spills out.
        QVERIFY(m_picker->tableView()->geometry().top() >= m_picker->iconView()->geometry().bottom());
        QVERIFY(m_picker->tableView()->geometry().bottom() <= 310);
        QVERIFY(m_picker->dataSource().isEmpty());
    }

    void sandboxListFillsRowsAndName()
    {
        SandboxFixture sandbox;
        m_picker->loadData();
        // The rows appear only when the reply is in. The name, the picture and the rows are then
        // compared directly, as they are set by the same load.
        QTRY_COMPARE(m_picker->dataSource().size(), 3);
        QCOMPARE(m_picker->nameL()->text(), QString("demo001"));
        QCOMPARE(nicknames(m_picker->dataSource()), (QStringList{"勇者一号", "勇者二号", "逍遥小号"}));
        QCOMPARE(m_picker->iconView()->imageName(), kNoPicture);
        // Cells exist only once the table has laid itself out, so this has to come before asking
        // for one. The index {0, 1} is section 0, second row.
        m_picker->tableView()->layoutIfNeeded();
        auto *cell = qobject_cast<TJSubViewCell *>(m_picker->tableView()->cellForRowAt({0, 1}));
        QVERIFY(cell);
        QCOMPARE(cell->reuseIdentifier(), QString("TJSubViewCell"));
        QCOMPARE(cell->nameL()->text(), QString("勇者二号"));
        QCOMPARE(cell->height(), 55);
        // The sign is handed back with the chosen entry, so it must have been taken over from the
        // reply.
        QVERIFY(!m_picker->dataSource().first().sign.isEmpty());
    }

    // Every rule, the header's and the rows', starts on the names' column; the title's
    // glyphs have as much air over them as under them, and three rows stay whole in sight.
    void theHeaderRuleIsInsetAsTheRowsAndTheTitleStandsInEvenAir()
    {
        SandboxFixture sandbox;
        m_picker->loadData();
        QTRY_COMPARE(m_picker->dataSource().size(), 3);
        m_picker->tableView()->layoutIfNeeded();
        QVERIFY(m_picker->tableView()->height() >= 3 * 55);
        // The picker is drawn into an image and judged by its pixels, since the rules and the
        // title's glyphs have no geometry of their own to ask for.
        const QImage shown = m_picker->grab().toImage();
        QList<int> ruleStarts;
        for (int y = 0; y < shown.height(); ++y) {
            int first = -1, count = 0;
            for (int x = 0; x < shown.width(); ++x) {
                // Looks for the exact grey of the rules. The first such pixel in a line gives the
                // start of the rule, and the count tells a rule from a stray pixel.
                if (shown.pixelColor(x, y) == QColor(0xee, 0xee, 0xee)) {
                    first = first < 0 ? x : first;
                    ++count;
                }
            }
            // Only a line with the grey over more than half its width counts, which at a width of
            // 300 means more than 150 pixels.
            if (count > shown.width() / 2)
                ruleStarts << first;
        }
        // The header's rule and those between rows; the add button closes the list, no rule
        // over it.
        QCOMPARE(ruleStarts.size(), 3);
        QCOMPARE(ruleStarts.first(), m_picker->iconView()->x());
        QVERIFY2(std::all_of(ruleStarts.cbegin(), ruleStarts.cend(), [&](int x) { return x == ruleStarts.first(); }),
                 qPrintable(QString("rules start at %1").arg(QString::number(ruleStarts.first()))));
        int top = -1, bottom = -1;
        for (int y = 0; y < m_picker->iconView()->y(); ++y) {
            // Scans the middle third of the card above the icon for dark pixels. The first line
            // holding one is the top of the glyphs and the last is their bottom, so the label's
            // own margins don't count.
            for (int x = 100; x < 200; ++x) {
                if (qGray(shown.pixel(x, y)) < 128) {
                    top = top < 0 ? y : top;
                    bottom = y;
                }
            }
        }
        QVERIFY(top >= 0);
        const int above = top, below = m_picker->iconView()->y() - bottom - 1;
        QVERIFY2(qAbs(above - below) <= 3 && above >= 15, qPrintable(QString("%1 over, %2 under").arg(above).arg(below)));
    }

    // At a scale where the rows come out a pixel apart in height, their chevrons and marks
    // still stand on one column.
    void chevronsShareOneColumnWhateverTheRowsHeight()
    {
        SandboxFixture sandbox;
        m_picker->loadData();
        QTRY_COMPARE(m_picker->dataSource().size(), 3);
        // Makes a row 59.5 pixels high, half way between two whole numbers, so rows have to come
        // out at different heights.
        const double k = 59.5 / 55;
        m_picker->setFrame(QRectF(0, 0, 300 * k, 310 * k));
        m_picker->tableView()->layoutIfNeeded();
        QSet<int> heights, chevrons;
        for (int row = 0; row < 3; ++row) {
            auto *cell = qobject_cast<TJSubViewCell *>(m_picker->tableView()->cellForRowAt({0, row}));
            QVERIFY(cell);
            heights << cell->height();
            // Mapped into the picker's coordinates, so that cells can be compared with each other;
            // the set keeps one entry if all the columns agree.
            chevrons << cell->findChild<ImageView *>()->mapTo(m_picker, QPoint(0, 0)).x();
        }
        // Guards the test itself: with equal heights the next check would pass without having
        // tried the case it is for.
        QVERIFY2(heights.size() > 1, "the scale should round the rows' heights apart");
        QCOMPARE(chevrons.size(), 1);
    }

    void emptyListShowsPlaceholderAndTheServersText_data()
    {
        QTest::addColumn<QJsonValue>("data");
        // Three replies that give no rows: an empty list, no list at all, and a value of the wrong
        // type. The picker has to treat them alike.
        QTest::newRow("empty list") << QJsonValue(QJsonArray());
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("object instead of list") << QJsonValue(QJsonObject{{"nickname", "x"}});
    }
    void emptyListShowsPlaceholderAndTheServersText()
    {
        QFETCH(QJsonValue, data);
        FakeChannelServer server;
        QJsonObject reply{{"code", 1}, {"msg", "暂无小号，请先添加"}, {"headimage", "http://127.0.0.1:1/head.png"}};
        // Leaves the key out for the "missing" row, so the picker meets an absent key and not a
        // null.
        if (!data.isUndefined())
            reply.insert("data", data);
        server.reply("login/xiaohao", reply);
        // Another picture is set first, so finding the placeholder afterwards proves that this
        // load put it there.
        m_picker->iconView()->setImageName("other");
        m_picker->loadData();
        // The reply's own text is shown although its code reports success; what decides is that
        // there are no rows.
        QTRY_VERIFY(showsText(m_picker, "暂无小号，请先添加"));
        QCOMPARE(m_picker->iconView()->imageName(), kNoPicture);
        QVERIFY(m_picker->dataSource().isEmpty());

        const ChannelRequest request = server.lastRequest();
        QVERIFY(request.scrambled);
        QCOMPARE(request.parameters, (QJsonObject{{"z", "demo001"}, {"c", "3001"}, {"e", "demo"}, {"f", "2001"},
                                                  {"t", "ios"}}));
    }

    void sandboxRefusesAnUnknownAccountWithItsText()
    {
        SandboxFixture sandbox;
        ShareVale::sharedInstance()->setUserName("nobody");
        m_picker->loadData();
        QTRY_VERIFY(showsText(m_picker, "用户不存在"));
        // The name comes from the stored user name and is shown even when the server refuses the
        // account.
        QCOMPARE(m_picker->nameL()->text(), QString("nobody"));
        QVERIFY(m_picker->dataSource().isEmpty());
    }

    void newNameMustHaveOneToEightCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("sent");
        // Eight is the longest name let through and nine the shortest refused for its length, so
        // the limit is tried on both sides.
        QTest::newRow("eight") << QString("勇者八号勇者八号") << true;
        QTest::newRow("one") << QString("a") << true;
        QTest::newRow("nine") << QString("123456789") << false;
        QTest::newRow("empty") << QString() << false;
        // Counted in UTF-16 units: five emoji are ten.
        QTest::newRow("five emoji") << QString("😀😀😀😀😀") << false;
    }
    void newNameMustHaveOneToEightCharacters()
    {
        QFETCH(QString, name);
        QFETCH(bool, sent);
        FakeChannelServer server;
        // The reply echoes the name as its only row, so the list can be compared with what was
        // typed.
        server.reply("login/addxiaohao", QJsonObject{{"code", 1}, {"data", QJsonArray{row(name, "xh1")}}});

        m_picker->addBtn()->click();
        auto *alert = qobject_cast<AlertController *>(m_root->presentedViewController());
        QVERIFY(alert);
        QCOMPARE(alert->title(), QString("添加新小号"));
        QCOMPARE(alert->message(), QString());
        QCOMPARE(alert->textFields().size(), 1);
        QCOMPARE(alert->textFields().first()->placeholderText(), QString("名称不能超过8个字符"));
        // The order matters to a user as well as to the test: cancel comes first and confirm
        // second.
        QCOMPARE(alert->actions().size(), 2);
        QCOMPARE(alert->actions().at(0).title, QString("取消"));
        QCOMPARE(alert->actions().at(0).style, AlertAction::Style::Destructive);
        QCOMPARE(alert->actions().at(1).title, QString("确认"));
        alert->textFields().first()->setText(name);
        QVERIFY(alert->tapAction("确认"));

        if (sent) {
            QVERIFY(server.waitForRequests(1));
            const ChannelRequest request = server.lastRequest();
            QCOMPARE(request.path, QString("login/addxiaohao"));
            QCOMPARE(request.parameters, (QJsonObject{{"z", "demo001"}, {"c", "3001"}, {"e", "demo"}, {"f", "2001"},
                                                      {"x", name}, {"t", "ios"}}));
            // The rows come from the reply to the creation; no second request for the list is
            // scripted here.
            QTRY_COMPARE(nicknames(m_picker->dataSource()), QStringList{name});
            QVERIFY(!ModalActivityIndicator::of(m_picker));
        } else {
            QVERIFY(showsText(m_picker, "请输入有效字符"));
            // Gives a request sent by mistake the time to arrive, so that the count of 0 means
            // something.
            TestSupport::drainEvents();
            QCOMPARE(server.requestCount(), 0);
        }
    }

    void cancellingTheNameSendsNothing()
    {
        FakeChannelServer server;
        m_picker->addBtn()->click();
        auto *alert = qobject_cast<AlertController *>(m_root->presentedViewController());
        QVERIFY(alert);
        // A name that would be accepted, so it is the cancel button alone that keeps it from being
        // sent.
        alert->textFields().first()->setText("勇者");
        QVERIFY(alert->tapAction("取消"));
        TestSupport::drainEvents();
        QCOMPARE(server.requestCount(), 0);
        QVERIFY(!showsText(m_picker, "请输入有效字符"));
    }

    void sandboxCreationReplacesTheListWithTheReplysRows()
    {
        SandboxFixture sandbox;
        m_picker->loadData();
        QTRY_COMPARE(m_picker->dataSource().size(), 3);
        // Calls the creation directly, without the alert, and so also without the length check
        // made there.
        m_picker->addSubNameWithName("勇者三号");
        // The cover is up as soon as the call returns, before any reply, and is gone once the new
        // rows are in.
        QVERIFY(ModalActivityIndicator::of(m_picker));
        QTRY_COMPARE(m_picker->dataSource().size(), 4);
        QVERIFY(!ModalActivityIndicator::of(m_picker));
        QCOMPARE(nicknames(m_picker->dataSource()), (QStringList{"勇者一号", "勇者二号", "逍遥小号", "勇者三号"}));
        m_picker->tableView()->layoutIfNeeded();
        QCOMPARE(m_picker->tableView()->numberOfRowsInSection(0), 4);

        // A refused creation: the server's text over the picker, the list as it was.
        m_picker->addSubNameWithName("勇者一号");
        QTRY_VERIFY(showsText(m_picker, "小号名称已存在"));
        QVERIFY(!ModalActivityIndicator::of(m_picker));
        QCOMPARE(m_picker->dataSource().size(), 4);
    }

    void failedCreationUncoversAndSaysSo()
    {
        FakeChannelServer server;
        server.drop("login/addxiaohao");
        m_picker->addSubNameWithName("勇者");
        QVERIFY(ModalActivityIndicator::of(m_picker));
        // Waits for the cover to go and then looks for the message without waiting, so the message
        // has to be up by the time the picker is free again.
        QTRY_VERIFY(!ModalActivityIndicator::of(m_picker));
        QVERIFY(showsText(m_picker, "服务器错误"));
        QVERIFY(m_picker->dataSource().isEmpty());
    }

    void sandboxCheckAcceptsAPlainSubAccountAndRefusesTheFrozenOne()
    {
        SandboxFixture sandbox;
        m_picker->loadData();
        QTRY_COMPARE(m_picker->dataSource().size(), 3);
        m_picker->tableView()->layoutIfNeeded();

        // A tap on the first row checks it in and hands it back.
        TJSubViewCell *first = qobject_cast<TJSubViewCell *>(m_picker->tableView()->cellForRowAt({0, 0}));
        QVERIFY(first);
        // A real tap at the middle of the cell, mapped to the screen's widget, so the way from
        // touch to row selection is tried as well.
        TestSupport::tapAt(first->mapTo(Screen::main().widget(), first->rect().center()));
        QTRY_COMPARE(m_chosen.size(), 1);
        QCOMPARE(m_chosen.first().username, QString("xh100001"));
        QCOMPARE(m_chosen.first().sign, m_picker->dataSource().first().sign);
        QVERIFY(!ModalActivityIndicator::of(m_picker));

        // The third entry is the frozen one. It is checked by a direct call, as the tap has been
        // tried above.
        m_picker->checkLoginDataWithModel(m_picker->dataSource().at(2));
        QTRY_VERIFY(qobject_cast<AlertController *>(m_root->presentedViewController()));
        auto *alert = qobject_cast<AlertController *>(m_root->presentedViewController());
        QCOMPARE(alert->title(), QString("提示"));
        QCOMPARE(alert->message(), QString("该小号已被冻结，请联系客服"));
        QCOMPARE(alert->actions().size(), 1);
        // Still the one entry from the first tap: the refused one was not handed on.
        QCOMPARE(m_chosen.size(), 1);
        // Confirming the refusal closes the picker: it empties its list, leaves its parent and
        // hides. From here on cleanup() is what deletes it.
        QVERIFY(alert->tapAction("确定"));
        QVERIFY(m_picker->dataSource().isEmpty());
        QVERIFY(!m_picker->parentWidget());
        QVERIFY(m_picker->isHidden());
    }

    void checkStatusAboveZeroAccepts_data()
    {
        QTest::addColumn<QJsonValue>("a");
        QTest::addColumn<bool>("accepted");
        // Any number above zero accepts, also when it comes as text; zero, negative numbers and an
        // absent key refuse.
        QTest::newRow("1") << QJsonValue(1) << true;
        QTest::newRow("2") << QJsonValue(2) << true;
        QTest::newRow("text 2") << QJsonValue("2") << true;
        QTest::newRow("0") << QJsonValue(0) << false;
        QTest::newRow("-1") << QJsonValue(-1) << false;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void checkStatusAboveZeroAccepts()
    {
        QFETCH(QJsonValue, a);
        QFETCH(bool, accepted);
        FakeChannelServer server;
        QJsonObject reply{{"b", "小号不可用"}};
        if (!a.isUndefined())
            reply.insert("a", a);
        server.reply("Index/adddllog", reply);
        TJSubViewModel model;
        model.username = "xh1";
        model.nickname = "一号";

        m_picker->checkLoginDataWithModel(model);
        QVERIFY(ModalActivityIndicator::of(m_picker));
        QVERIFY(server.waitForRequests(1));
        const ChannelRequest request = server.lastRequest();
        // This request goes out in plain form, unlike the one for the list, which the server saw
        // scrambled.
        QVERIFY(!request.scrambled);
        // The account's name comes from the shared state and the entry is named by its username;
        // the nickname is not sent.
        QCOMPARE(request.parameters, (QJsonObject{{"username", "demo001"}, {"cpsId", "demo"}, {"gid", "3001"},
                                                  {"xh", "xh1"}, {"login_device", "3"},
                                                  {"imeil", "00000000-0000-0000-0000-000000000000"}}));
        // The cover goes in both outcomes. After it has gone, the block or the alert is checked
        // without further waiting.
        QTRY_VERIFY(!ModalActivityIndicator::of(m_picker));
        if (accepted) {
            QCOMPARE(m_chosen.size(), 1);
            QCOMPARE(m_chosen.first().username, QString("xh1"));
            QVERIFY(!m_root->presentedViewController());
        } else {
            QVERIFY(m_chosen.isEmpty());
            auto *alert = qobject_cast<AlertController *>(m_root->presentedViewController());
            QVERIFY(alert);
            QCOMPARE(alert->title(), QString("提示"));
            QCOMPARE(alert->message(), QString("小号不可用"));
        }
    }

    void unreachableOrUnreadableCheckKeepsThePicker_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("refused connection") << QString("refused");
        QTest::newRow("dropped") << QString("drop");
        QTest::newRow("not JSON") << QString("garbage");
        QTest::newRow("JSON but no dictionary") << QString("list");
    }
    void unreachableOrUnreadableCheckKeepsThePicker()
    {
        QFETCH(QString, kind);
        FakeChannelServer server;
        // The first kind points the client at an address that refuses connections, and the second
        // cuts the connection at the fake server. The last two do answer, but not with a usable
        // reply: one isn't JSON, the other is a valid array where an object is expected.
        if (kind == "refused")
            Settings::setOverride("services", "channel_base", FakeChannelServer::refusedBaseUrl());
        else if (kind == "drop")
            server.drop("Index/adddllog");
        else if (kind == "garbage")
            server.replyRaw("Index/adddllog", "<html>oops</html>", 200, "application/json");
        else
            server.replyRaw("Index/adddllog", "[0]", 200, "application/json");
        TJSubViewModel model;
        model.username = "xh1";

        m_picker->checkLoginDataWithModel(model);
        QTRY_VERIFY(showsText(m_picker, "服务器错误"));
        QVERIFY(!ModalActivityIndicator::of(m_picker));
        // A failed check is no refusal: it shows a toast, not the alert whose confirmation closes
        // the picker, so the user can try again from the same list.
        QVERIFY(!m_root->presentedViewController());
        QVERIFY(m_chosen.isEmpty());
        QCOMPARE(m_picker->parentWidget(), m_root->view());
    }

    void lastUsedMarkFollowsTheBooleanReading_data()
    {
        QTest::addColumn<QJsonValue>("lasttime");
        QTest::addColumn<bool>("shown");
        QTest::newRow("1") << QJsonValue("1") << true;
        QTest::newRow("number 1") << QJsonValue(1) << true;
        QTest::newRow("0") << QJsonValue("0") << false;
        QTest::newRow("empty") << QJsonValue("") << false;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void lastUsedMarkFollowsTheBooleanReading()
    {
        QFETCH(QJsonValue, lasttime);
        QFETCH(bool, shown);
        FakeChannelServer server;
        // The other row is marked the other way, so a reused cell's mark must follow its row.
        server.reply("login/xiaohao",
                     QJsonObject{{"code", 1},
                                 {"data", QJsonArray{row("一号", "xh1", lasttime), row("二号", "xh2", shown ? "0" : "1")}}});
        m_picker->loadData();
        QTRY_COMPARE(m_picker->dataSource().size(), 2);
        m_picker->tableView()->layoutIfNeeded();
        auto *first = qobject_cast<TJSubViewCell *>(m_picker->tableView()->cellForRowAt({0, 0}));
        auto *second = qobject_cast<TJSubViewCell *>(m_picker->tableView()->cellForRowAt({0, 1}));
        QVERIFY(first && second);
        QCOMPARE(first->lastL()->text(), QString("上次登录"));
        // Reads the label's own hidden flag, since isVisible() would also depend on its parents
        // being on screen.
        QCOMPARE(!first->lastL()->isHidden(), shown);
        QCOMPARE(!second->lastL()->isHidden(), !shown);
    }

private:
    ViewController *m_root = nullptr;
    // Guarded because the picker may be destroyed with its parent view before cleanup() gets to
    // it.
    QPointer<TJSubView> m_picker;
    QList<TJSubViewModel> m_chosen;
};

// As Q_OBJECT is used in a .cpp, the generated moc code is included after the class.
H5HOST_TEST(SubViewTest)
#include "tst_subview.moc"
