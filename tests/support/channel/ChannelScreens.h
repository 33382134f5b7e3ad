#pragma once

#include "TestSupport.h"
#include "ViewController.h"

#include <QPointer>
#include <QStringList>
#include <memory>

class QWidget;

namespace ChannelScreens {

// The texts of the channel toasts shown over view, oldest first.
QStringList toasts(QWidget *view);
// Lets presentations, pushes, animations and their completions run out.
void settle(TestSupport::ManualClockScope &time);

// A phone-sized portrait screen whose application window shows a plain root controller,
// the manual clock and "demo001" signed in; afterwards the process state is reset.
class Stage
{
public:
    Stage();
    ~Stage();
    ViewController *root() const { return m_root; }
    TestSupport::ManualClockScope &time() { return *m_time; }
    void settle() { ChannelScreens::settle(*m_time); }

private:
    std::unique_ptr<TestSupport::ManualClockScope> m_time;
    QPointer<ViewController> m_root;
};

} // namespace ChannelScreens
