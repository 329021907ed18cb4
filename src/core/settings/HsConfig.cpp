/*
 * Loads and saves the settings by walking one table of keys, where a section marker switches the
 * current INI section and a member pointer names the THSConfigVar field read or written under that
 * key. A change made through Set calls Changed, which starts a single-shot timer whose timeout
 * runs SaveConfig.
 */
#include "HsConfig.h"

#include "LogCategories.h"
#include "PrivateDir.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <variant>

namespace {

// A table row that only switches the INI section; the struct's *_SECTION fields are never read or
// written.
struct SectionMarker {
    const char* name;
};

using Member = std::variant<SectionMarker, bool THSConfigVar::*, qint32 THSConfigVar::*, quint32 THSConfigVar::*,
                            QString THSConfigVar::*, QDateTime THSConfigVar::*>;

// One key paired with a section marker or with the THSConfigVar member it maps to; moving a row
// moves its key into whichever section comes before it.
struct Field {
    const char* key;
    Member member;
};

// One row per field of THSConfigVar, in declaration order; load and save both walk it.
const std::array<Field, 25> ConfigFields = {{
    {"HS_EXITTIP_SECTION", SectionMarker{"ExitTip"}},
    {"HS_MiniTray", &THSConfigVar::HS_MiniTray},
    {"HS_RememberMe", &THSConfigVar::HS_RememberMe},
    {"HS_CONFIG_SECTION", SectionMarker{"Config"}},
    {"HS_GamePath", &THSConfigVar::HS_GamePath},
    {"HS_FirstRun", &THSConfigVar::HS_FirstRun},
    {"HS_TopMost", &THSConfigVar::HS_TopMost},
    {"HS_AutoHide", &THSConfigVar::HS_AutoHide},
    {"HS_AutoStart", &THSConfigVar::HS_AutoStart},
    {"HS_SlideUpdate", &THSConfigVar::HS_SlideUpdate},
    {"HS_NotFirstTips", &THSConfigVar::HS_NotFirstTips},
    {"HS_HotKey", &THSConfigVar::HS_HotKey},
    {"HS_HotKeyTips", &THSConfigVar::HS_HotKeyTips},
    {"HS_UPDATE_SECTION", SectionMarker{"Update"}},
    {"HS_AutoInstallUpdate", &THSConfigVar::HS_AutoInstallUpdate},
    {"HS_MATCH_SECTION", SectionMarker{"Match"}},
    {"HS_MatchTrack", &THSConfigVar::HS_MatchTrack},
    {"HS_MatchConsented", &THSConfigVar::HS_MatchConsented},
    {"HS_MatchShowPage", &THSConfigVar::HS_MatchShowPage},
    {"HS_MatchGameFolder", &THSConfigVar::HS_MatchGameFolder},
    {"HS_MatchOverlay", &THSConfigVar::HS_MatchOverlay},
    {"HS_MatchOverlayHideDeck", &THSConfigVar::HS_MatchOverlayHideDeck},
    {"HS_MatchOverlayHideOpponent", &THSConfigVar::HS_MatchOverlayHideOpponent},
    {"HS_MatchOverlayOpacity", &THSConfigVar::HS_MatchOverlayOpacity},
    {"HS_MatchOverlayScale", &THSConfigVar::HS_MatchOverlayScale},
}};

// Merges the lambdas into one visitor for std::visit; the deduction guide lets Overloaded{...} be
// built without naming the lambda types.
template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

THsConfig::THsConfig(const QString& fileName, QObject* parent)
    : QObject(parent), TConfigManager(fileName), Config(FVars), FSaveTimer(new QTimer(this))
{
    FFileName = FConfigFile->FileName();
    // Only a missing file gets the default hotkey: 24664 is 0x6058, which is Ctrl 0x4000 plus
    // Shift 0x2000 plus key 0x58.
    if (!FileExists()) {
        FVars.HS_HotKey = DefaultHotKey;
        FVars.HS_HotKeyTips = true;
    }
    // Not restarted by later changes: a stream of changes still reaches the disk in time.
    FSaveTimer->setSingleShot(true);
    FSaveTimer->setInterval(SaveDelayMs);
    connect(FSaveTimer, &QTimer::timeout, this, &THsConfig::SaveConfig);
}

void THsConfig::Changed()
{
    // A change made while a save is pending keeps the first deadline: changes at 0, 600 and 900 ms
    // are all written at 1000 ms.
    if (!FSaveTimer->isActive())
        FSaveTimer->start();
    Q_EMIT changed();
}

bool THsConfig::SavePending() const
{
    return FSaveTimer->isActive();
}

void THsConfig::LoadConfig()
{
    if (!FileExists())
        return;
    // A key absent from an existing file gets these fallbacks, not the struct's initial values:
    // false, -1, an empty text or the current time; a quint32 read of -1 becomes 4294967295.
    for (const Field& field : ConfigFields) {
        const QString key = QLatin1String(field.key);
        std::visit(Overloaded{
                       [&](SectionMarker s) { SetSection(QLatin1String(s.name)); },
                       [&](bool THSConfigVar::*m) { FVars.*m = ReadBool(key, false); },
                       [&](qint32 THSConfigVar::*m) { FVars.*m = ReadInteger(key, -1); },
                       [&](quint32 THSConfigVar::*m) { FVars.*m = quint32(ReadInteger(key, -1)); },
                       [&](QString THSConfigVar::*m) { FVars.*m = ReadString(key, QString()); },
                       [&](QDateTime THSConfigVar::*m) { FVars.*m = ReadDateTime(key, QDateTime::currentDateTime()); },
                   },
                   field.member);
    }
}

bool THsConfig::SaveConfig()
{
    // Stopping first means a direct call also cancels the timed save it already covers.
    FSaveTimer->stop();
    // An installed program's config folder may not exist yet; beside the program it does.
    TPrivateDir::MakePath(QFileInfo(FFileName).absolutePath());
    // All writes between BeginBatch and EndBatch become one file replacement, so an interrupted
    // save leaves the previous file.
    BeginBatch();
    for (const Field& field : ConfigFields) {
        const QString key = QLatin1String(field.key);
        // A quint32 is stored through qint32, so 0xFFFFFFFF is written as -1 and reads back
        // unchanged.
        std::visit(Overloaded{
                       [&](SectionMarker s) { SetSection(QLatin1String(s.name)); },
                       [&](bool THSConfigVar::*m) { WriteBool(key, FVars.*m); },
                       [&](qint32 THSConfigVar::*m) { WriteInteger(key, FVars.*m); },
                       [&](quint32 THSConfigVar::*m) { WriteInteger(key, qint32(FVars.*m)); },
                       [&](QString THSConfigVar::*m) { WriteString(key, FVars.*m); },
                       [&](QDateTime THSConfigVar::*m) { WriteDateTime(key, FVars.*m); },
                   },
                   field.member);
    }
    const bool saved = EndBatch();
    if (!saved) {
        qCWarning(lcCore).noquote() << "settings not saved:" << ErrorString();
    }
    return saved;
}
