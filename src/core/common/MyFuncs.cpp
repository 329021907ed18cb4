/*
 * Pure text and arithmetic helpers without any state.
 */
#include "MyFuncs.h"

QString TMyFuncs::ExtractUrlFileName(const QString& url)
{
    const qsizetype slash = url.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? url : url.mid(slash + 1);
}

QPoint TMyFuncs::CenterOnWorkArea(const QSize& workArea, const QSize& window)
{
    // Halves are integer divisions: a 1920x1080 area and an 801x600 window give (560, 240).
    return QPoint(workArea.width() / 2 - window.width() / 2, workArea.height() / 2 - window.height() / 2);
}
