#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Every log line of every category while it lives, with its category; the lines still go
// nowhere else. One at a time.
class LogCapture
{
public:
    struct Line {
        QString category;
        QString message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    const QList<Line> &lines() const;
    // Requests the sandbox's channel server logged for path ("login/dologin").
    int channelRequestsTo(const QString &path) const;

private:
    QtMessageHandler m_previous;
};
