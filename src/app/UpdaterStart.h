#pragma once

#include <QtGlobal>

class TAppPaths;
class THsConfig;
class TSiteUrls;

// The updater's start: a separate program that checks the download host, installs or asks, and
// at the end sends its quit message to the window it was given.
class TUpdaterStart
{
public:
    // replyWindow: the native window the updater sends its quit message to (one that is never
    // made anew while the program runs).
    TUpdaterStart(const THsConfig& config, const TAppPaths& paths, const TSiteUrls& urls, quint64 replyWindow);

    // The check at start-up, its window hidden; installed without asking when the settings say so.
    void StartCheck() const;
    // The tray's "更新": the updater's window shown, asking whatever the automatic setting says.
    void StartAsking() const;

private:
    const THsConfig& FConfig;
    const TAppPaths& FPaths;
    const TSiteUrls& FUrls;
    quint64 FReplyWindow;
};
