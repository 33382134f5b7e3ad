#pragma once

#include <functional>

// Process-wide singletons register how to return to a clean state; the test runner
// calls resetAll() between test classes. Never a second live instance.
namespace TestHooks {

void onReset(std::function<void()> reset);
void resetAll();

} // namespace TestHooks
