#pragma once

#include <QLoggingCategory>

// Where warnings and errors go: standard error through Qt's logging, one category per layer, so
// that the desktop's journal shows them and QT_LOGGING_RULES (for example
// "mirvahs.*.debug=true") turns the debug output on. Never log a password, a signature or a
// login URL.
Q_DECLARE_LOGGING_CATEGORY(lcCore)
Q_DECLARE_LOGGING_CATEGORY(lcNet)
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
Q_DECLARE_LOGGING_CATEGORY(lcUi)
Q_DECLARE_LOGGING_CATEGORY(lcApp)
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)
