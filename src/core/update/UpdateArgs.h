#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// The command line between the main program and "update": exactly seven arguments.
//   1 running version, a decimal number with a full stop ("1.13"; not a number reads as 0)
//   2 version check URL
//   3 update archive URL
//   4 mode (1 asks first, 2 installs silently and ends at once when there is nothing to do;
//     not an integer reads as 1)
//   5 main window id, decimal (not an integer reads as 0)
//   6 show window: exactly "1" shows the updater at once
//   7 full path of the program to start again after the update
class TUpdateArgs
{
public:
    static constexpr int ArgCount = 7;
    // The updater's single-instance name; the main program checks it before finishing an
    // interrupted update.
    static constexpr const char* InstanceName = "MirvaHsUpdate_Only_Runing_Single";
    // The version of this build as the update server reports it (file version 1.1.3).
    static constexpr double ProgramVersion = 1.13;

    double curVersion = 0.0;
    // The first argument as given ("1.13"); versions are compared on their text.
    QString curVersionText;
    QString checkUrl;
    QString zipUrl;
    int mode = 1;
    quint64 mainWindow = 0;
    bool showWindow = false;
    QString restartProgram;

    // The arguments after the program name; nothing unless there are exactly seven.
    static std::optional<TUpdateArgs> Parse(const QStringList& arguments);

    // The seven arguments for the launch, in order.
    QStringList Build() const;
    static QStringList Build(double version, const QString& checkUrl, const QString& zipUrl, int mode,
                             quint64 mainWindow, int showWindow, const QString& restartProgram);

    // A version as two decimals with a full stop, whatever the locale: 1.13 -> "1.13".
    static QString VersionText(double version);
    // A decimal number with a full stop; anything else (empty, "1,13", "abc", "nan") reads as 0.
    static double ParseVersion(const QString& text);
    // Versions compare as whole numbers part by part ("1.10" > "1.9", "1.13" == "1.13.0"); a text
    // that is not dotted whole numbers sorts below every version. -1, 0 or 1.
    static int CompareVersions(const QString& a, const QString& b);
    // Whether the server's version is newer than the running one (equal is not newer).
    static bool IsNewer(const QString& serverVersion, const QString& runningVersion);
};
