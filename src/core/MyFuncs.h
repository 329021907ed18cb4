#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

// Small helpers without windows: URL text, window placement arithmetic and the program's path.
class TMyFuncs
{
public:
    TMyFuncs() = delete;

    // The text after the last "/", or the whole text.
    static QString ExtractUrlFileName(const QString& url);
    // Top-left that centres a window on a work area of the given size (its offset not added).
    static QPoint CenterOnWorkArea(const QSize& workArea, const QSize& window);

    // The program's full path and file name (tests may override the path).
    static QString ProgramPath();
    static void SetProgramPathOverride(const QString& path);
};
