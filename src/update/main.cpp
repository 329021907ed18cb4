// The updater: started by the main program with seven arguments, see TUpdateArgs.
#include "PrivateRuntimeDir.h"
#include "SingleInstance.h"
#include "ToolkitTranslations.h"
#include "UpdateWindow.h"

#include <QApplication>
#include <QFont>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    // Asked for its version alone: no display, no window, no lock.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("update %s\n", MIRVAHS_PROJECT_VERSION);
        return 0;
    }
    TPrivateRuntimeDir::Ensure();
    QApplication app(argc, argv);
    // A second updater ends at once, silently.
    if (!TSingleInstance::Acquire(QStringLiteral("MirvaHsUpdate_Only_Runing_Single")))
        return 0;
    QApplication::setQuitOnLastWindowClosed(false);
    TToolkitTranslations::Install(app);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("DejaVu Sans")});

    TUpdateWindow window;
    if (!window.Begin(QCoreApplication::arguments().mid(1)))
        return 0;
    return app.exec();
}
