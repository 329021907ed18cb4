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
// The two are never mixed: every path of a process comes from one value.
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

    // The value of this process: decided from the executable's folder on first use.
    static const TAppPaths& Current();
    static bool Installed() { return Current().IsInstalled(); }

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

    static constexpr const char* PortableMarker = "portable";
    static constexpr const char* SystemDeployFile = "/etc/mirvahs/deploy.ini";

private:
    bool FInstalled = false;
    QString FProgramDir;
    QString FConfigDir;
    QString FDataRoot;
    QString FTempDir;
    QStringList FDeployCandidates;
};
