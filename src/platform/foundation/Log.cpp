#include "Log.h"

// Debug lines are off unless QT_LOGGING_RULES turns them on ("h5host.*.debug=true").
Q_LOGGING_CATEGORY(lcPlatform, "h5host.platform", QtInfoMsg)
Q_LOGGING_CATEGORY(lcCore, "h5host.core", QtInfoMsg)
Q_LOGGING_CATEGORY(lcChannel, "h5host.channel", QtInfoMsg)
Q_LOGGING_CATEGORY(lcProps, "h5host.props", QtInfoMsg)
Q_LOGGING_CATEGORY(lcWeb, "h5host.web", QtInfoMsg)
Q_LOGGING_CATEGORY(lcHost, "h5host.host", QtInfoMsg)
