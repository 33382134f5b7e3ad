#include "TestHooks.h"

#include <vector>

namespace {
std::vector<std::function<void()>> &hooks()
{
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

namespace TestHooks {

void onReset(std::function<void()> reset)
{
    hooks().push_back(std::move(reset));
}

void resetAll()
{
    // A reset may reach a service made for the first time, which registers its own hook:
    // walk by index so the list may grow meanwhile (the new service is fresh already).
    auto &list = hooks();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::function<void()> reset = list[i];
        reset();
    }
}

} // namespace TestHooks
