/*
 * Checks role and order records for blank required fields and fills in defaults. Both checks pass
 * a list of field addresses and messages to one helper, which reports the first blank one and
 * stops. The checks read their record without changing it, while the two handlers edit the
 * caller's record in place and return the same reference.
 */
#include "DetectParamChecks.h"

#include "StatusToast.h"
#include "Value.h"

#include <initializer_list>
#include <utility>

namespace {

using Field = std::pair<const QString *, const char *>;

// Shows the message of the first blank field; true when there was one.
bool firstBlank(StatusToast &toast, std::initializer_list<Field> fields)
{
    for (const Field &field : fields) {
        if (Value::isBlank(*field.first)) {
            toast.show(QString::fromUtf8(field.second));
            return true;
        }
    }
    return false;
}

bool blankOrZero(const QString &text)
{
    return Value::isBlank(text) || Value::integerValue(text) == 0;
}

} // namespace

bool DetectParamChecks::nv_detectContainsEmptyString(const NVJSuperRoleModel &role) const
{
    // List order decides which message wins: with both super_user_id and role_name blank, only the
    // login message of the first row appears.
    return firstBlank(m_toast, {
        {&role.super_user_id, "未检测到您的登录信息"},
        {&role.service_id, "区服ID为空"},
        {&role.service_name, "区服名称为空"},
        {&role.role_name, "角色名为空"},
        {&role.role_level, "角色等级为空"},
        {&role.game_id, "填入的游戏ID有误"},
        {&role.role_id, "角色ID为空"},
        {&role.platform_id, "未检测到您的初始化信息"},
    });
}

NVJSuperRoleModel &DetectParamChecks::nv_handleRoleParam(NVJSuperRoleModel &role) const
{
    // Only a blank power value is replaced, so "0" stays "0", whereas experience and money below
    // also turn a zero into "1".
    if (Value::isBlank(role.power_value))
        role.power_value = QStringLiteral("1");
    if (blankOrZero(role.experience))
        role.experience = QStringLiteral("1");
    // Texts such as "NULL" or white space also count as blank and become a plain empty text.
    if (Value::isBlank(role.describe))
        role.describe = QLatin1String("");
    if (blankOrZero(role.money))
        role.money = QStringLiteral("1");
    return role;
}

bool DetectParamChecks::nv_detectPayContainsEmptyString(const NVJFunPayModel &order) const
{
    return firstBlank(m_toast, {
        {&order.role_id, "role_id为空"},
        {&order.superrole_id, "未检测到您的角色信息"},
        {&order.super_user_id, "未检测到您的登录信息"},
        {&order.good_id, "商品ID为空"},
        {&order.good_name, "商品名称为空"},
        {&order.platform_id, "未检测到您的初始化信息"},
        {&order.game_order_sn, "订单号为空"},
        {&order.money, "支付金额为空"},
        {&order.service_id, "区服id为空"},
        {&order.service_name, "区服名称为空"},
        {&order.role_name, "角色名为空"},
    });
}

NVJFunPayModel &DetectParamChecks::nv_handlePayParam(NVJFunPayModel &order, const NVJSuperRoleModel &) const
{
    if (Value::isBlank(order.remark))
        order.remark = QLatin1String("");
    return order;
}
