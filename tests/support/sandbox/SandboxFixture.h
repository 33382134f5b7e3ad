#pragma once

#include "NVJSuperRoleModel.h"
#include "Sandbox.h"
#include "TJLoginAPI.h"
#include "UrlSession.h"
#include "TestSupport.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

// Requests to the services the [services] settings point at, raw or through the
// application's own channel transports.
class SandboxClient
{
public:
    using Form = QList<QPair<QString, QString>>;
    struct Reply {
        int status = 0;
        QByteArray contentType;
        QByteArray body;
        QJsonObject json() const;
    };

    static QString aggregationBase();
    static QString propsBase();
    static QString channelBase();

    Reply post(const QString &url, const QByteArray &contentType, const QByteArray &body);
    Reply postForm(const QString &url, const Form &form);
    Reply get(const QString &url);
    // The request as given, headers included.
    Reply fetch(const UrlRequest &request);
    // The address of the page's link with this id, as a browser reads it ("" when none).
    static QString link(const QByteArray &page, const QString &id);
    // Opens a payment page and presses one of its buttons ("pay", "cancel", "fail") as a
    // browser would; the page that answers.
    Reply press(const QString &pageUrl, const QString &button);

    // A call through the channel's scrambled transport / plain transport; the decoded reply.
    QJsonObject channel(const QString &path, const QVariantMap &parameters);
    QJsonObject channelPlain(const QString &path, const QVariantMap &parameters);

    // Lists the account's sub-accounts and checks one in as the picker does; its list row
    // (username, sign, login_time).
    QJsonObject checkIn(const QString &account, const QString &subUsername);
    // Registers the checked-in row with the aggregation service; the reply.
    QJsonObject aggregationSignIn(const QJsonObject &row);
    // demo001's first sub-account signed in and its role reported to the aggregation service:
    // the role record as the props SDK holds it.
    NVJSuperRoleModel reportedRole();
    // The menu_info of a props menu as the props service answers it for the role now.
    QJsonObject propsMenuInfo(const NVJSuperRoleModel &role, const QString &menuId);
    // The aggregation service's reply to a props order as the core sends it on (which is how
    // the props service learns it is paid).
    QJsonObject takeOrder(const QJsonObject &propsOrder);
};

// The data folder of the source tree with the lucky gift's pop-up switched off: it comes a
// minute after a role's report, in the middle of any longer road.
SandboxData sandboxDataWithoutLuckyGift();

// A sandbox on free ports of 127.0.0.1, seeded from the data folder of the source tree, on
// the manual clock, with the [services] settings pointing at it; or seeded from data given.
class SandboxFixture : public SandboxClient
{
public:
    SandboxFixture();
    explicit SandboxFixture(SandboxData data);
    ~SandboxFixture();

    Sandbox &sandbox() { return *m_sandbox; }

    TestSupport::ManualClockScope time;

private:
    std::unique_ptr<Sandbox> m_sandbox;
};

// The application's channel calls, run to their answer.
namespace SandboxCalls {

// What the blocks of one channel call received.
template <typename Result>
struct Outcome {
    bool done = false;
    bool succeeded = false;
    Result result;
    QString message;
    QJsonValue code;

    std::function<void(const Result &)> success()
    {
        return [this](const Result &r) {
            done = succeeded = true;
            result = r;
        };
    }
    TJAPICommon::Failed failed()
    {
        return [this](const QString &m) {
            done = true;
            message = m;
        };
    }
    TJAPICommon::FailedWithCode failedWithCode()
    {
        return [this](const QString &m, const QJsonValue &c) {
            done = true;
            message = m;
            code = c;
        };
    }
    bool wait() { return TestSupport::waitFor([this] { return done; }); }
};

inline Outcome<LoginResult> passwordSignIn(const QString &name, const QString &password)
{
    Outcome<LoginResult> outcome;
    TJLoginAPI::LonginWithUsername(name, password, outcome.success(), outcome.failedWithCode());
    outcome.wait();
    return outcome;
}

inline Outcome<LoginResult> phoneSignIn(const QString &phone, const QString &code)
{
    Outcome<LoginResult> outcome;
    TJLoginAPI::doPhoneYzmLoginWithNumber(phone, code, outcome.success(), outcome.failedWithCode());
    outcome.wait();
    return outcome;
}

inline Outcome<TJBaseResponse> requestCode(const QString &phone, const QString &purpose)
{
    Outcome<TJBaseResponse> outcome;
    TJLoginAPI::getSdkCodeWithNumber(phone, QString(), purpose, outcome.success(), outcome.failed());
    outcome.wait();
    return outcome;
}

inline Outcome<rzResult> realName(const QString &name, const QString &number)
{
    Outcome<rzResult> outcome;
    TJLoginAPI::postRealNameToServerWithRealName(name, number, outcome.success(), outcome.failed());
    outcome.wait();
    return outcome;
}

// The status poll for one order: paid or not, nothing when the sandbox did not answer.
std::optional<bool> paymentConfirmed(const QString &orderNumber);

} // namespace SandboxCalls
