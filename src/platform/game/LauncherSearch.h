#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TLauncherCommand;

// Finding and starting the game's launcher "Battle.net.exe".
//
// On this desktop the game runs in a Wine prefix, so the drive roots searched are the drive_c
// folders of the Wine prefixes found for the user, in this order: $WINEPREFIX, ~/.wine, the
// Lutris prefixes (~/Games/*, ~/.local/share/lutris/prefixes/*), the Bottles bottles
// (~/.local/share/bottles/bottles/*, and those of the Bottles Flatpak), each folder list sorted
// by name, then Steam's Proton prefixes (see TSteamLibraries). In every drive_c, "Program
// Files\Battle.net\Battle.net.exe" comes before "Program Files (x86)\Battle.net\Battle.net.exe". A prefix is a folder
// holding "drive_c"; one reached twice (a link, $WINEPREFIX naming ~/.wine) is searched once.
class TLauncherSearch
{
public:
    TLauncherSearch() = delete;

    static constexpr const char* LauncherFileName = "Battle.net.exe";

    // The Wine prefixes, in search order.
    static QStringList WinePrefixes();
    // Every path that is looked at, in search order (existing or not).
    static QStringList Candidates();
    // The first candidate that is an existing file, or empty. It looks through folders that may
    // be slow to answer (a Steam library on a network share): a window runs it off its thread.
    static QString Find();

    // The Wine prefix a Windows program lies in: the folder above the nearest "drive_c" on its
    // path, or empty when it lies in none.
    static QString PrefixOf(const QString& programPath);

    // Starts the launcher without waiting for it, the way the manager of its prefix starts it
    // (see TLauncherCommand), its own folder as the working folder. The path goes to the
    // program as one argument, never through a shell. False when the file does not exist, is no
    // .exe, nothing can start it or the process could not be started.
    static bool Start(const QString& programPath);
    // The command Start() runs for a launcher.
    static TLauncherCommand Command(const QString& programPath);

    // What the launch button decides, given the stored settings and the user's answers.
    struct TDecision {
        QString start; // the launcher to start; empty: nothing is started
        QString store; // the path to store as the game path (first run then false);
                       // empty: the settings stay as they are
    };

    // The member's part of the decision: asked whether to pick the file by hand, and the file
    // picked (empty when the dialog was cancelled).
    struct TAsk {
        std::function<bool()> confirmManualPick;
        std::function<QString()> pickFile;
    };

    // The launch decision: with firstRun set, the stored path as it is. Otherwise the search
    // runs; a launcher found there is taken and stored. When nothing is found, a stored path
    // that still names a file is taken (so a launcher picked by hand once is not asked for
    // again); else the member is asked and may pick the file, which is then stored.
    static TDecision Decide(const QString& gamePath, bool firstRun, const TAsk& ask);
    // The same after the search, given what Find() returned.
    static TDecision AfterSearch(const QString& gamePath, const QString& found, const TAsk& ask);

    static bool IsExistingFile(const QString& path);
};
