#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>

// Props-service requests through the props request layer, and the reading of their
// reply envelope {code, msg, data}. Every request ends in exactly one of its two
// callbacks: answered for code "200", refused for any other reply (one that is not JSON
// included), the failure block for a transport error.
namespace NVPropsRequest {

using FailureBlock = std::function<void(const QString &message)>;
using ReplyHandler = std::function<void(const QJsonValue &reply)>;

// For a reply that is not JSON, or a failure without a text of its own.
inline const char *const kFailedText = "服务器繁忙，请稍后再试！";
// For a "200" reply that carries nothing to hand over (an empty reward list).
inline const char *const kEmptyText = "暂无可领取的奖励";

// path is appended to the props service base address.
void post(const QString &path, const QJsonObject &params, ReplyHandler answered, ReplyHandler refused,
          FailureBlock failure);
void get(const QString &path, const QJsonObject &query, ReplyHandler answered, ReplyHandler refused,
         FailureBlock failure);
// A claim of something the service hands out once: posted as post() does, unless the same
// claim (path and fields, the random and the sign aside) is still on its way. The panes guard
// their own taps, but a pane drawn again at a new scale, or in a window opened since, does not
// know of a claim its predecessor sent; a second one while the first may still go through
// ends in failure with the fixed text, and nothing is sent.
void postClaim(const QString &path, const QJsonObject &params, ReplyHandler answered, ReplyHandler refused,
               FailureBlock failure);

// code, as its "%@" text, is "200".
bool isSuccess(const QJsonValue &reply);
// msg as its "%@" text, or the fixed text when it is blank or the reply is not JSON.
QString message(const QJsonValue &reply);
// Shows msg in the props status toast, unless the request layer shows it itself (a code
// "400" POST reply).
void showMessage(const QJsonValue &reply);

// Calls failure (when given) with text, or the fixed text when text is blank.
void fail(const FailureBlock &failure, const QString &text);
// The refused handler that hands msg to failure; with show, msg is first shown.
ReplyHandler refuse(FailureBlock failure, bool show = false);

} // namespace NVPropsRequest
