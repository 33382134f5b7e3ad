/*
 * Keeps observers in a map keyed by growing tokens, so walking it gives registration order. post()
 * drops entries whose context has died, then calls the matching ones.
 */
#include "NotificationCenter.h"
#include "TestHooks.h"

#include <vector>

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter *center = [] {
        auto *c = new NotificationCenter;
        // Clears the entries but leaves m_next alone, so a token from before the reset never
        // matches a later observer.
        TestHooks::onReset([c] { c->m_entries.clear(); });
        return c;
    }();
    return *center;
}

NotificationCenter::Token NotificationCenter::addObserver(const QString &name, QObject *context, Observer observer)
{
    const Token token = m_next++;
    // The flag tells an observer registered without a context from one whose context was
    // destroyed, as both hold a null pointer.
    m_entries.emplace(token, Entry{name, QPointer<QObject>(context), context != nullptr, std::move(observer)});
    return token;
}

void NotificationCenter::removeObserver(Token token)
{
    m_entries.erase(token);
}

void NotificationCenter::removeObserver(QObject *context)
{
    std::erase_if(m_entries, [context](const auto &item) { return item.second.context == context; });
}

void NotificationCenter::post(const QString &name, const QVariantMap &userInfo)
{
    // Observers may add or remove observers while being called: work from a snapshot of
    // tokens and look each one up again before calling it.
    std::vector<Token> tokens;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.hasContext && !it->second.context) {
            it = m_entries.erase(it);
            continue;
        }
        if (it->second.name == name)
            tokens.push_back(it->first);
        ++it;
    }
    const Notification notification{name, userInfo};
    for (Token token : tokens) {
        const auto it = m_entries.find(token);
        if (it == m_entries.end() || (it->second.hasContext && !it->second.context))
            continue;
        // Copied so that an observer removing itself does not destroy the function being run.
        Observer observer = it->second.observer;
        observer(notification);
    }
}
