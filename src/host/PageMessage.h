#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

// One "eventComplete" message of the game page: a JSON object text with an action and a
// data object, and the two messages the core takes from it.
class PageMessage
{
public:
    // Longer bodies are dropped unread.
    static constexpr int MaxLength = 1024 * 1024;

    // The message of a body, or nothing when the body is too long, not JSON or not an object.
    static std::optional<PageMessage> parse(const QString &body);

    // The "%@" text of the action ("(null)" when missing).
    QString action() const { return m_action; }
    // The "%@" text of a data member: "(null)" when it is missing or data is not an object.
    QString field(const char *key) const;

    // The pretty JSON order of a "pay" message, with the signed-in user id.
    QString orderMessage(const QString &super_user_id) const;
    // The pretty JSON role of an "uploadGameRoleInfo" message with its defaults, or nothing
    // when role_id, service_id, service_name or role_name is empty or "(null)".
    std::optional<QString> roleMessage(const QString &super_user_id) const;

private:
    QString m_action;
    QJsonValue m_data;
};
