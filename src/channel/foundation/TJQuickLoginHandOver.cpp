/*
 * Sends the user to another application and matches its later answer to the request made here.
 * begin() opens a time window, accept() closes it and keeps the credentials, and takeCredentials()
 * empties the store. All of it works on one shared object in memory.
 */
#include "TJQuickLoginHandOver.h"

#include "Application.h"
#include "Clock.h"
#include "Log.h"
#include "ShareVale.h"
#include "TJEndpoints.h"
#include "TestHooks.h"

TJQuickLoginHandOver &TJQuickLoginHandOver::shared()
{
    static TJQuickLoginHandOver *handOver = [] {
        // A test reset assigns a fresh value into the same object, so references and the open
        // callback's pointer stay valid.
        TestHooks::onReset([] { TJQuickLoginHandOver::shared() = TJQuickLoginHandOver(); });
        return new TJQuickLoginHandOver;
    }();
    return *handOver;
}

void TJQuickLoginHandOver::handOverToGameBox(std::function<void()> notOpened)
{
    ShareVale *store = ShareVale::sharedInstance();
    Application &application = Application::sharedApplication();
    // The game-box app's own forms: "&" inside the host is its syntax.
    RawURL target(QStringLiteral("%1quickLogin&%2").arg(TJEndpoints::gameBoxScheme(), store->gameID()));
    if (!application.canOpenURL(target))
        target = RawURL(QStringLiteral("%1?ag=%2").arg(TJEndpoints::downloadPage(), store->chanelid()));

    // Pending before the open: an answer may come back while it runs.
    begin();
    application.openURL(target, [this, notOpened = std::move(notOpened)](bool opened) {
        if (!opened) {
            qCWarning(lcChannel) << "the game-box app and its download page could not be opened";
            cancel();
            if (notOpened)
                notOpened();
        }
    });
}

void TJQuickLoginHandOver::begin()
{
    m_pending = true;
    m_deadlineMs = Clock::current().nowMs() + ExpiryMs;
    m_credentials.reset();
}

void TJQuickLoginHandOver::cancel()
{
    m_pending = false;
}

bool TJQuickLoginHandOver::isPending() const
{
    // No timer ends the wait: the deadline is compared at each call. Begun at 1000000, it is
    // pending up to 1599999 and expired at 1600000.
    return m_pending && Clock::current().nowMs() < m_deadlineMs;
}

bool TJQuickLoginHandOver::accept(const QString &userName, const QString &passWord)
{
    if (!isPending())
        return false;
    // Cleared first thing, so a second answer to the same hand-over is refused.
    m_pending = false;
    m_credentials = Credentials{userName, passWord};
    return true;
}

std::optional<TJQuickLoginHandOver::Credentials> TJQuickLoginHandOver::takeCredentials()
{
    return std::exchange(m_credentials, std::nullopt);
}
