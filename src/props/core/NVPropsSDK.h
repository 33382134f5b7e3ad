#pragma once

#include "NVJSuperRoleModel.h"

#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QString>
#include <memory>

class NVDetectParam;
class NVJHTool;

// What the props SDK asks of the aggregation core.
class NVPropsSDKDelegate
{
public:
    virtual ~NVPropsSDKDelegate() = default;
    // The order JSON text of a props purchase.
    virtual void props_order(const QString &orderJson) = 0;
    // Always "openChargeView": the gift window was closed to go to the game's recharge page.
    virtual void props_rechargeCallBack(const QString &request) = 0;
};

// The props SDK's single entry point: set up at launch, told of every accepted role, opens
// the gift, mall and super-discount windows, closes everything at logout, posts the
// pay-success notification and reports crashes to the props service. Its state lives on
// the main queue. The public operations are virtual so that a test can install a facade of
// its own with setSharedInstanceForTesting().
class NVPropsSDK : public QObject
{
    Q_OBJECT
public:
    static NVPropsSDK *sharedInstance();
    // Test hooks: replace the shared facade (nullptr: the real one; not owned), and bring
    // the real one back to its launch state.
    static void setSharedInstanceForTesting(NVPropsSDK *facade);
    static void resetForTesting();

    NVPropsSDKDelegate *delegate() const { return m_delegate; }
    virtual void setDelegate(NVPropsSDKDelegate *delegate) { m_delegate = delegate; }
    void props_setStartListener(NVPropsSDKDelegate *delegate) { setDelegate(delegate); }

    NVJHTool *tool();
    NVDetectParam &detect();

    // Set-up at launch: stores the device identifier and the platform id that the props
    // request layer sends as headers, sends the report of a crash of the last run and
    // starts catching fatal faults.
    virtual void props_initDatasWithDevicesInfo(const QString &devicesInfo, const QString &PlatformId);
    // From any thread; carried over to the main queue.
    virtual void props_roleUpdateWithRoleModel(const NVJSuperRoleModel &roleModel);
    // Posts "NVPROPSPAYSUCCESSNotification"; open windows reload their menu.
    virtual void postOrderNotification();
    virtual void props_logout();
    // Open the gift ("1"), mall ("2") and super-discount ("3") windows; refused while a
    // window of that group is open or opening.
    virtual void props_openPropsShop();
    virtual void props_openResourceStore();
    virtual void props_openSuperDiscount();

    void getShowMenuDatasWithType(const QString &group);
    // Cancels every countdown.
    void removeTimeKey();
    // Dismisses every open props window.
    void removeNvSubviews();
    // Sends a fault report: category is the fault's category code (crashType is it plus
    // 200). Nothing is sent before the first role report.
    void handleCrashException(const QString &crashLog, qint64 category, const QJsonObject &extraInfo = {});

    QString devicesInfo() const;
    QString platformId() const;
    NVJSuperRoleModel roleModel() const;
    bool isStartTimer() const { return m_isStartTimer; }
    // The group's window is open or its boot request is on its way.
    bool isOpenOrOpening(const QString &group) const;

protected:
    NVPropsSDK();
    ~NVPropsSDK() override;

private:
    struct GroupState {
        bool opening = false;
        bool open = false;
    };

    void openGroup(const QString &group);
    void menuGroupReply(const QString &group, const QList<struct NVJHMenuItem> &list);
    void setRole(const NVJSuperRoleModel &role);
    void sendPendingCrashReport();
    NVJSuperRoleModel crashRole() const;

    NVPropsSDKDelegate *m_delegate = nullptr;
    mutable QMutex m_lock;
    QString m_devicesInfo;
    QString m_platformId;
    NVJSuperRoleModel m_roleModel;
    NVJSuperRoleModel m_crashRole; // the last role reported, kept across logout
    bool m_isStartTimer = false;
    QHash<QString, GroupState> m_groups;
    std::unique_ptr<NVJHTool> m_tool;
    std::unique_ptr<NVDetectParam> m_detect;
};
