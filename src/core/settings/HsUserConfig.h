#pragma once

#include "ConfigManager.h"

// "Config.ini" of one account directory, section "Config"; each write reaches the disk at once.
// An empty directory (no user id) reads nothing and writes nothing.
class THsUserConfig : public TConfigManager
{
public:
    explicit THsUserConfig(const QString& accountDir);

    // Several keys written as one replacement of the file, so that an interruption leaves
    // either the old record or the new one, never a mix.
    using TConfigManager::BeginBatch;
    using TConfigManager::EndBatch;
};
