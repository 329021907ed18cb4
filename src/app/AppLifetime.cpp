#include "AppLifetime.h"

#include "AppPaths.h"
#include "CrossProcessMessage.h"
#include "CursorBlinkLimit.h"
#include "DeploySettings.h"
#include "FontSubstitutions.h"
#include "LogCategories.h"
#include "MemoryTrim.h"
#include "MirvahsApp.h"
#include "QuitOnSignal.h"
#include "SingleInstance.h"
#include "ToolkitTranslations.h"
#include "UpdateArgs.h"
#include "UpdateJournal.h"

#include <QApplication>
#include <QLockFile>
#include <QMessageBox>
#include <QPixmapCache>

namespace {

// Positioning, the tray and the hotkey need X11: use xcb unless a platform was chosen.
void chooseX11Platform(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0)
            return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

bool checkSingleInstance()
{
    const QString name = QString::fromLatin1(TAppLifetime::InstanceName);
    QString error;
    if (TSingleInstance::Acquire(name, &error))
        return true;
    // The running program shows its panel; the box says why nothing new opened.
    if (error.isEmpty())
        TCrossProcessMessage::Post(TCrossProcessMessage::AnnouncedWindow(name), TCrossProcessMessage::ShowPanel);
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("运行提示"),
                    error.isEmpty() ? QStringLiteral(" 卡匣已经运行中！") : error, QMessageBox::Ok);
    // Wide enough for the title bar to show its caption beside the window buttons.
    box.setStyleSheet(QStringLiteral("QLabel { min-width: 180px; }"));
    box.exec();
    return false;
}

// An update cut short (the updater killed while moving files into place) is finished or undone
// before anything of the program folder is read; never while an updater is at work.
void recoverInterruptedUpdate()
{
    QLockFile updater(TSingleInstance::LockFileName(QString::fromLatin1(TUpdateArgs::InstanceName)));
    updater.setStaleLockTime(0);
    if (updater.tryLock(0))
        TUpdateJournal::Recover(QCoreApplication::applicationDirPath());
}

} // namespace

void TAppLifetime::ConfigureApplication()
{
    QApplication::setApplicationName(QStringLiteral("mirvahs"));
    QApplication::setApplicationVersion(QStringLiteral(MIRVAHS_VERSION));
    // The main panel stays alive hidden and the start window may close: only an explicit
    // quit ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFontSubstitutions();
    TToolkitTranslations::Install(*QCoreApplication::instance());
    // Every picture loaded from a file stays in the toolkit's pixmap cache (10 MB by default)
    // after its window has let it go. The windows hold the pictures they show; the cache keeps
    // only small ones, which a style may draw again and again.
    QPixmapCache::setCacheLimit(PixmapCacheKB);
}

int TAppLifetime::Run(int argc, char** argv)
{
    TMemoryTrim::KeepLargeBlocksMapped();
    chooseX11Platform(argc, argv);
    QApplication app(argc, argv);
    ConfigureApplication();
    const TCursorBlinkLimit cursorBlinkLimit;

    if (!checkSingleInstance())
        return 0;
    recoverInterruptedUpdate();

    // The program's folders and the deployment settings, decided once for the whole run.
    const TAppPaths paths = TAppPaths::ForProcess();
    const TDeploySettings deploy = TDeploySettings::LoadFile(paths.DeployFile());
    if (deploy.UsesDemoUpdateKey())
        qCWarning(lcApp).noquote()
            << "deploy.ini trusts the demo site's update key: anyone can sign an update"
            << "this installation would install. Use the demo site's deploy.ini for testing only.";
    TQuitOnSignal quitOnSignal;
    TMirvahsApp program(paths, deploy);
    program.Start();
    app.exec();
    return 0;
}
