#include "GallerySandbox.h"

#include "Sandbox.h"
#include "Settings.h"

#include <memory>

namespace Gallery {

Sandbox *sandbox()
{
    static std::unique_ptr<Sandbox> running;
    if (!running) {
        QString error;
        auto data = SandboxData::load(SandboxData::defaultFolder(), &error);
        if (!data)
            return nullptr;
        running = std::make_unique<Sandbox>(std::move(*data));
        if (!running->start({}, &error)) {
            running.reset();
            return nullptr;
        }
    }
    // Scenes start from reset settings: point them at the sandbox each time.
    Settings::setOverride("services", "aggregation_base", running->aggregationBase());
    Settings::setOverride("services", "props_base", running->propsBase());
    Settings::setOverride("services", "channel_base", running->channelBase());
    return running.get();
}

} // namespace Gallery
