#include "GameSearch.h"

#include "LauncherSearch.h"

#include <QThread>

#include <memory>

TGameSearch::TGameSearch(QObject* parent) : QObject(parent) {}

TGameLocator::TGame TGameSearch::Lookup(const QString& chosenFolder)
{
    if (chosenFolder.isEmpty())
        return TGameLocator::Find(TLauncherSearch::WinePrefixes());
    TGameLocator::TGame game;
    game.gameFolder = chosenFolder;
    game.settingsFolder = TGameLocator::SettingsFolderFor(chosenFolder);
    return game;
}

void TGameSearch::Start(const QString& chosenFolder)
{
    const quint64 serial = ++FSerial;
    FRunning = serial;
    auto found = std::make_shared<TGameLocator::TGame>();
    QThread* search = QThread::create([found, chosenFolder] { *found = Lookup(chosenFolder); });
    // Not a child of this object: a search held up by a folder that does not answer must not
    // hold up its destruction (the thread ends on its own, its result then goes nowhere).
    connect(search, &QThread::finished, search, &QObject::deleteLater);
    connect(search, &QThread::finished, this, [this, found, serial] {
        if (serial != FRunning)
            return;
        FRunning = 0;
        Q_EMIT Found(*found);
    });
    search->start();
}

void TGameSearch::Cancel()
{
    FRunning = 0;
}
