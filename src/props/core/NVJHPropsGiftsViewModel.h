#pragma once

#include "Items.h"
#include "NVJHShopGiftModel.h"
#include "NVJHVoucherListModel.h"
#include "NVJSuperRoleModel.h"
#include "NVMenuReplyModel.h"
#include "NVPropsRequest.h"
#include "NVRedlistData.h"
#include "NVResourcesPropsModel.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <functional>

// The props-service calls of the windows and panes: menu data (kept in mDict), red dots,
// the daily gift, claims, orders and the daily coin shop. Every request ends in exactly
// one of its two blocks, on the main queue: success as listed per call; failure for a
// transport error (the request layer's text), a reply whose code is not "200" (its msg),
// a reply that is not JSON, or a "200" that carries nothing to hand over (fixed texts).
// A code "400" reply to a POST has had its msg shown by the request layer already; the
// exchange and the orders show msg of other codes in the status toast themselves.
class NVJHPropsGiftsViewModel : public QObject
{
    Q_OBJECT
public:
    using FailureBlock = NVPropsRequest::FailureBlock;
    using MenuBlock = std::function<void(const NVMenuTable &mDict)>;
    using DataBlock = std::function<void(const QJsonValue &data)>;
    using DictionaryBlock = std::function<void(const QJsonObject &data)>;
    using ItemsBlock = std::function<void(const QList<Items> &items)>;
    using VoucherListBlock = std::function<void(const QList<NVJHVoucherListModel> &games)>;
    using ShopGiftListBlock = std::function<void(const QList<NVJHShopGiftModel> &rows)>;
    using RedlistBlock = std::function<void(const QList<NVRedlistItem> &list)>;

    explicit NVJHPropsGiftsViewModel(QObject *parent = nullptr);

    // GET "/newmenu/index" with dic as the query ({game_id, server_id, role_id, menu_id});
    // "200" stores the record of dic's menu_id and hands over mDict. A reply to an earlier load
    // of the same menu that comes back after a later one's stores nothing: the table keeps the
    // newer record.
    void loadMenuDataWithDic(const QJsonObject &dic, MenuBlock success, FailureBlock failure);
    // Builds the record of the menu id from a reply's data and stores it under that id
    // (menu ids without a record class store nothing).
    void setEventDataModelWithID(const QString &menuId, const QJsonObject &dic);

    // GET "/shop/index": the recommended games.
    void getShopListWithSuccessBlock(VoucherListBlock success, FailureBlock failure);
    // POST "/shop/coins", "/shop/signin" (shop set): data as it came.
    void getShopCoinsWithUserInfo(const NVJSuperRoleModel &userInfo, DataBlock success, FailureBlock failure);
    void shopSigninWithUserInfo(const NVJSuperRoleModel &userInfo, DataBlock success, FailureBlock failure);
    // POST "/shop/loopgift" (menu "96", good "1", remarks "1"): data as it came.
    void shopLoopgiftWithUserInfo(const NVJSuperRoleModel &userInfo, DataBlock success, FailureBlock failure);
    // POST "/shop/gift" (shop set): the exchange rows.
    void getShopGiftListWithUserInfo(const NVJSuperRoleModel &userInfo, ShopGiftListBlock success,
                                     FailureBlock failure);
    // POST "/shop/exchange" (menu "97", good Good_id, remarks "1"): data as it came.
    void shopExchangeWithUserInfo(const NVJSuperRoleModel &userInfo, const QString &Good_id, DataBlock success,
                                  FailureBlock failure);

    // POST "/getprop/daymenu" (good "1", remarks "1"): the rewards of data's list.
    void dayGiftImageGetByMenuID(const QString &menuId, const NVJSuperRoleModel &InfoModel, ItemsBlock success,
                                 FailureBlock failure);
    // POST base + url with the tier's ID as good id and remarks: data as an object.
    void getpropInfiniteWithMenuID(const QString &menuId, const NVJSuperRoleModel &InfoModel, const RPList &Model,
                                   const QString &url, DictionaryBlock success, FailureBlock failure);
    // POST "/neworder/index" with the tier's ID as good id and remarks: the order.
    void postInfiniteOrderMenuID(const QString &menuId, const RPList &Model, const NVJSuperRoleModel &InfoModel,
                                 DictionaryBlock success, FailureBlock failure);
    // POST base + url: data as an object.
    void getpropWithMenuID(const QString &menuId, const QString &Good_ID, const QString &Remark,
                           const NVJSuperRoleModel &InfoModel, const QString &url, DictionaryBlock success,
                           FailureBlock failure);
    // POST "/neworder/index": the order (order_id, remark, ...).
    void commonChargeWithMenuID(const QString &menuId, const QString &Good_ID, const QString &Remark,
                                const NVJSuperRoleModel &InfoModel, DictionaryBlock success, FailureBlock failure);
    // GET "/boot/redlist" with the role query: the red dots.
    void getBootRedlistStatusWithInfoModel(const NVJSuperRoleModel &InfoModel, RedlistBlock success,
                                           FailureBlock failure);

    // Menu id text -> the last record of that menu.
    NVMenuTable &mDict() { return m_mDict; }
    void setMDict(const NVMenuTable &mDict) { m_mDict = mDict; }

private:
    NVMenuTable m_mDict;
    QHash<QString, quint64> m_menuLoads; // menu id -> loads sent
};
