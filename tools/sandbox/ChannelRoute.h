#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>

class SandboxFields;

// Where a channel reply puts its status (1 is success) and its text; the calls differ:
// {"z", "x"} for the sign-ins, {"a", "b"} for the code request, {"code", "msg"} for the
// notice and the sub-account list...
struct ChannelShape {
    const char *status;
    const char *message;

    QJsonObject refuse(const QString &text, int status = 0) const;
    // Status 1 and text, then the members of more.
    QJsonObject accept(const QString &text, const QJsonObject &more = {}) const;
};

// One call of the channel server: its path under the base address, how its body travels
// (the channel codec, or a plain form post answered with JSON), its reply shape, the
// field that names the game (empty: none), and the call itself (most answer an object, a few
// a bare array).
struct ChannelRoute {
    QString path;
    bool scrambled = true;
    ChannelShape shape;
    QString gameKey;
    std::function<QJsonValue(const SandboxFields &)> call;
};

// The call of a member function of a group of calls, for a route.
template <typename Calls>
std::function<QJsonObject(const SandboxFields &)> channelCall(Calls *calls,
                                                              QJsonObject (Calls::*call)(const SandboxFields &))
{
    return [calls, call](const SandboxFields &fields) { return (calls->*call)(fields); };
}
