#pragma once

#include "NVJSuperRoleModel.h"

#include <QJsonObject>
#include <QString>
#include <functional>

// The aggregation-service requests of the core besides sign-in, role and order: the
// start-up notice ("/init") and the enter check ("/login/enter").
class SNVJHTool
{
public:
    using Result = std::function<void(const QString &result)>;

    // Asks for the start-up notice and shows it when the reply carries one.
    void nvSetNoticeViewWithPlatform_ID(const QString &platformId);
    // Exactly one of the blocks runs: success with "1", failure with "0" or the transport error text.
    void nvjh_canEnterGameWithServiceID(const QString &serviceId, const QString &serviceName, const QString &userId,
                                        Result success, Result failure);

    // Kept for the tool's users; nothing here reads or writes them.
    QJsonObject &mDict() { return m_mDict; }
    void setMDict(const QJsonObject &dict) { m_mDict = dict; }
    const NVJSuperRoleModel &roleinfo() const { return m_roleinfo; }
    void setRoleinfo(const NVJSuperRoleModel &role) { m_roleinfo = role; }

private:
    QJsonObject m_mDict; // empty until set
    NVJSuperRoleModel m_roleinfo;
};
