#pragma once

#include <QLoggingCategory>

// The sandbox's log: one line a request with its path and outcome. Never a password, code,
// identity number or token, except the demo line that tells the issued verification code.
Q_DECLARE_LOGGING_CATEGORY(lcSandbox)
