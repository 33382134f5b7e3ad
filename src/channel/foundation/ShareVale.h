#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// The channel SDK's session and settings store: identifiers of the game and the channel,
// the signed-in account, the switches of the sign-in window and the floating button.
// Persisted values are read back from user defaults on every read; the password, the
// session token and the session id live in the keychain (one the keychain refuses is kept in
// memory for the rest of the process, never in a file).
class ShareVale
{
public:
    static ShareVale *sharedInstance();
    static void distroyInstance();

    quint64 loginStyle() const;
    void setLoginStyle(quint64 loginStyle);

    // From TJ.plist, kept once found.
    QString appID();
    void setAppID(const QString &appID);
    QString gameID();
    void setGameID(const QString &gameID);
    QString appKey();
    void setAppKey(const QString &appKey);
    // The first entry of the bundle folder TJAppInfo/Channel, else TJ.plist's default.
    QString chanelid();
    void setChanelid(const QString &chanelid);
    QString phoneType();
    void setPhoneType(const QString &phoneType);
    QString version();
    void setVersion(const QString &version);

    QString userName() const;
    void setUserName(const QString &userName);
    // Counts the names set in this process: an answer that clears the name tells by it whether
    // the name is still the one of the session it answers.
    quint64 userNameSerial() const { return m_userNameSerial; }
    QString passWord() const;
    void setPassWord(const QString &passWord);
    QString loginToken() const;
    void setLoginToken(const QString &loginToken);
    QString sid() const;
    void setSid(const QString &sid);

    QString userID() const { return m_userID; }
    void setUserID(const QString &userID) { m_userID = userID; }
    QString productName() const { return m_productName; }
    void setProductName(const QString &productName) { m_productName = productName; }
    QString productDesc() const { return m_productDesc; }
    void setProductDesc(const QString &productDesc) { m_productDesc = productDesc; }

    QString noticeId() const;
    void setNoticeId(const QString &noticeId);
    QString ptbValue() const;
    void setPtbValue(const QString &ptbValue);
    QString subUserName() const;
    void setSubUserName(const QString &subUserName);
    // Kept as received, text or number.
    QVariant isRz() const;
    void setIsRz(const QVariant &isRz);

    qint64 suHomeCount() const;
    void setSuHomeCount(qint64 count);
    qint64 suGiftCount() const;
    void setSuGiftCount(qint64 count);
    qint64 suCouponCount() const;
    void setSuCouponCount(qint64 count);

    bool isHideSuspend() const { return m_isHideSuspend; }
    void setIsHideSuspend(bool hide) { m_isHideSuspend = hide; }
    bool isNotAutoLogin() const;
    void setIsNotAutoLogin(bool notAutoLogin);
    QString iosWapBoxUrl() const { return m_iosWapBoxUrl; }
    void setIosWapBoxUrl(const QString &url) { m_iosWapBoxUrl = url; }

    // The dictionary of TJ.plist, or nothing when it is missing or unreadable.
    static std::optional<QVariantMap> getTJPlist();

    // The keychain service under which the channel's secrets are kept.
    static QString keychainService();

private:
    ShareVale() = default;
    QString bundleValue(QString &kept, const char *key);

    QString m_appID;
    QString m_gameID;
    QString m_appKey;
    QString m_chanelid;
    QString m_phoneType;
    QString m_version;
    QString m_userID;
    QString m_productName;
    QString m_productDesc;
    QString m_iosWapBoxUrl;
    bool m_isHideSuspend = false;
    quint64 m_userNameSerial = 0;
};
