#include "LogCategories.h"

// Debug output is off unless QT_LOGGING_RULES turns it on; warnings and errors always show.
Q_LOGGING_CATEGORY(lcCore, "mirvahs.core", QtInfoMsg)
Q_LOGGING_CATEGORY(lcNet, "mirvahs.net", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlatform, "mirvahs.platform", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUi, "mirvahs.ui", QtInfoMsg)
Q_LOGGING_CATEGORY(lcApp, "mirvahs.app", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUpdate, "mirvahs.update", QtInfoMsg)
