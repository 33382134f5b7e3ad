/*
 * Keeps the channel's settings in three places: user defaults for persisted values, the keychain
 * for the password, token and session id, and plain members for what lasts only as long as the
 * object. Setters of persisted values go through store() or setSecret(), and the getters read the
 * same place again, so no second copy can go stale. Bundle values are looked up on first read and
 * then held in a member. A mutex guards creation and destruction of the single instance, not the
 * getters and setters.
 */
#include "ShareVale.h"
#include "DeviceInfo.h"
#include "Keychain.h"
#include "PropertyList.h"
#include "Resources.h"
#include "TestHooks.h"
#include "UserDefaults.h"
#include "Value.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace {

// These texts are the names under which values are already saved on devices; changing one makes
// the saved value unreadable.
const QString kLoginStyle = QStringLiteral("TJ_LoginStyle");
const QString kUserName = QStringLiteral("TJ_username");
const QString kNoticeId = QStringLiteral("TJ_noticeId");
const QString kPtbValue = QStringLiteral("TJ_ptbValue");
const QString kSubUserName = QStringLiteral("TJ_subUserName");
const QString kIsRz = QStringLiteral("TJ_isRz");
const QString kSuHomeCount = QStringLiteral("TJ_suHomeCount");
const QString kSuGiftCount = QStringLiteral("TJ_suGiftCount");
const QString kSuCouponCount = QStringLiteral("TJ_suCouponCount");
const QString kIsNotAutoLogin = QStringLiteral("TJ_isNotAutoLogin");
// Keychain accounts.
const QString kPassWord = QStringLiteral("TJ_pwd");
const QString kLoginToken = QStringLiteral("TJ_loginToken");
const QString kSid = QStringLiteral("TJ_sid");

// Guards the instance pointer only. QMutex is not recursive by default, so code running under it
// must not call sharedInstance() or distroyInstance().
QMutex &classLock()
{
    static QMutex lock;
    return lock;
}

// Returns a reference to the pointer, so that callers can assign or clear it as well as read it.
ShareVale *&instance()
{
    static ShareVale *shared = nullptr;
    return shared;
}

UserDefaults &defaults()
{
    return UserDefaults::standard();
}

// An absent value (no value, or a null text) removes the key.
void store(const QString &key, const QVariant &value)
{
    // A null text and an empty one differ here: setUserName(QString()) removes "TJ_username",
    // while setUserName("") stores an empty text.
    if (!value.isValid() || (value.typeId() == QMetaType::QString && value.toString().isNull()))
        defaults().remove(key);
    else
        defaults().setValue(key, value);
    // Each write is followed by a synchronize, so a value is not left waiting for a later one.
    defaults().synchronize();
}

// Secrets the keychain did not take in this process (a null text: removed), so that this run
// reads back what it wrote. Kept in memory only; the keychain keeps what it had.
QHash<QString, QString> &unsavedSecrets()
{
    static QHash<QString, QString> secrets;
    return secrets;
}

QString secret(const QString &account)
{
    // The in-memory entry is looked up before the keychain, which may still hold an older value.
    // An entry with a null text reads as removed, so the old secret does not come back in this
    // run.
    const auto unsaved = unsavedSecrets().constFind(account);
    if (unsaved != unsavedSecrets().cend())
        return *unsaved;
    const auto data = Keychain::genericPassword(ShareVale::keychainService(), account);
    if (!data)
        return QString();
    return QString::fromUtf8(*data);
}

void setSecret(const QString &account, const QString &value)
{
    // A remove that finds nothing also answers false; keeping the null then changes nothing.
    const bool saved = value.isNull()
        ? Keychain::removeGenericPassword(ShareVale::keychainService(), account)
        : Keychain::setGenericPassword(ShareVale::keychainService(), account, value.toUtf8());
    // A successful write must drop the in-memory entry. If "a" was refused and "b" is then saved,
    // a leftover "a" would hide "b" from secret().
    if (saved)
        unsavedSecrets().remove(account);
    else
        unsavedSecrets().insert(account, value);
}

// The "%@" text of a key of TJ.plist; nothing when the file or the key is missing.
QString plistText(const QString &key)
{
    const auto plist = ShareVale::getTJPlist();
    if (!plist || !plist->contains(key))
        return QString();
    return Value::text(plist->value(key));
}

// The first entry of the folder's recursive listing (directories count), by name.
QString firstEntry(const QString &folder)
{
    // A missing folder gives an empty text and an empty folder a null one; chanelid() treats both
    // as no entry.
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("");
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext())
        entries << base.relativeFilePath(it.next());
    // The listing order of QDirIterator is not defined, so sorting makes the choice repeatable. A
    // folder's path is a prefix of its contents' paths and sorts before them: from "b", "a/x" and
    // "a" the result is "a", a name without a slash.
    entries.sort();
    return entries.isEmpty() ? QString() : entries.first();
}

} // namespace

ShareVale *ShareVale::sharedInstance()
{
    QMutexLocker lock(&classLock());
    if (!instance()) {
        // A static initializer runs once per process, so the reset hook is registered a single
        // time even when the instance is destroyed and built again.
        static const bool hooked = [] {
            TestHooks::onReset([] {
                // distroyInstance() takes the class lock, which is held while this hook is being
                // registered. The hook must therefore run later, not from within onReset().
                distroyInstance();
                unsavedSecrets().clear();
                for (const QString &account : {kPassWord, kLoginToken, kSid})
                    Keychain::removeGenericPassword(keychainService(), account);
            });
            return true;
        }();
        Q_UNUSED(hooked);
        instance() = new ShareVale;
    }
    return instance();
}

void ShareVale::distroyInstance()
{
    QMutexLocker lock(&classLock());
    // Pointers obtained earlier from sharedInstance() dangle after this. The next call builds a
    // fresh object: members such as the user id are gone and the name serial restarts at 0, while
    // user defaults and the keychain are untouched.
    delete instance();
    instance() = nullptr;
}

QString ShareVale::keychainService()
{
    // An identifier "org.demo" gives "org.demo.channel". Secrets are found again only under the
    // same service, so a changed suffix would leave the saved ones behind.
    return Bundle::identifier() + QStringLiteral(".channel");
}

std::optional<QVariantMap> ShareVale::getTJPlist()
{
    return Bundle::plistResource(QStringLiteral("TJ"));
}

QString ShareVale::bundleValue(QString &kept, const char *key)
{
    // kept is the caller's member, filled in place. Only a non-empty text ends the lookup: while
    // the key is missing the plist is asked again on each call, and setting an empty id brings the
    // plist value back.
    if (kept.isEmpty())
        kept = plistText(QString::fromLatin1(key));
    return kept.isEmpty() ? QString() : kept;
}

quint64 ShareVale::loginStyle() const
{
    // A value that was never stored reads as 0.
    return defaults().value(kLoginStyle).toULongLong();
}

void ShareVale::setLoginStyle(quint64 loginStyle)
{
    store(kLoginStyle, QVariant::fromValue(loginStyle));
}

QString ShareVale::appID()
{
    return bundleValue(m_appID, "TARVOCMS_APPID");
}

void ShareVale::setAppID(const QString &appID)
{
    m_appID = appID;
}

QString ShareVale::gameID()
{
    return bundleValue(m_gameID, "TARVOCMS_GAMEID");
}

void ShareVale::setGameID(const QString &gameID)
{
    m_gameID = gameID;
}

QString ShareVale::appKey()
{
    return bundleValue(m_appKey, "TARVOCMS_APPKEY");
}

void ShareVale::setAppKey(const QString &appKey)
{
    m_appKey = appKey;
}

QString ShareVale::chanelid()
{
    if (m_chanelid.isEmpty()) {
        // The entry's name is itself the channel id; its contents are not read.
        QString entry = firstEntry(Resources::appFile(QStringLiteral("TJAppInfo/Channel")));
        if (!entry.isEmpty()) {
            // Spaces and line feeds are dropped anywhere in the name, so "ab 12" becomes "ab12".
            entry.remove(QLatin1Char(' '));
            entry.remove(QLatin1Char('\n'));
            m_chanelid = entry;
        } else {
            m_chanelid = plistText(QStringLiteral("TARVOCMS_AGENT"));
        }
    }
    return m_chanelid.isEmpty() ? QString() : m_chanelid;
}

void ShareVale::setChanelid(const QString &chanelid)
{
    m_chanelid = chanelid;
}

QString ShareVale::phoneType()
{
    // Tests for null, not for empty: an empty text that was set is kept, while setting a null text
    // restores "3" on the next read.
    if (m_phoneType.isNull())
        m_phoneType = QStringLiteral("3");
    return m_phoneType;
}

void ShareVale::setPhoneType(const QString &phoneType)
{
    m_phoneType = phoneType;
}

QString ShareVale::version()
{
    // The system version is asked for once and then kept; as with the phone type, an empty text
    // that was set stays.
    if (m_version.isNull())
        m_version = DeviceInfo::systemVersion();
    return m_version;
}

void ShareVale::setVersion(const QString &version)
{
    m_version = version;
}

QString ShareVale::userName() const
{
    return defaults().string(kUserName);
}

void ShareVale::setUserName(const QString &userName)
{
    // Counts every call, including one that clears the name or sets the same one again. A caller
    // that noted 4 and later finds 5 knows the name was written in between, which comparing names
    // would miss.
    ++m_userNameSerial;
    store(kUserName, userName);
}

QString ShareVale::passWord() const
{
    return secret(kPassWord);
}

void ShareVale::setPassWord(const QString &passWord)
{
    // A null text removes the password from the keychain; an empty one is passed on to be saved.
    // The token and session id setters behave the same.
    setSecret(kPassWord, passWord);
}

QString ShareVale::loginToken() const
{
    return secret(kLoginToken);
}

void ShareVale::setLoginToken(const QString &loginToken)
{
    setSecret(kLoginToken, loginToken);
}

QString ShareVale::sid() const
{
    return secret(kSid);
}

void ShareVale::setSid(const QString &sid)
{
    setSecret(kSid, sid);
}

QString ShareVale::noticeId() const
{
    return defaults().string(kNoticeId);
}

void ShareVale::setNoticeId(const QString &noticeId)
{
    store(kNoticeId, noticeId);
}

QString ShareVale::ptbValue() const
{
    return defaults().string(kPtbValue);
}

void ShareVale::setPtbValue(const QString &ptbValue)
{
    store(kPtbValue, ptbValue);
}

QString ShareVale::subUserName() const
{
    return defaults().string(kSubUserName);
}

void ShareVale::setSubUserName(const QString &subUserName)
{
    store(kSubUserName, subUserName);
}

QVariant ShareVale::isRz() const
{
    // An absent value comes back as an invalid QVariant, so callers can tell "not known" from a
    // stored value.
    return defaults().value(kIsRz);
}

void ShareVale::setIsRz(const QVariant &isRz)
{
    store(kIsRz, isRz);
}

qint64 ShareVale::suHomeCount() const
{
    return defaults().value(kSuHomeCount).toLongLong();
}

void ShareVale::setSuHomeCount(qint64 count)
{
    // A count of 0 is a valid value and stays stored; it does not remove the key. A missing key
    // also reads as 0.
    store(kSuHomeCount, count);
}

qint64 ShareVale::suGiftCount() const
{
    return defaults().value(kSuGiftCount).toLongLong();
}

void ShareVale::setSuGiftCount(qint64 count)
{
    store(kSuGiftCount, count);
}

qint64 ShareVale::suCouponCount() const
{
    return defaults().value(kSuCouponCount).toLongLong();
}

void ShareVale::setSuCouponCount(qint64 count)
{
    store(kSuCouponCount, count);
}

bool ShareVale::isNotAutoLogin() const
{
    return defaults().boolValue(kIsNotAutoLogin);
}

void ShareVale::setIsNotAutoLogin(bool notAutoLogin)
{
    // false is stored as a value too, not removed.
    store(kIsNotAutoLogin, notAutoLogin);
}
