#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

// Small helpers without windows: URL text and window placement arithmetic.
class TMyFuncs
{
public:
    TMyFuncs() = delete;

    // The text after the last "/", or the whole text.
    static QString ExtractUrlFileName(const QString& url);
    // Top-left that centres a window on a work area of the given size (its offset not added).
    static QPoint CenterOnWorkArea(const QSize& workArea, const QSize& window);
};
