#pragma once

#include "Items.h"
#include "NVJSuperRoleModel.h"
#include "NVPropsRequest.h"

#include <QJsonObject>
#include <QObject>
#include <functional>

// The turntable calls of the mall panes: draws, the super turntable's centre gift and
// the online-time steps. Signed POSTs; every request ends in exactly one of its blocks,
// on the main queue (failure texts as for NVJHPropsGiftsViewModel). A draw's failure
// text of a code "400" reply has been shown by the request layer already.
class NVEventHandleViewModel : public QObject
{
    Q_OBJECT
public:
    using FailureBlock = NVPropsRequest::FailureBlock;
    using ItemsBlock = std::function<void(const QList<Items> &items)>;
    using ReplyBlock = std::function<void(const QJsonObject &reply)>;

    explicit NVEventHandleViewModel(QObject *parent = nullptr);

    // A draw: POST base + Url (good "1", remarks TurnTime "1" or "5"): the prizes of data's list.
    void getpropWelfareWithMenuID(const QString &menuId, const QString &TurnTime, const NVJSuperRoleModel &InfoModel,
                                  const QString &Url, ItemsBlock success, FailureBlock failure);
    // A draw of the online-time turntable: POST "/getprop/bug" (good "1", remarks "1").
    void getpropBugWelfareWithMenuID(const QString &menuId, const NVJSuperRoleModel &InfoModel, ItemsBlock success,
                                     FailureBlock failure);
    // The centre gift: POST "/getprop/superprop" (menu "13", good "1", remarks MID);
    // "200" shows "领取成功" and hands over the whole reply.
    void getsuperpropWelfareWithMID(const QString &MID, const NVJSuperRoleModel &InfoModel, ReplyBlock success,
                                    FailureBlock failure);
    // An online-time step: POST "/getprop/bugsnum" (menu "15", good ID, remarks "1").
    void getpropBugsnumWithID(const QString &ID, const NVJSuperRoleModel &InfoModel, ReplyBlock success,
                              FailureBlock failure);
};
