#pragma once

#include <QVariant>
#include <functional>

// What a pane reports to its window: a kind and a payload. 0 buy (a map with good_id,
// remarks, money, title), 1 refresh, 7 mall order (the tier record), 8 privilege buy (a map
// from the menu id to the chosen row record), 9 recharge. Kinds 2 to 5 stay inside a pane.
using NVPaneEventBlock = std::function<void(qint64 kind, const QVariant &payload)>;
// A portrait pane's own second-level choice.
using NVPaneSelectBlock = std::function<void(qint64 index)>;
