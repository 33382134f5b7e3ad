#pragma once

// What the process sets in its own environment so that nothing it starts outlives it and
// nothing it keeps lands outside its bundle's folders.
namespace SessionEnvironment {

// Before the application object: without a session bus (none given, none at the runtime
// folder's "bus"), the D-Bus clients of the process (Qt's, the keyring's, the web engine's)
// would each start one of their own, which then starts the keyring and the accessibility bus,
// and all of them would outlive the process. They are told there is none.
void withoutAutolaunchedBus();

// Before the application object (which opens the display, and the OpenGL driver with it): the
// driver keeps its shader cache in the bundle's cache folder, not in a folder of its own under
// the user's cache; Qt keeps none (its shaders are few, and it would keep them there too).
void keepGraphicsCachesInBundle();

} // namespace SessionEnvironment
