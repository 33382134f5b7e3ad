#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <functional>

// The status toast of an SDK layer: a short text, no icon, no mask. The aggregation core
// and the props SDK each keep their own instance. show() records the text (tests read
// shown()) and hands it to the presenter that the UI layer installs to draw it.
class StatusToast
{
public:
    // Draws text for durationMs. Always called on the main thread.
    using Presenter = std::function<void(const QString &text, qint64 durationMs)>;

    explicit StatusToast(const char *layer);
    StatusToast(const StatusToast &) = delete;
    StatusToast &operator=(const StatusToast &) = delete;

    // The aggregation core's and the props SDK's instances.
    static StatusToast &core();
    static StatusToast &props();

    // Callable from any thread; the presenter runs on the main thread.
    void show(const QString &text);

    // What was shown, oldest first.
    QStringList shown() const;
    QString last() const;
    void clear();

    const char *layer() const { return m_layer; }

    // One presenter for every instance; nullptr draws nothing. Reset between test classes.
    static void setPresenter(Presenter presenter);
    // At least 2 s, longer for long texts, at most 5 s.
    static qint64 durationFor(const QString &text);

private:
    const char *m_layer;
    mutable QMutex m_lock;
    QStringList m_shown;
};
