/*
 * Defines the logging category object that users of lcSandbox link against.
 */
#include "SandboxLog.h"

Q_LOGGING_CATEGORY(lcSandbox, "h5host.sandbox")
