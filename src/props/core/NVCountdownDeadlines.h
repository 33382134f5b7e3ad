#pragma once

#include <QHash>
#include <QString>
#include <optional>

// When each countdown of a listing ends, by key, from the load that brought the listing: a
// row the table builds again (scrolled back in) picks its count up where it is instead of
// starting it over. A new load clears them.
class NVCountdownDeadlines
{
public:
    void clear() { m_deadlines.clear(); }
    // The seconds left on key when its countdown was started before; otherwise nothing, and
    // when counts is true its deadline is taken now, seconds ahead.
    std::optional<double> resume(const QString &key, qint64 seconds, bool counts);

private:
    QHash<QString, qint64> m_deadlines; // clock milliseconds
};
