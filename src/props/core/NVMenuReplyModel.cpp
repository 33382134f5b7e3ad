/*
 * Turns the data of a menu reply into the record class that fits its menu id. The id picks the
 * class, one template creates and fills it, and the caller holds it by the shared base until
 * menuRecord casts it back.
 */
#include "NVMenuReplyModel.h"

#include "NVBugTurnTableModel.h"
#include "NVHolidayGiftModel.h"
#include "NVJHPropsModel.h"
#include "NVOnlineTimeModel.h"
#include "NVResourcesPropsModel.h"
#include "NVSuperTurnTableModel.h"
#include "NVTimeLimitGiftModel.h"
#include "NVTotalChargeModel.h"
#include "NVTurnTablePropsModel.h"
#include "Value.h"

namespace {
template <typename Model>
std::shared_ptr<NVMenuReplyModel> build(const QJsonObject &data)
{
    // Filled while the concrete type is known: the field list belongs to the derived record, not
    // to the returned base.
    auto record = std::make_shared<Model>();
    Record::fill(*record, data);
    return record;
}
} // namespace

std::shared_ptr<NVMenuReplyModel> NVMenuReplyModel::recordForMenu(const QString &menuId, const QJsonObject &data)
{
    switch (Value::integerValue(menuId)) {
    case 2:
        return build<NVTimeLimitGiftModel>(data);
    case 3:
    case 4:
    case 5:
    case 7:
    case 9:
        return build<NVJHPropsModel>(data);
    case 6:
        return build<NVTotalChargeModel>(data);
    case 8:
        return build<NVOnlineTimeModel>(data);
    case 10:
        return build<NVHolidayGiftModel>(data);
    case 11:
    case 14:
        return build<NVResourcesPropsModel>(data);
    case 12:
        return build<NVTurnTablePropsModel>(data);
    case 13:
        return build<NVSuperTurnTableModel>(data);
    case 15:
        return build<NVBugTurnTableModel>(data);
    default:
        // An id such as "1" ends here, so a caller must check for nullptr.
        return nullptr;
    }
}
