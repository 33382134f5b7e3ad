/*
 * Swaps in a Qt message handler that appends to a file-level list, which the queries read, and
 * puts the previous handler back on destruction.
 */
#include "LogCapture.h"

#include <QLoggingCategory>
#include <algorithm>

namespace {
// Lives outside the class because the handler is a plain function pointer, so its lambda can
// capture nothing.
QList<LogCapture::Line> g_lines;
}

LogCapture::LogCapture()
{
    g_lines.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("h5host.*=true"));
    m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &context, const QString &message) {
        g_lines.append({QString::fromLatin1(context.category ? context.category : ""), message});
    });
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    QLoggingCategory::setFilterRules(QString());
}

const QList<LogCapture::Line> &LogCapture::lines() const
{
    return g_lines;
}

int LogCapture::channelRequestsTo(const QString &path) const
{
    // The closing space stops "login" from counting requests to "login/dologin".
    const QString start = QStringLiteral("channel ") + path + QLatin1Char(' ');
    return int(std::count_if(g_lines.cbegin(), g_lines.cend(), [&](const Line &line) {
        return line.category == QLatin1String("h5host.sandbox") && line.message.startsWith(start);
    }));
}
