/*
 * Plants loosely readable files, then runs one whole start and sign-in and walks the config, cache
 * and data roots to check modes and places. The top-level entries of each root are listed before
 * the launch, so only what the run adds is judged. The sign-in steps must keep their order,
 * because each waits for state that the one before it leaves: login page, account, sub-account
 * list, chosen sub-account, then the message to the game page.
 */
#include "SandboxFixture.h"

#include "Application.h"
#include "HostTestSupport.h"
#include "PropertyList.h"
#include "ShareVale.h"
#include "TJLoginVC.h"
#include "TJNoticeVC.h"
#include "TJSubView.h"
#include "TestRegistry.h"
#include "Window.h"

#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// The folder and every folder and regular file in it that has not the mode it should have.
QStringList notPrivate(const QString &folder)
{
    QStringList found;
    const auto check = [&](const QString &path) {
        struct stat status;
        // lstat does not follow links, so a symbolic link is judged as a link and passes, as only
        // folders and regular files are held to a mode. A path that has gone by now is skipped,
        // not reported.
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
            return;
        // 07777 keeps the set-id and sticky bits beside the nine permission bits, so a folder with
        // 01700 is reported just as one with 0755 is.
        const mode_t mode = status.st_mode & 07777;
        if ((S_ISDIR(status.st_mode) && mode != 0700) || (S_ISREG(status.st_mode) && mode != 0600))
            found << QStringLiteral("%1 %2").arg(QString::number(mode, 8), path);
    };
    // The iterator yields only what lies inside, so the folder itself is checked apart. A folder
    // that does not exist gives an empty list, the same answer as a private one.
    check(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        check(it.next());
    return found;
}

void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // QVERIFY returns from this helper only: a failed open marks the test as failed, but the
    // caller goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// What a start and a sign-in keep under the user's folders is the user's only, and lies in the
// bundle's own folders: what an earlier run left readable to others is tightened at the start.
class UserFilesTest : public QObject
{
    Q_OBJECT
private slots:
    void aStartAndASignInKeepTheUsersFilesPrivate()
    {
        const QStringList roots{QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                                QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
                                QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)};
        // As an earlier run under a looser mask left them.
        write(roots[0] + "/" + Bundle::identifier() + "/defaults.ini", "[General]\nkept=1\n");
        write(Bundle::cachesDirectory() + "/images/0123abcd", "picture");
        // These flags make 0755, set outright so that the cache folder is loose whatever mask the
        // test process runs under.
        QFile::setPermissions(Bundle::cachesDirectory() + "/images", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                                      | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                                      | QFile::ExeOther);
        const auto bundleFolder = [](const QString &root) { return root + "/" + Bundle::identifier(); };
        // Both folders must be reported now, or an empty list at the end would prove nothing.
        QVERIFY(!notPrivate(bundleFolder(roots[0])).isEmpty());
        QVERIFY(!notPrivate(bundleFolder(roots[1])).isEmpty());
        const auto entries = [](const QString &root) {
            return QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        };
        // Taken after the planting and before the launch, so entries left by other tests do not
        // count as added.
        QList<QStringList> before;
        for (const QString &root : roots)
            before << entries(root);

        // The start's instance socket goes into a runtime folder of this test's own: another
        // test of the suite may run an instance of its own at the same time.
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        // Locals go in reverse order: the game and the fixture first, then the variable is
        // restored, and last the runtime folder is removed.
        const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", savedRuntime); });
        SandboxFixture f;
        QCOMPARE(Application::sharedApplication().launch(nullptr, {"h5host"}), Application::Launch::Running);
        HostTest::DemoGame game(f.time);
        QVERIFY(game.ready());
        game.click("login");
        QVERIFY(TestSupport::waitFor([] { return TJLoginVC::current(); }));
        TJLoginVC *vc = TJLoginVC::current();
        f.time.advance(600);
        vc->pwdLoginWithName("demo001", "demo1234");
        QVERIFY(TestSupport::waitFor([] { return ShareVale::sharedInstance()->loginStyle() == 1; }));
        f.time.advance(1000);
        const auto notice = [vc]() -> TJNoticeVC * {
            for (ViewController *child : vc->childViewControllers()) {
                if (auto *page = dynamic_cast<TJNoticeVC *>(child))
                    return page;
            }
            return nullptr;
        };
        // A notice may or may not come up before the sub-accounts. This wait ends at whichever is
        // first, and its result is left unchecked because the wait after the closing decides.
        TestSupport::waitFor([&] { return notice() || vc->subNameView()->dataSource().size() >= 2; });
        if (notice())
            notice()->doCloseBtnClick();
        QVERIFY(TestSupport::waitFor([&] { return vc->subNameView()->dataSource().size() >= 2; }));
        const TJSubViewModel sub = vc->subNameView()->dataSource().first();
        vc->subNameView()->checkLoginDataWithModel(sub);
        QVERIFY(TestSupport::waitFor([&] { return ShareVale::sharedInstance()->subUserName() == sub.username; }));
        f.time.advance(400);
        QVERIFY(game.pageHeard("loginNotify"));
        TestSupport::drainEvents();

        for (qsizetype i = 0; i < roots.size(); ++i) {
            const QStringList loose = notPrivate(bundleFolder(roots[i]));
            QVERIFY2(loose.isEmpty(), qPrintable(roots[i] + ":\n" + loose.join('\n')));
            // Nothing lies outside the bundle's folders.
            QStringList added = entries(roots[i]);
            for (const QString &old : before[i])
                added.removeAll(old);
            // The data root had nothing planted, so there the bundle's folder may itself be new
            // and has to be taken out of the list.
            added.removeAll(Bundle::identifier());
            // The loop runs over a copy because its body appends to the list. Cutting the root and
            // one slash turns "/r/x/y" into "x/y" for the failure message.
            for (const QString &entry : QStringList(added)) {
                QDirIterator it(roots[i] + "/" + entry, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                QDirIterator::Subdirectories);
                while (it.hasNext())
                    added << it.next().mid(roots[i].size() + 1);
            }
            QVERIFY2(added.isEmpty(), qPrintable(roots[i] + ": " + added.join(", ")));
        }
    }
};

H5HOST_TEST(UserFilesTest)
#include "tst_userfiles.moc"
