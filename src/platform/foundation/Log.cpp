#include "Log.h"

Q_LOGGING_CATEGORY(lcPlatform, "h5host.platform")
Q_LOGGING_CATEGORY(lcCore, "h5host.core")
Q_LOGGING_CATEGORY(lcChannel, "h5host.channel")
Q_LOGGING_CATEGORY(lcProps, "h5host.props")
Q_LOGGING_CATEGORY(lcWeb, "h5host.web")
Q_LOGGING_CATEGORY(lcHost, "h5host.host")
