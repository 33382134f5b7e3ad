#pragma once

#include <QJsonValue>
#include <QString>
#include <functional>

// The sign-in window as the SDK's facade opens it. The window registers its opener with
// setShared() when the application sets the channel up; until then the facade reports that
// sign-in is not available.
class TJLoginWindowLink
{
public:
    // Login time, user name and sign of the chosen sub-account, and the real-name status.
    using Success = std::function<void(const QJsonValue &loginTime, const QJsonValue &userName,
                                       const QJsonValue &sign, const QJsonValue &realNameStatus)>;
    // The message and the code as the window has it ("-8", "501", "-9" ...).
    using Failed = std::function<void(const QString &message, const QJsonValue &code)>;

    virtual ~TJLoginWindowLink() = default;

    virtual void loadAlterLoginVCResultSuccess(Success success, Failed failed) = 0;
    // The player signs out: every open sign-in window closes, with its forms and picker,
    // and reports nothing.
    virtual void closeWithSession() = 0;

    static TJLoginWindowLink *shared() { return s_shared; }
    // Not owned; nullptr when the window's opener goes.
    static void setShared(TJLoginWindowLink *link) { s_shared = link; }

private:
    inline static TJLoginWindowLink *s_shared = nullptr;
};
