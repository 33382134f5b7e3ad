#pragma once

#include <QByteArray>
#include <QtGlobal>

// The environment of a bench that runs web pages without a display, set before the application
// object: the offscreen platform unless one is named, the engine without its sandbox or GPU.
inline void prepareOffscreenWebEngine()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
}
