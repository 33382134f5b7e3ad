/*
 * Returns the registered window link, and logs on the first call that finds none.
 */
#include "NVPropsWindowLink.h"

#include "Log.h"

#include <atomic>

NVPropsWindowLink *NVPropsWindowLink::present()
{
    static std::atomic<bool> logged{false};
    // exchange() returns the old value, so a single caller logs even if several arrive together.
    if (!s_shared && !logged.exchange(true))
        qCInfo(lcProps) << "no props windows are registered: windows and pop-ups do not open";
    return s_shared;
}
