// The updater: started by the main program with seven arguments, see TUpdateArgs.
#include "AppPaths.h"
#include "DeploySettings.h"
#include "PrivateRuntimeDir.h"
#include "SingleInstance.h"
#include "ToolkitTranslations.h"
#include "UpdateArgs.h"
#include "UpdateJournal.h"
#include "UpdateWindow.h"

#include <QApplication>
#include <QFont>

#include <cstdio>
#include <cstring>

#include <sys/prctl.h>

int main(int argc, char* argv[])
{
    // Asked for its version alone: no display, no window, no lock.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("update %s\n", MIRVAHS_PROJECT_VERSION);
        return 0;
    }
    // Never in a core dump, never readable by another process of the user.
    ::prctl(PR_SET_DUMPABLE, 0);
    TPrivateRuntimeDir::Ensure();
    QApplication app(argc, argv);
    // A second updater ends at once, silently.
    QString error;
    if (!TSingleInstance::Acquire(QString::fromLatin1(TUpdateArgs::InstanceName), &error)) {
        if (!error.isEmpty())
            std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 0;
    }
    // An earlier run killed while moving files into place is finished or undone first.
    const TAppPaths paths = TAppPaths::ForProcess();
    TUpdateJournal::Recover(paths.ProgramDir());
    QApplication::setQuitOnLastWindowClosed(false);
    TToolkitTranslations::Install(app);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("DejaVu Sans")});

    TUpdateWindow window(paths, TDeploySettings::LoadFile(paths.DeployFile()));
    if (!window.Begin(QCoreApplication::arguments().mid(1)))
        return 0;
    return app.exec();
}
