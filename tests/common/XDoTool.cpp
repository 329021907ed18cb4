/*
 * Blocking wrappers around the xdotool command: Run executes it and returns its trimmed output,
 * ActiveWindow is one Run, and Activate asks for focus and then polls ActiveWindow.
 */
#include "XDoTool.h"

#include <QProcess>
#include <QTest>

QString TXDoTool::Run(const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString TXDoTool::ActiveWindow()
{
    return Run({QStringLiteral("getactivewindow")});
}

bool TXDoTool::Activate(const QString& window, int timeoutMs)
{
    Run({QStringLiteral("windowactivate"), window});
    // qWaitFor runs the event loop between polls of ActiveWindow, until it matches or the time is
    // up.
    return QTest::qWaitFor([&] { return ActiveWindow() == window; }, timeoutMs);
}
