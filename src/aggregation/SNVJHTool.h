#pragma once

#include "NVJSuperRoleModel.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

// The aggregation-service requests of the core besides sign-in, role and order: the
// start-up notice ("/init") and the enter check ("/login/enter").
class SNVJHTool
{
public:
    using Result = std::function<void(const QString &result)>;

    // Asks for the start-up notice and shows it when the reply carries one.
    void nvSetNoticeViewWithPlatform_ID(const QString &platformId);
    // Asks for the start-up notice again when the last asking got no answer (the services were
    // down or out of reach at start): once they answer, the notice comes as it would have.
    void askAgainForStartUpNoticeIfUnanswered();
    // One screen at a time: runs block at once when no start-up notice is on its way or
    // showing, else once the reply has brought none (or failed) or the notice has closed.
    void afterStartUpNotice(std::function<void()> block);
    // Whether a block given now would wait for the start-up notice.
    bool startUpNoticeDue() const { return m_noticeGate->due; }
    // Forgets a notice on its way and the blocks waiting for it.
    void resetForTesting();
    // Exactly one of the blocks runs: success with "1", failure with "0" or the transport error text.
    void nvjh_canEnterGameWithServiceID(const QString &serviceId, const QString &serviceName, const QString &userId,
                                        Result success, Result failure);

    // Kept for the tool's users; nothing here reads or writes them.
    QJsonObject &mDict() { return m_mDict; }
    void setMDict(const QJsonObject &dict) { m_mDict = dict; }
    const NVJSuperRoleModel &roleinfo() const { return m_roleinfo; }
    void setRoleinfo(const NVJSuperRoleModel &role) { m_roleinfo = role; }

private:
    struct NoticeGate {
        bool due = false;
        bool unanswered = false;
        QList<std::function<void()>> waiting;
    };
    // Runs the blocks waiting at gate, unless the gate has been replaced meanwhile.
    static void settle(const std::weak_ptr<NoticeGate> &gate);

    std::shared_ptr<NoticeGate> m_noticeGate = std::make_shared<NoticeGate>();
    QString m_noticePlatformId;
    QJsonObject m_mDict; // empty until set
    NVJSuperRoleModel m_roleinfo;
};
