#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

// The end-of-activity countdowns of a pane's tiers, one named key a tier with time left, on
// the shared countdown service. Each start replaces the pane's last set: keys it leaves out
// stop, so a tier that has gone or has no time left any more neither ticks nor ends. Blocks
// are not called once the owner is gone.
class NVTierCountdowns : public QObject
{
    Q_OBJECT
public:
    using TickBlock = std::function<void(const QString &key, qint64 remaining)>;
    using FinishBlock = std::function<void(const QString &key)>;

    explicit NVTierCountdowns(QObject *owner);

    void setTickBlock(TickBlock block) { m_tick = std::move(block); }
    void setFinishBlock(FinishBlock block) { m_finish = std::move(block); }

    // Starts each key with its seconds, again from those seconds when it runs already.
    void start(const QList<std::pair<QString, qint64>> &runs);
    // The seconds the key shows now, or -1 when it does not run.
    qint64 remaining(const QString &key) const { return m_remaining.value(key, -1); }

private:
    TickBlock m_tick;
    FinishBlock m_finish;
    QHash<QString, qint64> m_remaining;
};
