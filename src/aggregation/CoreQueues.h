#pragma once

#include "Dispatch.h"

// The hop the core and the channel adapter make before a delegate call: to a global
// queue, then to the main queue, so the call never runs inside the caller's own call.
namespace CoreQueues {

inline void globalThenMain(Dispatch::Block block)
{
    Dispatch::globalAsync([block = std::move(block)]() mutable { Dispatch::mainAsync(std::move(block)); });
}

} // namespace CoreQueues
