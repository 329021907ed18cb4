/*
 * IsSafe rejects empty and dot names, overlong names and separator or control characters; PathIn
 * joins only a name that passes.
 */
#include "SafeFileName.h"

namespace {

// The longest file name (in bytes) of the usual Linux file systems.
constexpr qsizetype MaxNameBytes = 255;

} // namespace

bool TSafeFileName::IsSafe(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // The limit counts UTF-8 bytes: 85 three-byte Chinese characters (255 bytes) pass, 86 fail.
    if (name.toUtf8().size() > MaxNameBytes)
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // Refusing '/' also rules out absolute names; a backslash is refused as well.
        if (u < 0x20 || u == 0x7f || u == u'/' || u == u'\\')
            return false;
    }
    return true;
}

QString TSafeFileName::PathIn(const QString& dir, const QString& name)
{
    if (dir.isEmpty() || !IsSafe(name))
        return QString();
    if (dir.endsWith(QLatin1Char('/')))
        return dir + name;
    return dir + QLatin1Char('/') + name;
}
