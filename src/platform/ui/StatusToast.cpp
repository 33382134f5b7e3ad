/*
 * Records each text under its instance's own lock, then hands it on the main thread to the one
 * presenter that all instances share behind a separate lock. From another thread the drawing is
 * posted, so the text is already in shown() before it is drawn.
 */
#include "StatusToast.h"

#include "Dispatch.h"
#include "TestHooks.h"

#include <QMutexLocker>
#include <algorithm>

namespace {

QMutex presenterLock;

StatusToast::Presenter &presenter()
{
    static StatusToast::Presenter current;
    return current;
}

void present(const QString &text)
{
    StatusToast::Presenter draw;
    {
        // Copied under the lock but called after its release: the mutex is not recursive, so a
        // presenter that calls setPresenter() would otherwise deadlock.
        QMutexLocker locker(&presenterLock);
        draw = presenter();
    }
    if (draw)
        draw(text, StatusToast::durationFor(text));
}

} // namespace

StatusToast::StatusToast(const char *layer)
    : m_layer(layer)
{
    TestHooks::onReset([this] {
        clear();
        setPresenter(nullptr);
    });
}

StatusToast &StatusToast::core()
{
    static StatusToast instance("core");
    return instance;
}

StatusToast &StatusToast::props()
{
    static StatusToast instance("props");
    return instance;
}

void StatusToast::show(const QString &text)
{
    {
        QMutexLocker locker(&m_lock);
        m_shown << text;
    }
    if (Dispatch::isMainThread())
        present(text);
    else
        Dispatch::mainAsync([text] { present(text); });
}

QStringList StatusToast::shown() const
{
    QMutexLocker locker(&m_lock);
    return m_shown;
}

QString StatusToast::last() const
{
    QMutexLocker locker(&m_lock);
    return m_shown.isEmpty() ? QString() : m_shown.last();
}

void StatusToast::clear()
{
    QMutexLocker locker(&m_lock);
    m_shown.clear();
}

void StatusToast::setPresenter(Presenter draw)
{
    QMutexLocker locker(&presenterLock);
    presenter() = std::move(draw);
}

qint64 StatusToast::durationFor(const QString &text)
{
    // 12 characters give 2200 ms; up to 10 stay at 2000, and from 40 on it is 5000.
    return std::clamp<qint64>(1000 + 100 * qint64(text.size()), 2000, 5000);
}
