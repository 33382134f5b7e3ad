#include "PageLog.h"

#include "WebAddress.h"

PageLog::PageLog(RateLimiter::Report report)
    : m_lines(Burst, WindowMs, std::move(report), BudgetBytes)
{
}

std::optional<QString> PageLog::admit(const QString &text)
{
    // Cut first: the addresses are looked for in what is written only.
    QString line = WebAddress::textForLog(bounded(text));
    if (!m_lines.admit(utf8Size(line)))
        return std::nullopt;
    return line;
}

QString PageLog::bounded(const QString &text)
{
    // A UTF-16 unit is three bytes of UTF-8 at most: a short text is not measured.
    if (text.size() * 3 <= MaxLineBytes)
        return text;
    const qsizetype size = utf8Size(text);
    if (size <= MaxLineBytes)
        return text;
    // Whole characters only: half of a surrogate pair would be written as a character of its own.
    qsizetype end = 0;
    qsizetype kept = 0;
    while (end < text.size()) {
        const qsizetype units = text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate() ? 2 : 1;
        const qsizetype bytes = utf8Size(QStringView(text).mid(end, units));
        if (kept + bytes > MaxLineBytes)
            break;
        kept += bytes;
        end += units;
    }
    return text.left(end) + QStringLiteral("… (%1 more bytes)").arg(size - kept);
}

qsizetype PageLog::utf8Size(QStringView text)
{
    qsizetype size = 0;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // A surrogate pair is four bytes, two for each half.
        size += unit < 0x80 ? 1 : (unit < 0x800 || c.isSurrogate()) ? 2 : 3;
    }
    return size;
}
