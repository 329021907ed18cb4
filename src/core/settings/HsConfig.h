#pragma once

#include "ConfigManager.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <type_traits>

// The application settings. The field order is the file's order; the three section fields
// only mark where the next keys go.
struct THSConfigVar {
    qint32 HS_EXITTIP_SECTION = 0;
    bool HS_MiniTray = false;
    bool HS_RememberMe = false;
    qint32 HS_CONFIG_SECTION = 0;
    QString HS_GamePath;
    bool HS_FirstRun = false;
    bool HS_TopMost = false;
    bool HS_AutoHide = false;
    bool HS_AutoStart = false;
    QDateTime HS_SlideUpdate = TConfigManager::ZeroDateTime();
    bool HS_NotFirstTips = false;
    quint32 HS_HotKey = 0;
    bool HS_HotKeyTips = false;
    qint32 HS_UPDATE_SECTION = 0;
    bool HS_AutoInstallUpdate = false;
    qint32 HS_MATCH_SECTION = 0;
    bool HS_MatchTrack = false;               // follow games from the game's own logs
    bool HS_MatchConsented = false;           // the player agreed to log.config being written
    bool HS_MatchShowPage = false;            // show the match page when a game starts
    QString HS_MatchGameFolder;               // the game folder chosen by hand; empty: found by itself
    bool HS_MatchOverlay = false;             // the match shown over the game's window
    bool HS_MatchOverlayHideDeck = false;     // ... without the player's deck
    bool HS_MatchOverlayHideOpponent = false; // ... without the opponent's side
    qint32 HS_MatchOverlayOpacity = -1;       // percent; out of range: TMatchOverlayOptions' default
    qint32 HS_MatchOverlayScale = -1;         // percent of the game window's scale; likewise
};

// "mirvahs.ini" in the program directory, and the one owner of the settings: read at start,
// changed only through Set, which says so by 'changed' and writes the file soon after (one
// atomic write for a burst of changes, within SaveDelayMs), so a crash or a kill loses none of
// the session's choices; written once more at shutdown.
class THsConfig : public QObject, public TConfigManager
{
    Q_OBJECT

public:
    static constexpr int SaveDelayMs = 1000;

    // The settings kept in the file (TAppPaths::ConfigFile of the program).
    explicit THsConfig(const QString& fileName, QObject* parent = nullptr);

    // Reads every key of an existing file; a missing file keeps the defaults.
    void LoadConfig();
    // Writes every key in one atomic replacement; false when the file could not be written
    // (the previous file is then left whole).
    bool SaveConfig();

    // The settings as they stand; read-only: a change goes through Set.
    const THSConfigVar& Config;

    // Changes one setting: THsConfig::Set(&THSConfigVar::HS_TopMost, true). Nothing happens
    // when the value is the same.
    template <class T> void Set(T THSConfigVar::*field, const std::type_identity_t<T>& value)
    {
        if (FVars.*field == value)
            return;
        FVars.*field = value;
        Changed();
    }
    // Every setting at once (a test starting from the defaults).
    void SetAll(const THSConfigVar& vars)
    {
        FVars = vars;
        Changed();
    }
    // A change not yet on the disk.
    bool SavePending() const;

    static constexpr quint32 DefaultHotKey = 24664; // Ctrl+Shift+X

Q_SIGNALS:
    // A setting changed (the file follows within SaveDelayMs).
    void changed();

private:
    void Changed();

    THSConfigVar FVars;
    QTimer* FSaveTimer;
};
