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
    for (const auto &reset : hooks())
        reset();
}

} // namespace TestHooks
