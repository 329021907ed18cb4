#pragma once

#include <QString>
#include <QStringList>

// Where the program keeps its files, decided once at start.
//
// Portable: the program folder is writable by the user (a folder below /usr/ never counts: the
// package manager owns it, even when root runs the program) or holds a file named "portable".
// Settings, accounts and caches live beside the program, and the updater replaces it in place.
// Installed: the folder belongs to the system. Settings go to $XDG_CONFIG_HOME/mirvahs/, the
// accounts and caches to $XDG_DATA_HOME/mirvahs/, and updates come from the package manager.
// Temporary files go to the user's runtime folder ($XDG_RUNTIME_DIR, or the cache folder when
// that is unset or not the user's own): "mirvatemp/" when portable, "mirvahs/" when installed.
// The two are never mixed: every path of a process comes from one value, decided once by the
// program's entry (ForProcess) and handed to whatever reads or writes files.
class TAppPaths
{
public:
    // What the decision looks at; FromSystem() reads it from the running process.
    struct TInputs {
        QString programDir;
        bool programDirWritable = false;
        bool portableMarker = false;
        QString home;
        QString xdgConfigHome; // as set in the environment (may be empty or relative)
        QString xdgDataHome;
        QString xdgRuntimeDir;
        QString xdgCacheHome;
        bool runtimeDirPrivate = false; // $XDG_RUNTIME_DIR is a folder of this user's alone
        uint userId = 0;
    };

    static TInputs FromSystem(const QString& programDir);
    static TAppPaths Decide(const TInputs& inputs);
    // A portable layout around a folder (the tests' and tools' own folder).
    static TAppPaths Portable(const QString& programDir);

    // The layout of the running process: decided from the executable's folder.
    static TAppPaths ForProcess();

    bool IsInstalled() const { return FInstalled; }
    // Every folder ends with a separator.
    QString ProgramDir() const { return FProgramDir; }
    QString ConfigDir() const { return FConfigDir; }
    QString ConfigFile() const { return FConfigDir + QStringLiteral("mirvahs.ini"); }
    // The folder that holds "Data" and "User".
    QString DataRoot() const { return FDataRoot; }
    QString TempDir() const { return FTempDir; }
    // Where "deploy.ini" is looked for, in order; DeployFile() is the first that exists.
    QStringList DeployCandidates() const { return FDeployCandidates; }
    QString DeployFile() const;
    // The program's own file (the autostart entry and the desktop shortcut start it).
    QString ProgramFile() const { return FProgramFile; }
    void SetProgramFile(const QString& file) { FProgramFile = file; }

    // The member's and the caches' folders (no separator at the end unless said). Force* makes
    // the folder (the member's alone, mode 0700) and says whether it is there.
    QString DataDir() const;
    QString CardImageFile(int cardId) const;
    bool CardImageExists(int cardId) const;
    bool ForceCardDir() const;
    QString PfDir() const;
    bool ForcePfDir() const;
    // The kept card table's folder (with a separator).
    QString CardTableDir() const;
    // The deck builder's decks (with a separator).
    QString DeckDir() const;
    // The match history's SQLite file, in the data folder; ForceHistoryDir makes that folder.
    QString HistoryFile() const;
    bool ForceHistoryDir() const;
    QString SlideDir() const; // with a separator
    QString SlideListFile() const;
    bool ForceSlideDir() const;
    QString UserRootDir() const;
    bool ForceUserRootDir() const;
    // The account directory of a user id given as decimal text; empty for an empty id and for
    // anything that is not a plain positive number (such a name never becomes a path).
    QString UserDir(const QString& userId) const;
    // Ours alone: a folder planted by someone else, or a link, is refused.
    bool ForceTempDir() const;
    bool ForceDataDirs() const;

    static constexpr const char* PortableMarker = "portable";
    static constexpr const char* SystemDeployFile = "/etc/mirvahs/deploy.ini";

private:
    bool FInstalled = false;
    QString FProgramDir;
    QString FConfigDir;
    QString FDataRoot;
    QString FTempDir;
    QStringList FDeployCandidates;
    QString FProgramFile;
};
