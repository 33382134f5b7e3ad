// The lenient JSON reader and the record mapper on props menu replies: any bytes parse or
// give nothing; what parses writes back as JSON that parses again; every menu record and
// shop row fills from the object, and a record written out fills the same record again.
#include "FuzzSupport.h"
#include "Json.h"
#include "NVBugTurnTableModel.h"
#include "NVHolidayGiftModel.h"
#include "NVJHPropsModel.h"
#include "NVJHShopCoinModel.h"
#include "NVJHShopGiftModel.h"
#include "NVJHVoucherListModel.h"
#include "NVOnlineTimeModel.h"
#include "NVResourcesPropsModel.h"
#include "NVSuperTurnTableModel.h"
#include "NVTimeLimitGiftModel.h"
#include "NVTotalChargeModel.h"
#include "NVTurnTablePropsModel.h"
#include "Value.h"

#include <QJsonDocument>

namespace {

// Compares two written forms, not the record with the reply, so what the first fill ignores or
// converts is no failure. The cast is to a reference: a record that is not a Model throws
// std::bad_cast and ends the run.
template <typename Model>
void refill(const NVMenuReplyModel &record)
{
    const QJsonObject written = Record::toJson(dynamic_cast<const Model &>(record));
    const QJsonObject again = Record::toJson(Record::from<Model>(written));
    Fuzz::check(again == written, "a written record fills a different record",
                QJsonDocument(written).toJson(QJsonDocument::Compact));
}

// The types here must match what recordForMenu makes for the same id. Of the ids the loop passes,
// 3, 4, 5, 7 and 9 take the default.
void refillMenu(int menuId, const NVMenuReplyModel &record)
{
    switch (menuId) {
    case 2: return refill<NVTimeLimitGiftModel>(record);
    case 6: return refill<NVTotalChargeModel>(record);
    case 8: return refill<NVOnlineTimeModel>(record);
    case 10: return refill<NVHolidayGiftModel>(record);
    case 11: case 14: return refill<NVResourcesPropsModel>(record);
    case 12: return refill<NVTurnTablePropsModel>(record);
    case 13: return refill<NVSuperTurnTableModel>(record);
    case 15: return refill<NVBugTurnTableModel>(record);
    default: return refill<NVJHPropsModel>(record);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto value = Json::parse(Fuzz::bytes(data, size));
    if (!value)
        return 0;
    // Only parsing is checked here, not that the value read back equals the first.
    for (const QByteArray &written : {Json::compact(*value), Json::pretty(*value)})
        Fuzz::check(Json::parse(written).has_value(), "written JSON does not parse", written);
    Value::text(*value);

    // A reply's data, or the object itself.
    const QJsonValue reply = value->toObject().value(QStringLiteral("data"));
    // {"data":{"a":1}} gives {"a":1}, while {"data":[1]} gives the whole object. A top-level array
    // gives an empty object, so the records are also filled from no fields at all.
    const QJsonObject object = reply.isObject() ? reply.toObject() : value->toObject();
    for (int menuId = 2; menuId <= 15; ++menuId) {
        const auto record = NVMenuReplyModel::recordForMenu(QString::number(menuId), object);
        Fuzz::check(record != nullptr, "a menu id without its record");
        refillMenu(menuId, *record);
    }
    // Unlike the object above, any data that is present is used, even null or a number; only a
    // missing key falls back to the whole value, which lets a bare top-level array serve as the
    // rows.
    const QJsonValue rows = reply.isUndefined() ? *value : reply;
    for (const auto &row : Record::listFrom<NVJHShopGiftModel>(rows))
        Fuzz::check(Record::toJson(Record::from<NVJHShopGiftModel>(Record::toJson(row))) == Record::toJson(row),
                    "a written shop row fills a different row");
    // The results are dropped: these two lists are only filled, with no write and refill.
    Record::listFrom<NVJHShopCoinModel>(rows);
    Record::listFrom<NVJHVoucherListModel>(rows);
    return 0;
}
