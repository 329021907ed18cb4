// The updater: started by the main program with seven arguments, see TUpdateArgs.
#include "SingleInstance.h"
#include "uMain.h"

#include <QApplication>
#include <QFont>

#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // A second updater ends at once, silently.
    if (!TSingleInstance::Acquire(QStringLiteral("MirvaHsUpdate_Only_Runing_Single")))
        return 0;
    QApplication::setQuitOnLastWindowClosed(false);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("DejaVu Sans")});

    int rc = 0;
    {
        Tfrm_Main form(QCoreApplication::arguments().mid(1));
        if (!form.Started())
            return 0;
        rc = app.exec();
        if (!form.Shutdown())
            std::_Exit(rc);
    }
    return rc;
}
