/*
 * Sends the draws and gift claims of the turntables and turns their replies into block calls. Each
 * method signs its parameters and passes along a handler for the accepted reply, one built by
 * refuse, and the failure block itself. Draws go through post and read prizes; claims go through
 * postClaim and hand on the reply. The object keeps no state of its own between calls.
 */
#include "NVEventHandleViewModel.h"

#include "KroSafe.h"
#include "NVPropsRequestParams.h"
#include "StatusToast.h"
#include "Value.h"

using namespace NVPropsRequest;

namespace {
// A draw: the prizes of data's list, or a failure when there are none.
ReplyHandler prizes(NVEventHandleViewModel::ItemsBlock success, NVEventHandleViewModel::FailureBlock failure)
{
    // The handler owns its blocks, so it stays usable after the method that built it has returned.
    return [success = std::move(success), failure = std::move(failure)](const QJsonValue &reply) {
        QList<Items> items;
        // Elements that are not objects are skipped, so a list made up only of those counts as
        // having no prizes.
        for (const QJsonObject &row : KroSafe::kro_safeMutableArrayAllKey(reply, QStringLiteral("data.list")))
            items.append(Record::from<Items>(row));
        // An accepted reply without prizes ends as a failure, so success is not called with an
        // empty list.
        if (items.isEmpty())
            fail(failure, QString::fromUtf8(kEmptyText));
        else if (success)
            success(items);
    };
}

// A claim: "领取成功", then the whole reply.
ReplyHandler claimed(NVEventHandleViewModel::ReplyBlock success)
{
    return [success = std::move(success)](const QJsonValue &reply) {
        // The toast appears before the block runs, and also when no block was given.
        StatusToast::props().show(QStringLiteral("领取成功"));
        if (success)
            success(Value::objectOrEmpty(reply));
    };
}
} // namespace

NVEventHandleViewModel::NVEventHandleViewModel(QObject *parent)
    : QObject(parent)
{
}

void NVEventHandleViewModel::getpropWelfareWithMenuID(const QString &menuId, const QString &TurnTime,
                                                      const NVJSuperRoleModel &InfoModel, const QString &Url,
                                                      ItemsBlock success, FailureBlock failure)
{
    // failure is copied, not moved, because three arguments use it and their order of evaluation
    // is not fixed; a move could leave another one empty.
    post(Url, NVPropsRequestParams::signedSet(InfoModel, menuId, QStringLiteral("1"), TurnTime),
         prizes(std::move(success), failure), refuse(failure), failure);
}

void NVEventHandleViewModel::getpropBugWelfareWithMenuID(const QString &menuId, const NVJSuperRoleModel &InfoModel,
                                                         ItemsBlock success, FailureBlock failure)
{
    post(QStringLiteral("/getprop/bug"),
         NVPropsRequestParams::signedSet(InfoModel, menuId, QStringLiteral("1"), QStringLiteral("1")),
         prizes(std::move(success), failure), refuse(failure), failure);
}

void NVEventHandleViewModel::getsuperpropWelfareWithMID(const QString &MID, const NVJSuperRoleModel &InfoModel,
                                                        ReplyBlock success, FailureBlock failure)
{
    // MID travels as the remark, the last argument, with the good fixed at "1". Both are plain
    // strings, so swapping them would still compile.
    postClaim(QStringLiteral("/getprop/superprop"),
              NVPropsRequestParams::signedSet(InfoModel, QStringLiteral("13"), QStringLiteral("1"), MID),
              claimed(std::move(success)), refuse(failure, true), failure);
}

void NVEventHandleViewModel::getpropBugsnumWithID(const QString &ID, const NVJSuperRoleModel &InfoModel,
                                                  ReplyBlock success, FailureBlock failure)
{
    // The other way round from the centre gift: ID is the good and the remark is fixed at "1".
    postClaim(QStringLiteral("/getprop/bugsnum"),
              NVPropsRequestParams::signedSet(InfoModel, QStringLiteral("15"), ID, QStringLiteral("1")),
              claimed(std::move(success)), refuse(failure, true), failure);
}
