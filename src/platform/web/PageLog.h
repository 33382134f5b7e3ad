#pragma once

#include "RateLimiter.h"

#include <QString>
#include <optional>

// What one source a page drives (its console, the messages it posts) may have written to the
// log. A page writes as much and as fast as it likes, so each line is cut to MaxLineBytes of
// UTF-8 with the count of what was cut after it, every address in it loses its query, and in
// each window of WindowMs a burst of lines passes within a budget of bytes; the rest are
// dropped and counted.
class PageLog
{
public:
    static constexpr qsizetype MaxLineBytes = 2048;
    static constexpr int Burst = 20;
    static constexpr qint64 BudgetBytes = 16 * 1024;
    static constexpr qint64 WindowMs = 5000;

    explicit PageLog(RateLimiter::Report report);

    // The text as it may be written, or nothing when this window's lines or bytes are spent.
    std::optional<QString> admit(const QString &text);

    // The text cut to MaxLineBytes of UTF-8 at a character's start, "… (N more bytes)" after it.
    static QString bounded(const QString &text);
    static qsizetype utf8Size(QStringView text);

private:
    RateLimiter m_lines;
};
