#pragma once

#include <QStringList>

class QWidget;
namespace TestSupport {
class ManualClockScope;
}

namespace ChannelScreens {

// The texts of the channel toasts shown over view, oldest first.
QStringList toasts(QWidget *view);
// Lets presentations, pushes, animations and their completions run out.
void settle(TestSupport::ManualClockScope &time);

} // namespace ChannelScreens
