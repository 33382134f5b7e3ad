/*
 * Turns the actions of windows and panes into requests to the props service, and the replies into
 * typed data for the caller's blocks. The request functions come from the NVPropsRequest namespace
 * and take a path, a body or query, and three handlers: reply, refusal and transport error. Menu
 * replies also go into the view model's table, where a load number per menu decides which one may
 * be stored. The other calls keep nothing and do not capture the view model, so their blocks can
 * run after it is gone and must guard what they use.
 */
#include "NVJHPropsGiftsViewModel.h"

#include "KroSafe.h"
#include "NVPropsRequestParams.h"

#include <QPointer>

using namespace NVPropsRequest;

namespace {
// Reads data as an object, for replies whose fields are looked up by name; dataValue() leaves the
// JSON type as it came, so lists and plain values get through.
QJsonObject dataObject(const QJsonValue &reply)
{
    return KroSafe::kro_safeDictionaryForKeyPath(reply, QStringLiteral("data"));
}

QJsonValue dataValue(const QJsonValue &reply)
{
    return KroSafe::kro_valueForKeyPath(reply, QStringLiteral("data"));
}

// One record per dictionary of the array at path, in order.
template <typename Model>
QList<Model> recordsAt(const QJsonValue &reply, const QString &path)
{
    // A path without rows gives an empty list; whether that is an error is left to the caller, and
    // the daily gift treats it as one.
    QList<Model> records;
    for (const QJsonObject &row : KroSafe::kro_safeMutableArrayAllKey(reply, path))
        records.append(Record::from<Model>(row));
    return records;
}

// The block moves into the returned handler, which outlives this call. The check inside is needed
// because calling an empty std::function throws.
ReplyHandler handData(NVJHPropsGiftsViewModel::DataBlock success)
{
    return [success = std::move(success)](const QJsonValue &reply) {
        if (success)
            success(dataValue(reply));
    };
}

ReplyHandler handDictionary(NVJHPropsGiftsViewModel::DictionaryBlock success)
{
    return [success = std::move(success)](const QJsonValue &reply) {
        if (success)
            success(dataObject(reply));
    };
}
} // namespace

NVJHPropsGiftsViewModel::NVJHPropsGiftsViewModel(QObject *parent)
    : QObject(parent)
{
}

void NVJHPropsGiftsViewModel::loadMenuDataWithDic(const QJsonObject &dic, MenuBlock success, FailureBlock failure)
{
    const QString menuId = KroSafe::kro_safeStringForKeyPath(dic, QStringLiteral("menu_id"));
    QPointer<NVJHPropsGiftsViewModel> self(this);
    // Numbered before sending. With loads 1 and 2 sent for one menu, the counter stands at 2, so
    // reply 1 stores nothing whichever comes first, while reply 2 is kept. Other menus count on
    // their own.
    const quint64 load = ++m_menuLoads[menuId];
    get(QStringLiteral("/newmenu/index"), dic,
        [self, menuId, load, success](const QJsonValue &reply) {
            // A reply after the view model is gone stores nothing and hands over no table.
            if (self && self->m_menuLoads.value(menuId) == load)
                self->setEventDataModelWithID(menuId, dataObject(reply));
            // Runs for an outdated reply too, and then hands over the table as it stands.
            if (success)
                success(self ? self->mDict() : NVMenuTable());
        },
        refuse(failure), failure);
}

void NVJHPropsGiftsViewModel::setEventDataModelWithID(const QString &menuId, const QJsonObject &dic)
{
    // A null record leaves the menu's earlier entry in place instead of overwriting it with
    // nothing.
    if (auto record = NVMenuReplyModel::recordForMenu(menuId, dic))
        m_mDict.insert(menuId, std::move(record));
}

void NVJHPropsGiftsViewModel::getShopListWithSuccessBlock(VoucherListBlock success, FailureBlock failure)
{
    get(QStringLiteral("/shop/index"), QJsonObject(),
        [success](const QJsonValue &reply) {
            if (success)
                success(recordsAt<NVJHVoucherListModel>(reply, QStringLiteral("data")));
        },
        refuse(failure), failure);
}

void NVJHPropsGiftsViewModel::getShopCoinsWithUserInfo(const NVJSuperRoleModel &userInfo, DataBlock success,
                                                       FailureBlock failure)
{
    post(QStringLiteral("/shop/coins"), NVPropsRequestParams::shopSet(userInfo), handData(std::move(success)),
         refuse(failure), failure);
}

void NVJHPropsGiftsViewModel::shopSigninWithUserInfo(const NVJSuperRoleModel &userInfo, DataBlock success,
                                                     FailureBlock failure)
{
    postClaim(QStringLiteral("/shop/signin"), NVPropsRequestParams::shopSet(userInfo),
              handData(std::move(success)), refuse(failure), failure);
}

void NVJHPropsGiftsViewModel::shopLoopgiftWithUserInfo(const NVJSuperRoleModel &userInfo, DataBlock success,
                                                       FailureBlock failure)
{
    // Menu, good and remark are fixed here, so the role is the one thing that differs between
    // calls.
    postClaim(QStringLiteral("/shop/loopgift"),
              NVPropsRequestParams::signedSet(userInfo, QStringLiteral("96"), QStringLiteral("1"), QStringLiteral("1")),
              handData(std::move(success)), refuse(failure), failure);
}

void NVJHPropsGiftsViewModel::getShopGiftListWithUserInfo(const NVJSuperRoleModel &userInfo,
                                                          ShopGiftListBlock success, FailureBlock failure)
{
    post(QStringLiteral("/shop/gift"), NVPropsRequestParams::shopSet(userInfo),
         [success](const QJsonValue &reply) {
             if (success)
                 success(recordsAt<NVJHShopGiftModel>(reply, QStringLiteral("data")));
         },
         refuse(failure), failure);
}

void NVJHPropsGiftsViewModel::shopExchangeWithUserInfo(const NVJSuperRoleModel &userInfo, const QString &Good_id,
                                                       DataBlock success, FailureBlock failure)
{
    // The true makes refuse() show the service's msg in the status toast as well, as in
    // commonChargeWithMenuID(), so a caller should not toast it again in failure.
    post(QStringLiteral("/shop/exchange"),
         NVPropsRequestParams::signedSet(userInfo, QStringLiteral("97"), Good_id, QStringLiteral("1")),
         handData(std::move(success)), refuse(failure, true), failure);
}

void NVJHPropsGiftsViewModel::dayGiftImageGetByMenuID(const QString &menuId, const NVJSuperRoleModel &InfoModel,
                                                      ItemsBlock success, FailureBlock failure)
{
    postClaim(QStringLiteral("/getprop/daymenu"),
              NVPropsRequestParams::signedSet(InfoModel, menuId, QStringLiteral("1"), QStringLiteral("1")),
              [success, failure](const QJsonValue &reply) {
                  const QList<Items> items = recordsAt<Items>(reply, QStringLiteral("data.list"));
                  // An empty list is a failure, so success can rely on at least one item.
                  if (items.isEmpty())
                      fail(failure, QString::fromUtf8(kEmptyText));
                  else if (success)
                      success(items);
              },
              refuse(failure), failure);
}

void NVJHPropsGiftsViewModel::getpropInfiniteWithMenuID(const QString &menuId, const NVJSuperRoleModel &InfoModel,
                                                        const RPList &Model, const QString &url,
                                                        DictionaryBlock success, FailureBlock failure)
{
    // The tier's ID fills both the good id and the remark: a tier with ID "5" sends "5" twice. The
    // path comes from the caller.
    postClaim(url, NVPropsRequestParams::signedSet(InfoModel, menuId, Model.ID, Model.ID),
              handDictionary(std::move(success)), refuse(failure), failure);
}

void NVJHPropsGiftsViewModel::postInfiniteOrderMenuID(const QString &menuId, const RPList &Model,
                                                      const NVJSuperRoleModel &InfoModel, DictionaryBlock success,
                                                      FailureBlock failure)
{
    // Orders go to the same path as in commonChargeWithMenuID(), here with the tier's ID as good
    // and remark, so a change to the order body concerns both methods.
    post(QStringLiteral("/neworder/index"), NVPropsRequestParams::signedSet(InfoModel, menuId, Model.ID, Model.ID),
         handDictionary(std::move(success)), refuse(failure), failure);
}

void NVJHPropsGiftsViewModel::getpropWithMenuID(const QString &menuId, const QString &Good_ID, const QString &Remark,
                                                const NVJSuperRoleModel &InfoModel, const QString &url,
                                                DictionaryBlock success, FailureBlock failure)
{
    // Menu, good and remark are plain strings in a fixed order; swapping two of them still
    // compiles and sends a wrong claim.
    postClaim(url, NVPropsRequestParams::signedSet(InfoModel, menuId, Good_ID, Remark),
              handDictionary(std::move(success)), refuse(failure), failure);
}

void NVJHPropsGiftsViewModel::commonChargeWithMenuID(const QString &menuId, const QString &Good_ID,
                                                     const QString &Remark, const NVJSuperRoleModel &InfoModel,
                                                     DictionaryBlock success, FailureBlock failure)
{
    post(QStringLiteral("/neworder/index"), NVPropsRequestParams::signedSet(InfoModel, menuId, Good_ID, Remark),
         handDictionary(std::move(success)), refuse(failure, true), failure);
}

void NVJHPropsGiftsViewModel::getBootRedlistStatusWithInfoModel(const NVJSuperRoleModel &InfoModel,
                                                                RedlistBlock success, FailureBlock failure)
{
    get(QStringLiteral("/boot/redlist"), NVPropsRequestParams::roleQuery(InfoModel),
        [success](const QJsonValue &reply) {
            // The record is read from the whole reply, not from its data, because NVRedlistData
            // has its own data member holding the list.
            if (success)
                success(Record::from<NVRedlistData>(reply).data.list);
        },
        refuse(failure), failure);
}
