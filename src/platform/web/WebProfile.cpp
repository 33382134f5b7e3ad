#include "WebProfile.h"

#include "Log.h"
#include "PropertyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace {

struct Profile {
    QWebEngineProfile *profile = nullptr;
    int pages = 0;
};

Profile &state()
{
    static Profile s;
    return s;
}

// Runs as the application object goes, before the engine ends (its own routine was added
// earlier, as the profile was made, and runs later): the profile goes while the engine can
// still write its stores out. A page still open then would be left without its profile, and
// the engine ends both on its own.
void applicationEnding()
{
    Profile &s = state();
    if (s.pages > 0) {
        qCWarning(lcWeb) << s.pages << "web pages still open as the application ends";
        return;
    }
    delete s.profile;
    s.profile = nullptr;
}

// The folder, made if missing, readable by the user only, whatever the umask made it.
void makePrivateFolder(const QString &path)
{
    QDir().mkpath(path);
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        qCWarning(lcWeb).noquote() << "cannot make the web storage folder private:" << path;
}

// The engine makes a named profile's folder in its default place, under the application's data
// folder, as the profile is made, and writes its preferences there once the profile has been
// given its own folder. While the profile is made, the application's data folder is the
// profile's own, so that this lies inside it rather than in a folder of its own elsewhere.
class DefaultPlaceInside
{
public:
    explicit DefaultPlaceInside(const QString &folder)
        : m_organization(QCoreApplication::organizationName())
        , m_application(QCoreApplication::applicationName())
    {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/';
        if (!folder.startsWith(base))
            return;
        QCoreApplication::setOrganizationName(QString());
        QCoreApplication::setApplicationName(folder.mid(base.size()));
    }
    ~DefaultPlaceInside()
    {
        QCoreApplication::setOrganizationName(m_organization);
        QCoreApplication::setApplicationName(m_application);
    }
    DefaultPlaceInside(const DefaultPlaceInside &) = delete;
    DefaultPlaceInside &operator=(const DefaultPlaceInside &) = delete;

private:
    QString m_organization;
    QString m_application;
};

} // namespace

namespace WebProfile {

QString storageName()
{
    return QStringLiteral("h5host");
}

QString dataPath()
{
    return Bundle::dataDirectory() + QStringLiteral("/web");
}

QString cachePath()
{
    return Bundle::cachesDirectory() + QStringLiteral("/web");
}

QWebEngineProfile *shared()
{
    Profile &s = state();
    if (!s.profile) {
        makePrivateFolder(dataPath());
        {
            const DefaultPlaceInside inside(dataPath());
            s.profile = new QWebEngineProfile(storageName());
        }
        s.profile->setPersistentStoragePath(dataPath());
        s.profile->setCachePath(cachePath());
        s.profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
        s.profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
        qAddPostRoutine(applicationEnding);
    }
    return s.profile;
}

void adopt(QWebEnginePage *page)
{
    ++state().pages;
    // Counted off once the page is wholly gone, the engine page's own destructor included.
    QObject::connect(page, &QObject::destroyed, [] { --state().pages; });
}

} // namespace WebProfile
