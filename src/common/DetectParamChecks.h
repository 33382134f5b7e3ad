#pragma once

#include "NVJFunPayModel.h"
#include "NVJSuperRoleModel.h"

class StatusToast;

// Completeness checks and defaults of role and order records. A failed check names only
// the first blank field, in the status toast of the layer that owns the instance.
class DetectParamChecks
{
public:
    // True when a required role field is blank, after showing its message.
    bool nv_detectContainsEmptyString(const NVJSuperRoleModel &role) const;
    // Fills the role defaults into role and answers it.
    NVJSuperRoleModel &nv_handleRoleParam(NVJSuperRoleModel &role) const;
    // True when a required order field is blank, after showing its message.
    bool nv_detectPayContainsEmptyString(const NVJFunPayModel &order) const;
    // Fills the order default into order and answers it; the role is not read.
    NVJFunPayModel &nv_handlePayParam(NVJFunPayModel &order, const NVJSuperRoleModel &roleInfo) const;

protected:
    explicit DetectParamChecks(StatusToast &toast)
        : m_toast(toast)
    {
    }

private:
    StatusToast &m_toast;
};
